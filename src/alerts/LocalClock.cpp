// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LocalClock.h"

#include <ctime>

namespace orvex {

LocalDateTime SystemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) {
        return {};
    }
    return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                         parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

void AppendZeroPadded(std::string& out, int value, int digits)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    out += text;
}

std::string MinuteText(const LocalDateTime& moment)
{
    std::string text;
    AppendZeroPadded(text, moment.year, 4);
    text += '-';
    AppendZeroPadded(text, moment.month, 2);
    text += '-';
    AppendZeroPadded(text, moment.day, 2);
    text += ' ';
    AppendZeroPadded(text, moment.hour, 2);
    text += ':';
    AppendZeroPadded(text, moment.minute, 2);
    return text;
}

} // namespace orvex
