// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AlarmLog.h"
#include "AlertPass.h"
#include "SnoozeFile.h"

#include <memory>
#include <string>
#include <vector>

namespace orvex {

// Who writes the alarm log of a pass.
enum class AlarmLogging
{
    Always,        // the watcher, which holds the watcher's lock
    UnlessWatched, // a window: not while a watcher of another process logs the same changes
};

// The pass of one Alerts cycle and the alarm changes it made.
struct AlertCyclePass
{
    AlertPass pass;
    std::vector<AlarmChange> changes;
    // Why a change could not be logged; empty when all were (or the log was the watcher's).
    std::string logProblem;
    // A watcher of another process logs and notifies these changes (AlarmLogging::UnlessWatched only).
    bool watched = false;
};

// The pass after a refresh, as both the Alerts window and orvex-cli alerts --watch make it: the list updated,
// then the alarm changes since the last pass observed by alarms and logged. A quiet pass raises no alarm: the
// watch sees the next pass over fresh quotes. Never call it holding the store's lock.
AlertCyclePass PassAndWatchAlarms(ProfileStore& store, const std::shared_ptr<Profile>& profile,
                                  const AlertPassOptions& options, const std::string& dataDir, const LocalClock& clock,
                                  AlarmWatch& alarms, AlarmLogging logging);

// The changes of a pass that this process gives as desktop notifications: those that started or rose, of no
// ticker put off here or in the snooze file (read again first, problem saying once why it cannot be), and none
// while a watcher of another process gives them, so that an alarm pops up once.
std::vector<AlarmChange> ChangesToNotify(const AlertCyclePass& cycle, SharedSnoozes& snoozes, const LocalDateTime& now,
                                         std::string& problem);

} // namespace orvex
