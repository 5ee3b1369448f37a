// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LocalClock.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvex {

// The tickers whose notifications the user put off, each until a moment of the local clock.
class NotificationSnooze
{
public:
    // How long "Snooze 1 hour" puts a ticker's notifications off.
    static constexpr int kMinutes = 60;
    // The notification's button that snoozes, in the window's notifications and the watcher's alike.
    static constexpr const char* kActionName = "snooze";
    static constexpr const char* kActionText = "Snooze 1 hour";

    // Puts the ticker's notifications off for kMinutes from now; gives the moment they come again.
    LocalDateTime Snooze(const std::string& symbol, const LocalDateTime& now);
    // Puts the ticker's notifications off until a moment, unless they already are for longer.
    void SnoozeUntil(const std::string& symbol, const LocalDateTime& until);
    // Whether the ticker's notifications are put off now. A snooze is never longer than kMinutes: one
    // ending further ahead (a file edited by hand, a clock set back) puts nothing off.
    bool Snoozed(const std::string& symbol, const LocalDateTime& now) const;
    // The tickers put off now and until when, in no set order.
    std::vector<std::pair<std::string, LocalDateTime>> Running(const LocalDateTime& now) const;

private:
    // Minutes since 1970-01-01 00:00 of the local calendar.
    std::unordered_map<std::string, long long> m_until;
};

// The moment minutes after moment, across days, months and years.
LocalDateTime AddMinutes(const LocalDateTime& moment, int minutes);

} // namespace orvex
