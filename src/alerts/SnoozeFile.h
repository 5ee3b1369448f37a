// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LocalClock.h"
#include "NotificationSnooze.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvex {

// The snoozes that the Alerts window and orvex-cli alerts --watch of one program directory share, so that a
// ticker put off in the window is put off by the watcher too: "snoozed.txt" of the data directory, a line a
// ticker with the local moment its notifications come again, "IBM\t2026-12-23 00:30".
inline constexpr std::string_view kSnoozeFileName = "snoozed.txt";
// Far more than the snoozes one hour can hold; a larger file is no file of ours.
inline constexpr std::uint64_t kMaxSnoozeFileBytes = 64 * 1024;

// A line of the file without its line end, "IBM\t2026-12-23 00:30", and back: a symbol of printable characters
// without spaces, a tab, a moment of the calendar to the minute; nothing for a line of another shape.
std::string SnoozeLine(const std::string& symbol, const LocalDateTime& until);
std::optional<std::pair<std::string, LocalDateTime>> ParseSnoozeLine(std::string_view line);

// Adds the file's snoozes to snooze. A missing file holds none. A file that cannot be read (no regular file,
// larger than the bound) or has a line of another shape adds none: false, with problem saying why.
bool ReadSnoozeFile(const std::string& dataDir, NotificationSnooze& snooze, std::string& problem);

// Replaces the file at once by the snoozes of snooze running at now; false with problem when it cannot be written.
bool WriteSnoozeFile(const std::string& dataDir, const NotificationSnooze& snooze, const LocalDateTime& now,
                     std::string& problem);

// The snoozes of one process: its own, and those of the file as it was last read.
class SharedSnoozes
{
public:
    explicit SharedSnoozes(std::string dataDir);

    // Puts the ticker's notifications off for NotificationSnooze::kMinutes from now, here and in the file (with the
    // file's other snoozes, under a lock of its own); until when. Where the file cannot be written the snooze holds
    // in this process alone, and problem says why.
    LocalDateTime Snooze(const std::string& symbol, const LocalDateTime& now, std::string& problem);
    // Reads the file again, so that the snoozes another process made hold here. A file that cannot be read counts
    // as holding none; problem says why the first time, and again only after a read that worked.
    void Reload(std::string& problem);
    // Whether the ticker's notifications are put off now, by this process or by the file.
    bool Snoozed(const std::string& symbol, const LocalDateTime& now) const;

private:
    std::string m_dataDir;
    NotificationSnooze m_own;
    NotificationSnooze m_file;
    bool m_toldUnreadable = false;
};

} // namespace orvex
