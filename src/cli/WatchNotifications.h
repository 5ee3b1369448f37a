// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alerts/AlarmLog.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvex::cli {

// The desktop notifications of orvex-cli alerts --watch, through notify-send, which speaks to whatever
// notification server the session has (none without libnotify-bin). Each offers "Snooze 1 hour" where the
// server shows buttons: notify-send then waits for the answer and prints the button chosen, which comes back
// through a pipe of its own. Nothing here waits for it, so a session bus slow to answer never holds up the cycle.
class WatchNotifications
{
public:
    // At most this many notifications wait for an answer; a new one ends the oldest's wait.
    static constexpr std::size_t kMaxWaiting = 16;

    WatchNotifications() = default;
    // Ends the notify-sends still waiting: without a watcher their answer has no one to go to.
    ~WatchNotifications();
    WatchNotifications(const WatchNotifications&) = delete;
    WatchNotifications& operator=(const WatchNotifications&) = delete;

    // The notification of an alarm that started or rose, as the window gives it.
    void Notify(const AlarmChange& change);
    // The tickers whose "Snooze 1 hour" was chosen since the last call, in the order the answers came; collects
    // the notify-sends that ended.
    std::vector<std::string> Snoozed();

private:
    struct Sent
    {
        pid_t pid = -1;
        // The read end of its standard output; -1 once it has ended.
        int out = -1;
        std::string symbol;
        std::string answer;
    };
    // Reads what came; true when the notify-send has closed its output.
    static bool ReadAnswer(Sent& sent);
    static void Close(Sent& sent);

    std::vector<Sent> m_sent;
};

} // namespace orvex::cli
