// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alerts/AlarmLog.h"
#include "alerts/AlertPass.h"
#include "alerts/AlertRefresh.h"
#include "alerts/SnoozeFile.h"
#include "net/FetchSession.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace orvex::gui {

// What the Alerts worker needs for its blocking work: the store and profile it reads and writes
// under the store's lock, and the files of the Alerts window.
struct AlertWorkerSetup
{
    ProfileStore* store = nullptr;
    std::shared_ptr<Profile> profile;
    std::string dataDir;
    QString waveFile;
    LocalClock clock;
    // Plays the wave to its end and gives an empty text, or says why it could not; the desktop's
    // audio output unless a test puts in its own.
    std::function<QString(const QString& path)> playWave;
};

// The desktop's playback of the alarm wave: empty when it played to its end, else why not.
QString PlayAlarmWave(const QString& path);

// The blocking work of the Alerts window, on its worker thread: the quote refresh (fetch and
// reader), the pass with its journal lines, and the wave of the alarms. Results come back as
// signals carrying copies.
class AlertWorker : public QObject
{
    Q_OBJECT
public:
    explicit AlertWorker(AlertWorkerSetup setup);

    // Fetches and reads fresh quotes; emits refreshed.
    void refresh(const AlertRefreshRequest& request);
    // Runs a pass over the profile, writes its journal lines and plays its waves to their end;
    // emits passed with the beeps still to sound on the window's thread, and the alarm changes since
    // the last pass (each appended to the alarm log) with those the window is to notify.
    void pass(const AlertPassOptions& options);
    // Puts the ticker's notifications off for an hour from moment, for this window and for a watcher beside
    // it (the shared snooze file), and writes it to the alarm log; emits alarmsChanged with no change, so
    // the log is shown again.
    void snooze(const std::string& symbol, const orvex::LocalDateTime& moment);

signals:
    // The alarms changed (or a snooze was logged); notify holds the changes to give as desktop notifications
    // (ChangesToNotify).
    void alarmsChanged(const std::vector<orvex::AlarmChange>& notify, const QString& logProblem);
    // The snooze file cannot be read or written: the window says so once in the log.
    void snoozeProblem(const QString& why);
    void refreshed(const orvex::AlertRefreshReport& report);
    void passed(const orvex::AlertPass& pass);
    // The wave could not be played (no audio device, or the file cannot be played): the event
    // sound stands in, and the window says so once in the log.
    void waveUnplayable(const QString& why);

private:
    // Takes the store's ALERT profile when a main window's load replaced the one held.
    void followProfile();

    AlertWorkerSetup m_setup;
    AlarmWatch m_alarms;
    SharedSnoozes m_snoozes;
    // The refreshes' connection, kept from one refresh to the next.
    std::shared_ptr<FetchSession> m_fetchSession = std::make_shared<FetchSession>();
};

} // namespace orvex::gui

Q_DECLARE_METATYPE(orvex::AlertRefreshReport)
Q_DECLARE_METATYPE(orvex::AlertPass)
Q_DECLARE_METATYPE(std::vector<orvex::AlarmChange>)
