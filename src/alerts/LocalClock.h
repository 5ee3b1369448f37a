// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

namespace orvex {

// A moment of the local calendar and clock, as the journal writes it.
struct LocalDateTime
{
    int year = 1970; // e.g. 1998
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59 (60 for a leap second)
};

// Gives the current local moment; tests inject one they can move.
using LocalClock = std::function<LocalDateTime()>;

// The system's local time now.
LocalDateTime SystemLocalTime();

// Appends a field of a moment with leading zeros to at least digits digits ("2026", "07"), as the
// alarm log and the received quotes write their dates and times.
void AppendZeroPadded(std::string& out, int value, int digits);

// The moment to the minute, as the alarm log and the shared snoozes write it: "2026-12-22 10:45".
std::string MinuteText(const LocalDateTime& moment);

} // namespace orvex
