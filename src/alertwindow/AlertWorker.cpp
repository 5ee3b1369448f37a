// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alertwindow/AlertWorker.h"

#include "alertwindow/WavePlayer.h"

#include "alerts/AlertCycle.h"
#include "alerts/AlertProfile.h"

#include <utility>

namespace orvex::gui {

QString PlayAlarmWave(const QString& path)
{
    switch (PlayWaveToEnd(path)) {
    case WaveOutcome::Played:
        return {};
    case WaveOutcome::NoAudioDevice:
        return QStringLiteral("no audio output: the alarm wave is replaced by the event sound");
    case WaveOutcome::Unplayable:
        break;
    }
    return QStringLiteral("%1 cannot be played: the event sound stands in").arg(path);
}

AlertWorker::AlertWorker(AlertWorkerSetup setup) : m_setup(std::move(setup)), m_snoozes(m_setup.dataDir)
{
    qRegisterMetaType<AlertRefreshReport>();
    qRegisterMetaType<AlertPass>();
    qRegisterMetaType<std::vector<AlarmChange>>();
}

void AlertWorker::refresh(const AlertRefreshRequest& request)
{
    AlertRefreshRequest onKeptConnection = request;
    onKeptConnection.fetch.session = m_fetchSession;
    {
        // What another writer (orvex-cli set, another process's window) saved reaches the store now,
        // so this refresh fetches and shows its tickers and thresholds.
        const ProfileStore::Change taking = m_setup.store->BeginChange();
    }
    followProfile();
    emit refreshed(RefreshAlertQuotes(*m_setup.store, m_setup.profile, onKeptConnection));
}

void AlertWorker::followProfile()
{
    const ProfileStore::Locked locked = m_setup.store->Lock();
    FollowAlertProfile(locked, m_setup.profile);
}

void AlertWorker::pass(const AlertPassOptions& options)
{
    const LocalClock clock = m_setup.clock ? m_setup.clock : LocalClock(SystemLocalTime);
    followProfile();
    // The alarm log and the notifications are a watcher's while one runs beside the window (orvex-cli alerts --watch).
    AlertCyclePass cycle = PassAndWatchAlarms(*m_setup.store, m_setup.profile, options, m_setup.dataDir, clock,
                                              m_alarms, AlarmLogging::UnlessWatched);
    AlertPass& result = cycle.pass;
    if (!cycle.changes.empty()) {
        std::string problem;
        const std::vector<AlarmChange> notify = ChangesToNotify(cycle, m_snoozes, clock(), problem);
        if (!problem.empty())
            emit snoozeProblem(QString::fromStdString(problem));
        emit alarmsChanged(notify, QString::fromStdString(cycle.logProblem));
    }
    // The waves play here, each to its end before the next; a wave that cannot play becomes the
    // event sound, which the window's thread gives with the beeps.
    for (AlertSound& sound : result.sounds) {
        if (sound != AlertSound::Wave)
            continue;
        const QString why = m_setup.playWave ? m_setup.playWave(m_setup.waveFile) : QString();
        if (!why.isEmpty()) {
            sound = AlertSound::Beep;
            emit waveUnplayable(why);
        }
    }
    emit passed(result);
}

void AlertWorker::snooze(const std::string& symbol, const LocalDateTime& moment)
{
    std::string shared;
    const LocalDateTime until = m_snoozes.Snooze(symbol, moment, shared);
    if (!shared.empty())
        emit snoozeProblem(QString::fromStdString(shared));
    std::string problem;
    AppendSnoozeLog(m_setup.dataDir, symbol, until, moment, problem);
    emit alarmsChanged({}, QString::fromStdString(problem));
}

} // namespace orvex::gui
