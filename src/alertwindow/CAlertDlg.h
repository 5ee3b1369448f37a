// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alerts/AlarmLog.h"
#include "alerts/AlertFiles.h"
#include "alerts/AlertPass.h"
#include "alerts/AlertRefresh.h"
#include "dialogs/DialogRunner.h"
#include "profiles/Profile.h"
#include "profiles/ProfileStore.h"
#include "quotes/ServiceEndpoints.h"
#include "threads/WorkerThread.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class QMenu;

namespace orvex::gui {

class AlarmLogWindow;
class AlertTray;
class AlertWorker;
class CSortListCtrl;
class DayChartWindow;
class DesktopNotifier;

// What the Alerts window needs from the program around it.
struct AlertDlgContext
{
    ProfileStore* store = nullptr;
    ServiceEndpoints endpoints;
    // The endpoints as they are now, asked at each refresh; endpoints above when not given.
    std::function<ServiceEndpoints()> currentEndpoints;
    // Told how each refresh's fetch ended (true: quotes came), so the program can say since when it fails.
    std::function<void(bool ok)> refreshed;
    // The program directory, where "alert.wav" and the data directory "data" are.
    std::string programDirectory;
    // Runs the window's message boxes (modal to the window alone) and dialogs; QDialog::exec when not given.
    DialogRunner dialogs;
    // Asked when a server wants a user name and password; the default asks in a dialog of the window.
    CredentialsPrompt credentials;
    // The times of timer 140: the first refresh after opening, then the pause after each refresh.
    std::chrono::milliseconds firstRefresh{2000};
    std::chrono::milliseconds refreshPause{90000};
    // The journal's clock; the system's local time when not given.
    LocalClock clock;
    // Plays the alarm wave (see AlertWorkerSetup::playWave); the desktop's audio when not given.
    std::function<QString(const QString& path)> playWave;
    // The simple beep of an alarm; the desktop's bell when not given.
    std::function<void()> beep;
    // What the tray icon's menu does besides showing this window.
    std::function<void()> showMainWindow;
    // A row menu's "Quote in main window": a main window shows the symbol's quote; the item is off
    // when not given.
    std::function<void(const QString& symbol)> quoteInMainWindow;
    std::function<void()> exitProgram;
    // Whether the desktop has a tray for the window's icon; asked of the desktop when not given.
    std::function<bool()> trayAvailable;
};

// The Alerts window: the tickers of the ALERT profile with their latest quotes and alarm states,
// the selected ticker's thresholds and position, the totals, and a refresh every 90 seconds. A
// top-level window of no main window; its blocking work (fetch, reader, journal, wave) runs on a
// worker thread of its own, so neither it nor the main windows freeze during a refresh.
class CAlertDlg : public QDialog
{
    Q_OBJECT
public:
    // The id of the window's one timer; its QTimer is named "refreshTimer".
    static constexpr int kAlertTimerId = 140;

    CAlertDlg(std::shared_ptr<Profile> profile, AlertDlgContext context);
    ~CAlertDlg() override;

    // Shows the window, runs the first pass and arms timer 140 for the first refresh.
    void OnInitDialog();

    // Fetches new quotes for every ticker of the profile and runs a pass; nothing when a refresh is
    // already under way.
    void RefreshQuotes();
    // Shows the fields in their controls / reads the controls back into the fields; SaveFields is
    // false when the shares text is no whole number (the user has been told).
    void LoadFields();
    bool SaveFields();

    bool refreshing() const { return m_refreshing; }
    int refreshCount() const { return m_refreshCount; }
    int passCount() const { return m_passCount; }
    CSortListCtrl* list() const { return m_list; }
    QTimer* timer() { return &m_timer; }
    const AlertFiles& files() const { return m_files; }
    const std::shared_ptr<Profile>& profile() const { return m_profile; }
    double totalValue() const { return m_totalValue; }
    // The last refresh failed: the rows show old quotes, greyed.
    bool showsOldQuotes() const { return m_oldQuotes; }
    double totalGain() const { return m_totalGain; }
    AlertTray* tray() const { return m_tray; }
    // With its icon in the tray, the window may go on after the last main window has closed.
    bool keepsProgramRunning() const;
    // Opens (or shows again) the chart of the day of a ticker; nullptr when it is not listed.
    DayChartWindow* OpenChart(const QString& symbol);
    // Opens (or shows again) the alarm log.
    AlarmLogWindow* OpenAlarmLog();
    // Shows the window restored with the ticker's row selected, as a notification's action does.
    void ShowRow(const QString& symbol);

signals:
    // A refresh or pass ended and the window shows its result.
    void refreshEnded();
    void passEnded();
    // The window is closing: it is no longer the Alerts window, though its object goes a moment later.
    void closing();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The selected row's entry, copied under the store's lock; none when no row is selected, its
    // ticker left the profile or the profile left the store.
    std::optional<TickerEntry> SelectedEntry() const;
    // The store's ALERT profile now (FollowAlertProfile); null when it left the store. Under its lock.
    std::shared_ptr<Profile> alertProfile(const ProfileStore::Locked& locked) const;
    // Shows the selected row's thresholds and position in the fields (any change of the selection).
    void loadSelectedEntry();
    // Shows the selected position's value and gain, and where its price came from.
    void showPosition(const TickerEntry& entry);
    // Changes the selected row's entry under the store's lock, then saves the store.
    void changeSelectedEntry(const std::function<void(TickerEntry&)>& change);

    void createControls();
    void onTimer();
    void onListClicked(int row);
    void onApply();
    void onClear();
    void onRefresh();
    void onStop();
    void onClose();
    void onWaveOption();
    void onDecimalOption();
    void onRefreshed(const AlertRefreshReport& report);
    void onAlarmsChanged(const std::vector<AlarmChange>& notify, const QString& logProblem);
    void onChart();
    // The row's own menu, and its two alarms asked for in a small dialog and applied as Apply does.
    void onRowMenu(int row, const QPoint& globalPos);
    void alarmFromLast(int editId, const QString& title);
    void onAlarmLog();
    // A notification's button: its chart, or no notification of its ticker for an hour.
    void onNotificationAction(const QString& symbol, const QString& action);
    void snoozeNotifications(const QString& symbol);
    LocalDateTime now() const;
    void reloadCharts();
    void onPassed(const AlertPass& pass);
    // Asks the worker for a pass; endsRefresh for the pass that follows a refresh.
    void startPass(bool endsRefresh = false, bool quiet = false);
    void showPass(const AlertPass& pass);
    void updateEditColours();
    AlertPassOptions passOptions() const;
    void armTimer(std::chrono::milliseconds interval);
    // The status line: what the window is doing, when quotes last came and when the next refresh is.
    void showStatus(const QString& text);
    QString nextRefreshText() const;
    void message(const QString& text);

    // Followed to the store's fresh ALERT profile whenever a main window's load replaces it.
    mutable std::shared_ptr<Profile> m_profile;
    AlertDlgContext m_context;
    AlertFiles m_files;
    WorkerThread m_thread;
    AlertWorker* m_worker = nullptr;
    QTimer m_timer;
    bool m_refreshing = false;
    std::deque<bool> m_pendingPasses;
    bool m_toldWave = false;
    int m_refreshCount = 0;
    int m_passCount = 0;

    // The fields of the controls.
    double m_bidHigh = -1;
    double m_bidLow = -1;
    double m_lastHigh = -1;
    double m_lastLow = -1;
    double m_spreadHigh = -1;
    double m_spreadLow = -1;
    long m_volume = -1;
    int m_shares = 0;
    double m_costPerShare = -1;
    double m_gain = 0;
    double m_value = 0;
    double m_totalGain = 0;
    double m_totalValue = 0;
    bool m_useWave = false;
    bool m_decimal = false;
    bool m_realtime = true;
    bool m_export = false;
    bool m_notify = true;
    bool m_toldLog = false;
    bool m_toldHistory = false;
    // The last refresh failed; the time of each row's last quote ("14:05:12") for its tooltip.
    bool m_oldQuotes = false;
    QString m_refreshedAt;
    // When and why the last refresh failed, for the status line.
    QString m_failedAt;
    QString m_failReason;
    QHash<QString, QString> m_quotedAt;
    QString m_valueNote;

    CSortListCtrl* m_list = nullptr;
    QGroupBox* m_symbolBox = nullptr;
    QLabel* m_quotedLabel = nullptr;
    QLabel* m_statusLine = nullptr;
    QLabel* m_emptyNote = nullptr;
    QHash<int, QLineEdit*> m_edits;
    QCheckBox* m_waveBox = nullptr;
    QCheckBox* m_decimalBox = nullptr;
    QCheckBox* m_realtimeBox = nullptr;
    QCheckBox* m_exportBox = nullptr;
    QCheckBox* m_notifyBox = nullptr;
    DesktopNotifier* m_notifier = nullptr;
    bool m_toldSnoozes = false;
    AlertTray* m_tray = nullptr;
    QPointer<AlarmLogWindow> m_log;
    QHash<QString, QPointer<DayChartWindow>> m_charts;
    QPointer<QMenu> m_rowMenu;
};

} // namespace orvex::gui
