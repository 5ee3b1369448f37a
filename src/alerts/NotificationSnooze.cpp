// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NotificationSnooze.h"

#include <chrono>

namespace orvex {

namespace {

long long MinutesOf(const LocalDateTime& moment)
{
    using namespace std::chrono;
    const sys_days day = year{moment.year} / month{static_cast<unsigned>(moment.month)} /
                         std::chrono::day{static_cast<unsigned>(moment.day)};
    return static_cast<long long>(day.time_since_epoch().count()) * 24 * 60 + moment.hour * 60 + moment.minute;
}

LocalDateTime MomentOf(long long minutes)
{
    using namespace std::chrono;
    const long long days = minutes >= 0 ? minutes / (24 * 60) : -((-minutes + 24 * 60 - 1) / (24 * 60));
    const long long inDay = minutes - days * 24 * 60;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(inDay / 60),
            static_cast<int>(inDay % 60)};
}

} // namespace

LocalDateTime AddMinutes(const LocalDateTime& moment, int minutes)
{
    return MomentOf(MinutesOf(moment) + minutes);
}

LocalDateTime NotificationSnooze::Snooze(const std::string& symbol, const LocalDateTime& now)
{
    const long long until = MinutesOf(now) + kMinutes;
    m_until[symbol] = until;
    return MomentOf(until);
}

void NotificationSnooze::SnoozeUntil(const std::string& symbol, const LocalDateTime& until)
{
    const long long minutes = MinutesOf(until);
    auto [found, added] = m_until.try_emplace(symbol, minutes);
    if (!added && found->second < minutes) {
        found->second = minutes;
    }
}

bool NotificationSnooze::Snoozed(const std::string& symbol, const LocalDateTime& now) const
{
    const auto found = m_until.find(symbol);
    if (found == m_until.end()) {
        return false;
    }
    const long long left = found->second - MinutesOf(now);
    return left > 0 && left <= kMinutes;
}

std::vector<std::pair<std::string, LocalDateTime>> NotificationSnooze::Running(const LocalDateTime& now) const
{
    std::vector<std::pair<std::string, LocalDateTime>> running;
    for (const auto& [symbol, until] : m_until) {
        if (Snoozed(symbol, now)) {
            running.emplace_back(symbol, MomentOf(until));
        }
    }
    return running;
}

} // namespace orvex
