// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvex-cli alerts --watch: the Alerts window's cycle without a window. Refresh, pass, alarm log and desktop
// notifications repeat with a pause counted from the end of each refresh, until SIGTERM or SIGINT. While it runs
// the watcher gives the notifications of the program directory; its snoozes and the window's are shared.

#include "AlertsWatch.h"
#include "WatchNotifications.h"

#include "alerts/AlarmLogWatcher.h"
#include "alerts/AlertCycle.h"
#include "alerts/AlertFiles.h"
#include "alerts/AlertProfile.h"
#include "alerts/AlertRefresh.h"
#include "files/ProgramDirectory.h"
#include "profiles/ProfileChoice.h"
#include "profiles/ProfileStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <ostream>
#include <thread>

namespace orvex::cli {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int)
{
    g_stop = 1;
}

// Without SA_RESTART, so that a wait ends at once; the fetch asks the flag several times a second.
void CatchStopSignals()
{
    struct sigaction action
    {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool Stopping()
{
    return g_stop != 0;
}

std::string ClockText(std::chrono::system_clock::time_point moment)
{
    const std::time_t time = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 16> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
    return std::string(text.data(), size);
}

std::size_t InAlarm(const AlertPass& pass)
{
    return static_cast<std::size_t>(
        std::count_if(pass.rows.begin(), pass.rows.end(), [](const AlertRow& row) { return row.image == IMG_ALARM; }));
}

// Puts off the notifications of the tickers whose notification's "Snooze 1 hour" was chosen, for the window
// beside the watcher too, and logs it as the window does.
void TakeSnoozes(WatchNotifications& notifications, SharedSnoozes& snoozes, const std::string& dataDir,
                 std::ostream& err)
{
    for (const std::string& symbol : notifications.Snoozed()) {
        const LocalDateTime moment = SystemLocalTime();
        std::string problem;
        const LocalDateTime until = snoozes.Snooze(symbol, moment, problem);
        if (!problem.empty()) {
            err << "orvex-cli: " << problem << "; " << symbol << " is snoozed by this watcher alone\n";
        }
        if (!AppendSnoozeLog(dataDir, symbol, until, moment, problem)) {
            err << "orvex-cli: the alarm log cannot be written: " << problem << '\n';
        }
    }
}

// Waits until the moment, or until a stop signal, taking the snoozes chosen meanwhile.
void PauseUntil(std::chrono::steady_clock::time_point until, const std::function<void()>& meanwhile)
{
    while (!Stopping() && std::chrono::steady_clock::now() < until) {
        meanwhile();
        const auto left = until - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(50)));
    }
}

} // namespace

int WatchAlerts(CliContext& context, const AlertWatchOptions& watch)
{
    g_stop = 0;
    CatchStopSignals();

    const AlertFiles files = MakeAlertFiles(ProgramDirectory());
    std::string problem;
    const std::unique_ptr<FileLock> watcher = TakeAlertWatcherLock(files.dataDir, problem);
    if (!watcher) {
        return Refuse(context, problem);
    }
    ProfileStore store;
    std::shared_ptr<Profile> profile = OpenAlertProfile(store, problem);
    if (!profile) {
        return Refuse(context, problem);
    }

    AlertRefreshRequest request;
    request.realtime = watch.pass.realtime;
    request.endpoints = context.endpoints;
    request.downloadFile = files.downloadFile;
    request.fetch.cancelled = Stopping;
    AlarmWatch alarms;
    // The window's snoozes hold here too: it leaves the notifications to the watcher while this runs.
    SharedSnoozes snoozes(files.dataDir);
    WatchNotifications notifications;
    const auto takeSnoozes = [&] { TakeSnoozes(notifications, snoozes, files.dataDir, context.err); };
    while (!Stopping()) {
        {
            // What a window or orvex-cli set saved since the last cycle reaches the store now.
            const ProfileStore::Change taking = store.BeginChange();
        }
        {
            const ProfileStore::Locked locked = store.Lock();
            FollowAlertProfile(locked, profile);
        }
        const AlertRefreshReport refresh = RefreshAlertQuotes(store, profile, request);
        if (refresh.cancelled || Stopping()) {
            break;
        }
        const auto next = std::chrono::steady_clock::now() + watch.interval;
        const auto nextShown = std::chrono::system_clock::now() + watch.interval;

        AlertPassOptions options = watch.pass;
        options.quiet = refresh.Failed();
        options.received = !options.quiet;
        const AlertCyclePass cycle =
            PassAndWatchAlarms(store, profile, options, files.dataDir, SystemLocalTime, alarms, AlarmLogging::Always);
        std::string snoozeProblem;
        // A snooze chosen during the refresh holds for this pass already.
        takeSnoozes();
        for (const AlarmChange& change : ChangesToNotify(cycle, snoozes, SystemLocalTime(), snoozeProblem)) {
            notifications.Notify(change);
        }

        std::string line = ClockText(std::chrono::system_clock::now()) + " ";
        if (refresh.Failed()) {
            line += "failed: " + (refresh.reason.empty() ? std::string(refresh.message) : refresh.reason);
        } else {
            line += "updated " + std::to_string(cycle.pass.totals.quoted) + " of " +
                    std::to_string(cycle.pass.totals.tickers) + " quoted, " + std::to_string(InAlarm(cycle.pass)) +
                    " in alarm";
        }
        line += " \u00b7 next at " + ClockText(nextShown) + "\n";
        context.out << line << std::flush;
        if (!snoozeProblem.empty()) {
            context.err << "orvex-cli: " << snoozeProblem << "; no ticker's notifications are put off\n";
        }
        if (!cycle.logProblem.empty()) {
            context.err << "orvex-cli: the alarm log cannot be written: " << cycle.logProblem << '\n';
        }
        if (cycle.pass.exported.lost > 0) {
            context.err << cycle.pass.exported.problem << " (" << cycle.pass.exported.lost << " journal lines lost)\n";
        }
        if (cycle.pass.recorded.lost > 0) {
            context.err << cycle.pass.recorded.problem << " (" << cycle.pass.recorded.lost
                        << " quote history lines lost)\n";
        }
        PauseUntil(next, takeSnoozes);
    }
    return kExitOk;
}

} // namespace orvex::cli
