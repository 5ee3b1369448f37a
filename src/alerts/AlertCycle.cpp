// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AlertCycle.h"

#include "AlarmLogWatcher.h"

#include <utility>

namespace orvex {

AlertCyclePass PassAndWatchAlarms(ProfileStore& store, const std::shared_ptr<Profile>& profile,
                                  const AlertPassOptions& options, const std::string& dataDir, const LocalClock& clock,
                                  AlarmWatch& alarms, AlarmLogging logging)
{
    AlertCyclePass result;
    result.pass = UpdateAlertList(store, profile, options, dataDir, clock);
    if (profile && !options.quiet) {
        const ProfileStore::Locked locked = store.Lock();
        result.changes = alarms.Observe(profile->entries);
    }
    if (result.changes.empty()) {
        return result;
    }
    result.watched = logging == AlarmLogging::UnlessWatched && AlertWatcherRuns(dataDir);
    if (!result.watched) {
        AppendAlarmLog(dataDir, result.changes, clock(), result.logProblem);
    }
    return result;
}

std::vector<AlarmChange> ChangesToNotify(const AlertCyclePass& cycle, SharedSnoozes& snoozes, const LocalDateTime& now,
                                         std::string& problem)
{
    std::vector<AlarmChange> notified;
    if (cycle.watched) {
        return notified;
    }
    bool read = false;
    for (const AlarmChange& change : cycle.changes) {
        if (change.kind == AlarmChange::Kind::Ended) {
            continue;
        }
        if (!std::exchange(read, true)) {
            snoozes.Reload(problem);
        }
        if (!snoozes.Snoozed(change.symbol, now)) {
            notified.push_back(change);
        }
    }
    return notified;
}

} // namespace orvex
