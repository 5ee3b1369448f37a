// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SnoozeFile.h"

#include "files/AtomicFile.h"
#include "files/FileLock.h"
#include "files/Paths.h"
#include "files/RegularFile.h"
#include "profiles/TickerEntry.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace orvex {

namespace {

std::string FilePath(const std::string& dataDir)
{
    return JoinPath(dataDir, kSnoozeFileName);
}

std::optional<int> Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "2026-12-23 00:30", a moment that exists on the calendar.
std::optional<LocalDateTime> ParseMoment(std::string_view text)
{
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') {
        return std::nullopt;
    }
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    const auto hour = Digits(text.substr(11, 2));
    const auto minute = Digits(text.substr(14, 2));
    if (!year || !month || !day || !hour || !minute || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return LocalDateTime{*year, *month, *day, *hour, *minute, 0};
}

bool IsSymbol(std::string_view text)
{
    if (text.empty() || text.size() > TickerEntry::kMaxSymbolLength) {
        return false;
    }
    for (const char c : text) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string SnoozeLine(const std::string& symbol, const LocalDateTime& until)
{
    return symbol + '\t' + MinuteText(until);
}

std::optional<std::pair<std::string, LocalDateTime>> ParseSnoozeLine(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || !IsSymbol(line.substr(0, tab))) {
        return std::nullopt;
    }
    const std::optional<LocalDateTime> until = ParseMoment(line.substr(tab + 1));
    if (!until) {
        return std::nullopt;
    }
    return std::pair{std::string(line.substr(0, tab)), *until};
}

bool ReadSnoozeFile(const std::string& dataDir, NotificationSnooze& snooze, std::string& problem)
{
    const std::string path = FilePath(dataDir);
    struct stat info
    {};
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        return true;
    }
    std::vector<std::pair<std::string, LocalDateTime>> read;
    std::size_t number = 0;
    std::size_t bad = 0;
    LineLimits limits;
    limits.maxBytes = kMaxSnoozeFileBytes;
    const FileResult result = ReadRegularFileLines(path, limits, [&](std::string_view line) {
        ++number;
        if (bad != 0 || line.empty()) {
            return;
        }
        auto entry = ParseSnoozeLine(line);
        if (!entry) {
            bad = number;
            return;
        }
        read.push_back(std::move(*entry));
    });
    if (!result) {
        problem = path + " is not read: " + result.reason;
        return false;
    }
    if (bad != 0) {
        problem = path + " is not read: line " + std::to_string(bad) + " is no ticker and moment";
        return false;
    }
    for (const auto& [symbol, until] : read) {
        snooze.SnoozeUntil(symbol, until);
    }
    return true;
}

bool WriteSnoozeFile(const std::string& dataDir, const NotificationSnooze& snooze, const LocalDateTime& now,
                     std::string& problem)
{
    std::string content;
    for (const auto& [symbol, until] : snooze.Running(now)) {
        content += SnoozeLine(symbol, until) + "\r\n";
    }
    if (content.size() > kMaxSnoozeFileBytes) {
        problem = FilePath(dataDir) + " is not written: more snoozes than it holds";
        return false;
    }
    const FileResult written = WriteFileAtomically(FilePath(dataDir), content);
    if (!written) {
        problem = written.error;
        return false;
    }
    return true;
}

SharedSnoozes::SharedSnoozes(std::string dataDir) : m_dataDir(std::move(dataDir)) {}

LocalDateTime SharedSnoozes::Snooze(const std::string& symbol, const LocalDateTime& now, std::string& problem)
{
    const LocalDateTime until = m_own.Snooze(symbol, now);
    // Another process's window may add its own at the same moment: read, add and write under one lock.
    const FileLock lock(FilePath(m_dataDir) + ".lock");
    NotificationSnooze all = m_own;
    std::string unread;
    ReadSnoozeFile(m_dataDir, all, unread);
    WriteSnoozeFile(m_dataDir, all, now, problem);
    return until;
}

void SharedSnoozes::Reload(std::string& problem)
{
    NotificationSnooze read;
    std::string why;
    if (!ReadSnoozeFile(m_dataDir, read, why)) {
        if (!std::exchange(m_toldUnreadable, true)) {
            problem = why;
        }
    } else {
        m_toldUnreadable = false;
    }
    m_file = std::move(read);
}

bool SharedSnoozes::Snoozed(const std::string& symbol, const LocalDateTime& now) const
{
    return m_own.Snoozed(symbol, now) || m_file.Snoozed(symbol, now);
}

} // namespace orvex
