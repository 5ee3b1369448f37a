// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Alerts window against the real quote service: its refreshes each way, its failures, its timer,
// the single window, the ALERT profile deleted while it is open, Apply and the alarm sounds.
#include "FakeNotifications.h"

#include "alertwindow/AlarmLogWindow.h"
#include "alertwindow/AlertTray.h"
#include "alertwindow/CAlertDlg.h"
#include "alertwindow/CAlertWin.h"
#include "alertwindow/DayChartWindow.h"
#include "alertwindow/FieldColours.h"
#include "controls/CSortListCtrl.h"
#include "support/QuoteServiceProcess.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSandbox.h"

#include "alerts/AlertColumns.h"
#include "alerts/NotificationSnooze.h"
#include "alerts/QuoteJournal.h"
#include "alerts/ReceivedQuotes.h"
#include "alerts/RowState.h"
#include "files/ProgramDirectory.h"
#include "profiles/ProfileEdits.h"
#include "profiles/ProfilesFile.h"
#include "quotes/ParsePrice.h"
#include "threads/WorkerRegistry.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace orvex;
using namespace orvex::gui;
using namespace std::chrono_literals;

namespace {

// What the window told and sounded, and the state of its timer at each message.
struct Observed
{
    ScriptedDialogs dialogs;
    QList<bool> timerActiveAtMessage;
    int beeps = 0;
    int waves = 0;
    QStringList quotedInMainWindow;
};

// The light palette of the program's style, and a dark one as a desktop's dark theme gives.
QPalette LightPalette()
{
    return QApplication::style()->standardPalette();
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(28, 28, 28));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// The windows of a class now shown.
template <typename Window>
QList<Window*> ShownWindows()
{
    QList<Window*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible())
            shown.append(window);
    }
    return shown;
}

} // namespace

class AlertDlgTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QuoteServiceProcess> m_service;
    std::unique_ptr<ProfileStore> m_store;
    std::shared_ptr<Observed> m_seen;

    // A store whose ALERT profile holds symbols, saved to profiles.dat of the program directory.
    void makeStore(std::initializer_list<const char*> symbols)
    {
        m_store = std::make_unique<ProfileStore>();
        QVERIFY(!NewProfile(*m_store, "ALERT").Refused());
        std::string text;
        for (const char* symbol : symbols)
            text += std::string(symbol) + " ";
        if (!text.empty())
            QVERIFY(!AddTickers(*m_store, "ALERT", text).Refused());
    }

    AlertDlgContext context(const std::string& host)
    {
        AlertDlgContext result;
        result.store = m_store.get();
        result.endpoints.datekHost = "http://" + host;
        result.endpoints.yahooHost = host;
        result.programDirectory = ProgramDirectory();
        auto seen = m_seen;
        // The record lives as long as a window that may still tell something.
        result.dialogs = DialogRunner([seen](QDialog& dialog) { return seen->dialogs.Run(dialog); });
        seen->dialogs.onRun = [observed = seen.get()](QDialog& box) {
            auto* dialog = qobject_cast<CAlertDlg*>(box.parentWidget());
            observed->timerActiveAtMessage.append(dialog != nullptr && dialog->timer()->isActive());
        };
        result.beep = [seen] { ++seen->beeps; };
        result.quoteInMainWindow = [seen](const QString& symbol) { seen->quotedInMainWindow.append(symbol); };
        result.playWave = [seen](const QString&) {
            ++seen->waves;
            return QString();
        };
        // Long enough that no tick comes unasked; the tests fire the timer themselves.
        result.firstRefresh = 60s;
        result.refreshPause = 600s;
        return result;
    }

    CAlertDlg* open(const std::string& host)
    {
        if (CAlertWin::InitInstance(context(host)) != CAlertWin::Result::Opened)
            return nullptr;
        CAlertDlg* dialog = CAlertWin::OpenWindow();
        QSignalSpy passed(dialog, &CAlertDlg::passEnded);
        if (!passed.wait(10000))
            return nullptr;
        return dialog;
    }

    // Fires timer 140 now and waits for the refresh it starts to end.
    static bool tick(CAlertDlg* dialog)
    {
        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        dialog->timer()->start(0);
        return ended.wait(20000);
    }

    static QStringList column(CAlertDlg* dialog, int column)
    {
        QStringList texts;
        for (int row = 0; row < dialog->list()->GetItemCount(); ++row)
            texts.append(dialog->list()->GetItemText(row, column));
        return texts;
    }

    // Sets thresholds and positions of ALERT entries in the store, as a main window or orvex-cli would.
    void setEntry(const char* symbol, const std::function<void(TickerEntry&)>& change)
    {
        const ProfileStore::Locked locked = m_store->Lock();
        TickerEntry* entry = locked.FindAlert()->Find(symbol);
        QVERIFY(entry != nullptr);
        change(*entry);
    }

    static void clickRow(CAlertDlg* dialog, int row)
    {
        CSortListCtrl* list = dialog->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    static QLineEdit* edit(CAlertDlg* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static std::uintmax_t fileSize(const std::string& name)
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(ProgramDirectory() + "data/" + name, error);
        return error ? 0 : size;
    }

    static std::uintmax_t journalSize(const char* symbol)
    {
        return fileSize(JournalFileName(symbol, SystemLocalTime()));
    }

    static void closeOpenWindow()
    {
        if (CAlertDlg* dialog = CAlertWin::OpenWindow()) {
            dialog->close();
            QTRY_VERIFY(CAlertWin::OpenWindow() == nullptr);
        }
    }

    // The watcher of the program directory, started as a user starts it beside the window.
    struct WatcherRun
    {
        QStringList hosts;
        QProcess process;
    };

    std::unique_ptr<WatcherRun> startWatcher(const QStringList& extra = {})
    {
        auto run = std::make_unique<WatcherRun>();
        const QString host = QString::fromStdString(m_service->hostAndPort());
        run->hosts = QStringList{QStringLiteral("--home"),       QString::fromStdString(ProgramDirectory()),
                                 QStringLiteral("--yahoo-host"), host,
                                 QStringLiteral("--datek-host"), QStringLiteral("http://") + host};
        run->process.start(QStringLiteral(ORVEX_CLI_PATH),
                           run->hosts + QStringList{QStringLiteral("alerts"), QStringLiteral("--watch")} + extra);
        return run;
    }

    static int cli(const QStringList& words)
    {
        return QProcess::execute(QStringLiteral(ORVEX_CLI_PATH),
                                 QStringList{QStringLiteral("--home"), QString::fromStdString(ProgramDirectory())} +
                                     words);
    }

    static bool stopWatcher(WatcherRun& run)
    {
        run.process.terminate();
        return run.process.waitForFinished(5000) && run.process.exitStatus() == QProcess::NormalExit &&
               run.process.exitCode() == 0;
    }

private slots:
    void init()
    {
        m_seen = std::make_shared<Observed>();
        m_service = std::make_unique<QuoteServiceProcess>();
        QVERIFY2(m_service->start() != 0, m_service->error().c_str());
    }

    void cleanup()
    {
        closeOpenWindow();
        m_service.reset();
    }

    void firstPassListsTheTickersNewestFirstThenARealtimeRefreshFillsThem()
    {
        makeStore({"IBM", "MSFT"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        // New rows go to the top, so the first pass lists the profile backwards.
        QCOMPARE(column(dialog, 0), (QStringList{"MSFT", "IBM"}));
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_UNKNOWN));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Realtime Alerts"));
        // Timer 140 waits for the first refresh.
        QVERIFY(dialog->timer()->isActive());
        QCOMPARE(dialog->timer()->intervalAsDuration(), 60s);

        QVERIFY(tick(dialog));
        QVERIFY(m_seen->dialogs.messages().isEmpty());
        for (const QString& bid : column(dialog, 1))
            QVERIFY2(!bid.isEmpty(), "every row has its realtime bid");
        for (const QString& last : column(dialog, 3))
            QVERIFY(!last.isEmpty());
        // The next refresh comes a full pause after this one ended.
        QVERIFY(dialog->timer()->isActive());
        QCOMPARE(dialog->timer()->intervalAsDuration(), 600s);
        QCOMPARE(dialog->refreshCount(), 1);
    }

    void theListIsHeadedBySymbolThenTheSevenQuoteColumns()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        const QAbstractItemModel* model = dialog->list()->model();
        QStringList headings;
        for (int column = 0; column < model->columnCount(); ++column)
            headings.append(model->headerData(column, Qt::Horizontal).toString());
        QCOMPARE(headings, (QStringList{"Symbol", "Bid", "Ask", "Last", "Change", "High", "Low", "Volume"}));
    }

    void delayedRefreshReadsTheCsvAndSaysItHasNoBidOrAsk()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("realtimeOption"))->click();
        QVERIFY(tick(dialog));
        QVERIFY(m_seen->dialogs.messages().isEmpty());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Alerts --- Delayed quotes, no bid/ask prices"));
        QVERIFY(!dialog->list()->GetItemText(0, 3).isEmpty());
    }

    // Regression: a screen reader's Toggle flipped the check mark, and the next refresh still went realtime.
    void realtimeToggledThroughTheTreeTakesTheNextRefresh()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        auto* realtime = dialog->findChild<QCheckBox*>(QStringLiteral("realtimeOption"));
        QVERIFY(realtime->isChecked());
        QAccessible::queryAccessibleInterface(realtime)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QVERIFY(!realtime->isChecked());
        // Refresh, unlike the timer, reads no control back first.
        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        dialog->findChild<QPushButton*>(QStringLiteral("refreshButton"))->click();
        QVERIFY(ended.wait(20000));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Alerts --- Delayed quotes, no bid/ask prices"));
    }

    void buttonsAndOptionsHaveLettersOfTheirOwn()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QSet<QChar> letters;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            const QString text = button->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters.insert(letter);
            // A screen reader says the text without its marker.
            QCOMPARE(button->accessibleName(), QString(text).remove(QLatin1Char('&')));
        }
        QCOMPARE(letters.size(), 12);
    }

    // Read-only fields say so; the alarm's row and threshold edits say in words what their colours show.
    void aScreenReaderLearnsTheRowsAndThresholdsState()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        for (const char* name : {"gainEdit", "valueEdit", "totalGainEdit", "totalValueEdit"}) {
            auto* field = dialog->findChild<QLineEdit*>(QLatin1String(name));
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(node->state().readOnly && !node->state().editable, name);
            // Its text is read as before.
            QVERIFY(node->textInterface() != nullptr);
            QCOMPARE(node->textInterface()->text(0, node->textInterface()->characterCount()), field->text());
            QCOMPARE(node->text(QAccessible::Name), field->accessibleName());
        }
        QVERIFY(tick(dialog));
        CSortListCtrl* list = dialog->list();
        const QHash<int, QString> said{{IMG_UP, "up"}, {IMG_DOWN, "down"}, {IMG_UNKNOWN, "no quote"}};
        QCOMPARE(list->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(),
                 said.value(list->GetItemImage(0)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        // A last-low alarm far above any price is met at once, a last-high one far above it is not.
        dialog->findChild<QLineEdit*>(QStringLiteral("lastLowEdit"))->setText(QStringLiteral("100000"));
        dialog->findChild<QLineEdit*>(QStringLiteral("lastHighEdit"))->setText(QStringLiteral("100000"));
        dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        QVERIFY(tick(dialog));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 0);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("IBM"));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("alarm: last low"));
        const auto description = [dialog](const char* name) {
            return QAccessible::queryAccessibleInterface(dialog->findChild<QLineEdit*>(QLatin1String(name)))
                ->text(QAccessible::Description);
        };
        QCOMPARE(description("lastLowEdit"), QStringLiteral("met"));
        QCOMPARE(description("lastHighEdit"), QStringLiteral("not met"));
        QCOMPARE(description("bidLowEdit"), QString());
    }

    void failedRetrievalIsToldBeforeTheNextCycleIsArmed_data()
    {
        QTest::addColumn<bool>("realtime");
        QTest::addColumn<QString>("message");
        QTest::newRow("realtime") << true << "Fail to retrieve Datek quote";
        QTest::newRow("delayed") << false << "Fail to retrieve Yahoo quote";
    }

    void failedRetrievalIsToldBeforeTheNextCycleIsArmed()
    {
        QFETCH(bool, realtime);
        QFETCH(QString, message);
        makeStore({"IBM"});
        // The service answers every request with 500.
        QuoteServiceProcess failing({"--fault", "500"});
        QVERIFY(failing.start() != 0);
        CAlertDlg* dialog = open(failing.hostAndPort());
        QVERIFY(dialog != nullptr);
        if (!realtime)
            dialog->findChild<QCheckBox*>(QStringLiteral("realtimeOption"))->click();
        QVERIFY(tick(dialog));
        QCOMPARE(m_seen->dialogs.messages(), QStringList{message});
        QCOMPARE(m_seen->timerActiveAtMessage, QList<bool>{false});
        // The pass still ran on the old texts: the row has its state image back.
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_UNKNOWN));
        QVERIFY(dialog->timer()->isActive());
    }

    void stopHoldsTheTimerAndRefreshRestartsTheCycle()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
        QVERIFY(!dialog->timer()->isActive());
        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        dialog->findChild<QPushButton*>(QStringLiteral("refreshButton"))->click();
        QVERIFY(ended.wait(20000));
        QCOMPARE(dialog->refreshCount(), 1);
        QCOMPARE(dialog->timer()->intervalAsDuration(), 600s);
        QVERIFY(dialog->timer()->isActive());
    }

    void aRefreshNeverStartsInsideAnother()
    {
        makeStore({"IBM"});
        QuoteServiceProcess slow({"--fault", "slow/1500"});
        QVERIFY(slow.start() != 0);
        CAlertDlg* dialog = open(slow.hostAndPort());
        QVERIFY(dialog != nullptr);
        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        dialog->RefreshQuotes();
        dialog->RefreshQuotes();
        dialog->findChild<QPushButton*>(QStringLiteral("refreshButton"))->click();
        QVERIFY(ended.wait(20000));
        QCOMPARE(dialog->refreshCount(), 1);
    }

    // Guards a refresh counted as ended by the opening pass that the worker answered meanwhile.
    void onlyThePassAfterARefreshEndsIt()
    {
        makeStore({"IBM"});
        QuoteServiceProcess slow({"--fault", "slow/1500"});
        QVERIFY(slow.start() != 0);
        AlertDlgContext early = context(slow.hostAndPort());
        early.firstRefresh = 0ms;
        QCOMPARE(CAlertWin::InitInstance(std::move(early)), CAlertWin::Result::Opened);
        CAlertDlg* dialog = CAlertWin::OpenWindow();
        QSignalSpy passed(dialog, &CAlertDlg::passEnded);
        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        QVERIFY(passed.wait(10000));
        QTRY_VERIFY(dialog->refreshing());
        QVERIFY(ended.isEmpty());
        QVERIFY(ended.wait(20000));
        QVERIFY(!dialog->list()->GetItemText(0, 1).isEmpty());
    }

    void oneWindowPerProcessAndASecondCommandRestoresIt()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->showMinimized();
        QCOMPARE(CAlertWin::InitInstance(context(m_service->hostAndPort())), CAlertWin::Result::Restored);
        QCOMPARE(CAlertWin::OpenWindow(), dialog);
        QVERIFY(!dialog->isMinimized());
        int windows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows += qobject_cast<CAlertDlg*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
        QCOMPARE(windows, 1);
    }

    void withoutAnAlertProfileNothingOpens()
    {
        m_store = std::make_unique<ProfileStore>();
        QVERIFY(!NewProfile(*m_store, "Tech").Refused());
        QCOMPARE(CAlertWin::InitInstance(context(m_service->hostAndPort())), CAlertWin::Result::NoProfile);
        QCOMPARE(m_seen->dialogs.messages(), QStringList{"You must create a special profile named 'ALERT'"});
        QVERIFY(CAlertWin::OpenWindow() == nullptr);
    }

    void applyKeepsTheThresholdsAndAnAlarmSoundsOnTheNextPass()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        CSortListCtrl* list = dialog->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QCOMPARE(dialog->findChild<QGroupBox*>(QStringLiteral("symbolBox"))->title(), QStringLiteral("IBM"));
        // A last-low alarm far above any price is met at once.
        dialog->findChild<QLineEdit*>(QStringLiteral("lastLowEdit"))->setText(QStringLiteral("100000"));
        dialog->findChild<QLineEdit*>(QStringLiteral("sharesEdit"))->setText(QStringLiteral("10"));
        dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        // Kept in profiles.dat at once.
        ProfileStore reread;
        reread.Load();
        const std::shared_ptr<Profile> alert = reread.Lock().FindAlert();
        QVERIFY(alert != nullptr && alert->Find("IBM") != nullptr);
        QCOMPARE(alert->Find("IBM")->lastLow, 100000.0f);
        QCOMPARE(alert->Find("IBM")->shares, 10);

        QVERIFY(tick(dialog));
        QCOMPARE(list->GetItemImage(0), int(IMG_ALARM));
        QCOMPARE(m_seen->beeps, 1);
        // The threshold edit of a met alarm is red.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("lastLowEdit"))->palette().color(QPalette::Base),
                 QColor(255, 0, 0));

        // With the wave, one sound for up to five alarmed rows.
        dialog->findChild<QCheckBox*>(QStringLiteral("waveOption"))->click();
        QTRY_COMPARE(m_seen->waves, 1); // turning it on plays it once
        QVERIFY(tick(dialog));
        QCOMPARE(m_seen->waves, 2);
        QCOMPARE(m_seen->beeps, 1);
    }

    void aProfileDeletedWhileOpenLeavesTheWindowWorking()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        QVERIFY(!DeleteProfile(*m_store, "ALERT").Refused());
        CSortListCtrl* list = dialog->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        dialog->findChild<QLineEdit*>(QStringLiteral("sharesEdit"))->setText(QStringLiteral("7"));
        dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->profile()->Find("IBM")->shares, 0);
    }

    // A condition is told when it starts, not again while it holds, and once more after it cleared.
    void alarmsAreNotifiedLoggedAndCountedOncePerCrossing()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("notifyOption"))->isChecked());
        QVERIFY(tick(dialog));
        const auto setLastHigh = [&](const QString& text) {
            CSortListCtrl* list = dialog->list();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0)).center());
            dialog->findChild<QLineEdit*>(QStringLiteral("lastHighEdit"))->setText(text);
            dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        };
        setLastHigh(QStringLiteral("1"));
        QVERIFY(tick(dialog));
        QTRY_COMPARE(server.bodies.size(), 1);
        QVERIFY2(server.bodies[0].startsWith(QStringLiteral("IBM: last ")), qPrintable(server.bodies[0]));
        QVERIFY(server.bodies[0].endsWith(QStringLiteral("reached the last-high alarm 1.00")));
        QCOMPARE(dialog->tray()->alarmedCount(), 1);

        QVERIFY(tick(dialog));
        QTest::qWait(200);
        QCOMPARE(server.bodies.size(), 1);

        dialog->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->tray()->alarmedCount(), 0);
        setLastHigh(QStringLiteral("1"));
        QVERIFY(tick(dialog));
        QTRY_COMPARE(server.bodies.size(), 2);

        const QString log = dialog->OpenAlarmLog()->text();
        QCOMPARE(log.count(QStringLiteral("\tIBM\tstarted\tlast high\t")), 2);
        QCOMPARE(log.count(QStringLiteral("\tIBM\tended\t")), 1);

        // Clicking the notification shows the window on that row.
        dialog->showMinimized();
        dialog->list()->SetSelectedRow(-1);
        server.invoke(2, QStringLiteral("default"));
        QTRY_COMPARE(dialog->list()->GetSelectedRow(), 0);
        QVERIFY(!dialog->isMinimized());
    }

    void theNotifyOptionSilencesNotifications()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        makeStore({"IBM"});
        m_store->Lock().FindAlert()->Find("IBM")->lastHigh = 1;
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("notifyOption"))->click();
        QVERIFY(tick(dialog));
        QTest::qWait(200);
        QVERIFY(server.bodies.isEmpty());
        QCOMPARE(dialog->tray()->alarmedCount(), 1);
        dialog->findChild<QCheckBox*>(QStringLiteral("notifyOption"))->click();
    }

    void theChartShowsTheDaysJournalAndTheThresholds()
    {
        makeStore({"IBM", "KO"});
        {
            const ProfileStore::Locked locked = m_store->Lock();
            locked.FindAlert()->Find("IBM")->lastHigh = 125;
            locked.FindAlert()->Find("IBM")->lastLow = 120;
        }
        const LocalDateTime today = SystemLocalTime();
        const std::string dataDir = ProgramDirectory() + "data";
        std::filesystem::create_directories(dataDir);
        {
            std::ofstream journal(dataDir + "/" + JournalFileName("IBM", today), std::ios::binary);
            journal << "\"IBM\",123,123.25,122.5,+0.5,123,122,100,\"09:30\", \"12/22/26\"\r\n"
                    << "\"IBM\",123,123.25,123 1/4,+0.5,123,122,100,\"09:45\", \"12/22/26\"\r\n"
                    << "\"IBM\",123,123.25,124,+0.5,123,122,100,\"10:00\", \"12/22/26\"\r\n";
        }
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        DayChartWindow* chart = dialog->OpenChart(QStringLiteral("IBM"));
        QVERIFY(chart != nullptr);
        QVERIFY(!chart->showsNote());
        QCOMPARE(chart->priceSeries()->count(), 3);
        const QPointF second = chart->priceSeries()->at(1);
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(second.x())).time(), QTime(9, 45));
        QCOMPARE(second.y(), 123.25);
        QCOMPARE(chart->thresholdSeries().size(), 2);
        for (QLineSeries* line : chart->thresholdSeries())
            QCOMPARE(line->at(0).y(), line->at(1).y());
        // Without a journal of the day it says how to get one.
        DayChartWindow* empty = dialog->OpenChart(QStringLiteral("KO"));
        QVERIFY(empty != nullptr && empty->showsNote());
        chart->close();
        empty->close();
    }

    // Today's journal or alarms.log as a FIFO froze the window (the Chart, the Log button), which then ignored
    // SIGTERM; each is refused at once and says why.
    void aJournalOrLogThatIsNoRegularFileIsSaidNotRead()
    {
        makeStore({"IBM"});
        const std::string dataDir = ProgramDirectory() + "data";
        std::filesystem::create_directories(dataDir);
        const std::string journal = dataDir + "/" + JournalFileName("IBM", SystemLocalTime());
        const std::string log = dataDir + "/alarms.log";
        // Gone at the end whatever happens, so that the other tests find the files they make.
        const std::shared_ptr<void> removed(nullptr, [journal, log](void*) {
            std::filesystem::remove(journal);
            std::filesystem::remove(log);
        });
        std::filesystem::remove(journal);
        std::filesystem::remove(log);
        QCOMPARE(mkfifo(journal.c_str(), 0600), 0);
        QCOMPARE(mkfifo(log.c_str(), 0600), 0);
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        DayChartWindow* chart = dialog->OpenChart(QStringLiteral("IBM"));
        QVERIFY(chart != nullptr && chart->showsNote());
        const QString note = chart->findChild<QLabel*>(QStringLiteral("chartNote"))->text();
        QVERIFY2(note.contains(QStringLiteral("it is not a regular file")), qPrintable(note));
        AlarmLogWindow* logWindow = dialog->OpenAlarmLog();
        QVERIFY(logWindow != nullptr);
        QVERIFY2(logWindow->text().contains(QStringLiteral("it is not a regular file")), qPrintable(logWindow->text()));
        chart->close();
        logWindow->close();
    }

    // Guards the false alarms of quotes read as 0: "IBM: last 0 fell to the last-low alarm 125.00" at
    // opening, and again after every failed refresh, with a total gain of -31770.
    void aQuoteNotReceivedRaisesNoAlarmBeforeTheFirstAnswerNorAfterAFailure()
    {
        FakeNotifications server;
        makeStore({"IBM", "MSFT"});
        setEntry("IBM", [](TickerEntry& entry) {
            entry.lastLow = 125;
            entry.shares = 100;
            entry.costPerShare = 130;
        });
        setEntry("MSFT", [](TickerEntry& entry) {
            entry.bidLow = 14;
            entry.spreadLow = 1;
            entry.shares = 70;
            entry.costPerShare = 268;
        });
        const std::uintmax_t logBefore = fileSize("alarms.log");
        const std::uintmax_t journalBefore = journalSize("IBM");
        QuoteServiceProcess failing({"--fault", "500"});
        QVERIFY(failing.start() != 0);
        CAlertDlg* dialog = open(failing.hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("exportOption"))->click();
        const auto nothingRaised = [&] {
            for (int row = 0; row < dialog->list()->GetItemCount(); ++row)
                QCOMPARE(dialog->list()->GetItemImage(row), int(IMG_UNKNOWN));
            QCOMPARE(m_seen->beeps + m_seen->waves, 0);
            QCOMPARE(dialog->tray()->alarmedCount(), 0);
            QCOMPARE(edit(dialog, "totalGainEdit")->text(), QString());
            QCOMPARE(edit(dialog, "totalValueEdit")->text().trimmed(), QStringLiteral("0.00"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("quotedLabel"))->text(),
                     QStringLiteral("0 of 2 quoted"));
            QTest::qWait(200);
            QVERIFY(server.bodies.isEmpty());
            QCOMPARE(fileSize("alarms.log"), logBefore);
            QCOMPARE(journalSize("IBM"), journalBefore);
        };
        nothingRaised();

        QVERIFY(tick(dialog));
        QCOMPARE(m_seen->dialogs.messages(), QStringList{"Fail to retrieve Datek quote"});
        // The box says why the fetch failed.
        QVERIFY(!m_seen->dialogs.seen.last().informativeText.isEmpty());
        nothingRaised();
        // No quote: nothing to show as old either.
        QVERIFY(!dialog->list()->IsItemStale(0));
    }

    // Guards the bid-low and spread-low alarms met on every pass of a source without bid and ask, and a
    // long position worth 0.
    void aSourceWithoutBidOrAskMeetsNoBidAlarmAndValuesAtTheLast()
    {
        makeStore({"IBM"});
        setEntry("IBM", [](TickerEntry& entry) {
            entry.bidLow = 100000;
            entry.spreadLow = 100000;
            entry.shares = 100;
        });
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("realtimeOption"))->click();
        QVERIFY(tick(dialog));
        QVERIFY(m_seen->dialogs.messages().isEmpty());
        QCOMPARE(dialog->list()->GetItemText(0, 1), QString());
        QVERIFY(dialog->list()->GetItemImage(0) != int(IMG_ALARM));
        QCOMPARE(m_seen->beeps + m_seen->waves, 0);
        QVERIFY(dialog->totalValue() > 0);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("quotedLabel"))->text(), QString());
        clickRow(dialog, 0);
        QVERIFY(edit(dialog, "valueEdit")->text().trimmed().toDouble() > 0);
        QCOMPARE(edit(dialog, "valueEdit")->toolTip(),
                 QStringLiteral("Valued at the last price: the quote has no bid"));
        // The bid-low edit of an alarm not met is green.
        QCOMPARE(edit(dialog, "bidLowEdit")->palette().color(QPalette::Base), QColor(0, 255, 0));
    }

    // Guards alarms sounded again, and old quotes shown as new, after a refresh that failed.
    void oldQuotesAfterAFailedRefreshAreMarkedAndRaiseNothing()
    {
        FakeNotifications server;
        makeStore({"IBM"});
        setEntry("IBM", [](TickerEntry& entry) { entry.lastHigh = 1; });
        auto host = std::make_shared<std::string>(m_service->hostAndPort());
        AlertDlgContext switching = context(*host);
        switching.currentEndpoints = [host] {
            ServiceEndpoints endpoints;
            endpoints.datekHost = "http://" + *host;
            endpoints.yahooHost = *host;
            return endpoints;
        };
        QCOMPARE(CAlertWin::InitInstance(std::move(switching)), CAlertWin::Result::Opened);
        CAlertDlg* dialog = CAlertWin::OpenWindow();
        QVERIFY(QSignalSpy(dialog, &CAlertDlg::passEnded).wait(10000));
        dialog->findChild<QCheckBox*>(QStringLiteral("exportOption"))->click();
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_ALARM));
        const auto sounds = [this] { return m_seen->beeps + m_seen->waves; };
        QCOMPARE(sounds(), 1);
        QVERIFY(!dialog->list()->IsItemStale(0));
        if (server.registered())
            QTRY_COMPARE(server.bodies.size(), 1);
        const std::uintmax_t log = fileSize("alarms.log");
        const std::uintmax_t journal = journalSize("IBM");
        QVERIFY(log > 0 && journal > 0);

        *host = "127.0.0.1:1";
        QVERIFY(tick(dialog));
        QCOMPARE(m_seen->dialogs.messages(), QStringList{"Fail to retrieve Datek quote"});
        QVERIFY(!m_seen->dialogs.seen.last().informativeText.isEmpty());
        // The alarm that held stays shown, on a row marked old; nothing sounds, nothing is told or written.
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_ALARM));
        QVERIFY(dialog->showsOldQuotes());
        QVERIFY(dialog->list()->IsItemStale(0));
        const QString tip = dialog->list()->model()->index(0, 3).data(Qt::ToolTipRole).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^from \\d\\d:\\d\\d:\\d\\d$")).match(tip).hasMatch(),
                 qPrintable(tip));
        QVERIFY(!dialog->list()->GetItemText(0, 3).isEmpty());
        QCOMPARE(sounds(), 1);
        QTest::qWait(200);
        QCOMPARE(server.bodies.size(), server.registered() ? 1 : 0);
        QCOMPARE(fileSize("alarms.log"), log);
        QCOMPARE(journalSize("IBM"), journal);

        *host = m_service->hostAndPort();
        QVERIFY(tick(dialog));
        QVERIFY(!dialog->list()->IsItemStale(0));
        QVERIFY(!dialog->showsOldQuotes());
        QCOMPARE(sounds(), 2);
    }

    // Guards Apply writing the fields of the ticker clicked last into the one the keyboard moved to.
    void aSelectionMovedByTheKeyboardLoadsItsFields()
    {
        makeStore({"IBM", "AAPL"});
        setEntry("IBM", [](TickerEntry& entry) {
            entry.shares = 50;
            entry.costPerShare = 130;
            entry.lastLow = 125;
        });
        setEntry("AAPL", [](TickerEntry& entry) { entry.lastHigh = 200; });
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QCOMPARE(column(dialog, 0), (QStringList{"AAPL", "IBM"}));
        clickRow(dialog, 1);
        auto* box = dialog->findChild<QGroupBox*>(QStringLiteral("symbolBox"));
        QCOMPARE(box->title(), QStringLiteral("IBM"));
        QTest::keyClick(dialog->list(), Qt::Key_Up);
        QCOMPARE(dialog->list()->GetSelectedRow(), 0);
        QCOMPARE(box->title(), QStringLiteral("AAPL"));
        QCOMPARE(edit(dialog, "lastHighEdit")->text().trimmed(), QStringLiteral("200.0000"));
        QCOMPARE(edit(dialog, "sharesEdit")->text(), QStringLiteral("0"));
        dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        const ProfileStore::Locked locked = m_store->Lock();
        const TickerEntry* aapl = locked.FindAlert()->Find("AAPL");
        QCOMPARE(aapl->lastHigh, 200.0f);
        QCOMPARE(aapl->shares, 0);
        QVERIFY(aapl->lastLow <= 0);
        QCOMPARE(locked.FindAlert()->Find("IBM")->shares, 50);
    }

    // Guards an Apply shown only at the next refresh, and another writer's change that never came.
    void applyShowsAtOnceAndAnotherWritersChangeComesWithTheNextRefresh()
    {
        makeStore({"IBM", "KO"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        const int ibm = dialog->list()->FindItem(QStringLiteral("IBM"));
        QVERIFY(dialog->list()->GetItemImage(ibm) != int(IMG_ALARM));
        clickRow(dialog, ibm);
        edit(dialog, "lastLowEdit")->setText(QStringLiteral("100000"));
        edit(dialog, "sharesEdit")->setText(QStringLiteral("10"));
        dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        // No fetch: the quotes held show the alarm, the value and the totals at once, without a sound.
        QTRY_COMPARE(dialog->list()->GetItemImage(ibm), int(IMG_ALARM));
        QCOMPARE(dialog->refreshCount(), 1);
        QVERIFY(dialog->totalValue() > 0);
        QCOMPARE(m_seen->beeps + m_seen->waves, 0);
        QCOMPARE(edit(dialog, "lastLowEdit")->palette().color(QPalette::Base), QColor(255, 0, 0));

        // Another process (orvex-cli set) changes profiles.dat while the window is open.
        {
            ProfileStore other;
            other.Load();
            ProfileStore::Change change = other.BeginChange();
            other.Lock().FindAlert()->Find("KO")->lastLow = 100000;
            QCOMPARE(change.Save(), 1);
        }
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->list()->GetItemImage(dialog->list()->FindItem(QStringLiteral("KO"))), int(IMG_ALARM));
        QCOMPARE(m_store->Lock().FindAlert()->Find("KO")->lastLow, 100000.0f);
    }

    // The menu a right click on a row (or the menu key) opens; null when none opened.
    static QMenu* rowMenu(CAlertDlg* dialog, QWidget* target, QContextMenuEvent::Reason reason, QPoint at)
    {
        for (QMenu* old : dialog->findChildren<QMenu*>(QStringLiteral("alertRowMenu")))
            delete old;
        QContextMenuEvent event(reason, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        return dialog->findChild<QMenu*>(QStringLiteral("alertRowMenu"));
    }

    static QMenu* rowMenuAt(CAlertDlg* dialog, int row)
    {
        CSortListCtrl* list = dialog->list();
        return rowMenu(dialog, list->viewport(), QContextMenuEvent::Mouse,
                       list->visualRect(list->model()->index(row, 0)).center());
    }

    static void trigger(QMenu* menu, const char* name)
    {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY(action != nullptr);
        QVERIFY(action->isEnabled());
        action->trigger();
    }

    // A row's menu sets the last alarms from a dialog prefilled with the last price, as the fields and
    // Apply do; Clear alarms leaves the position; Chart and Quote in main window take the row's symbol.
    void aRowsMenuSetsAlarmsFromTheLastPriceAsApplyDoes()
    {
        makeStore({"IBM", "KO"});
        setEntry("KO", [](TickerEntry& entry) {
            entry.shares = 10;
            entry.costPerShare = 50;
            entry.bidHigh = 1;
        });
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        CSortListCtrl* list = dialog->list();
        const int ko = list->FindItem(QStringLiteral("KO"));
        QMenu* menu = rowMenuAt(dialog, ko);
        QVERIFY(menu != nullptr);
        QCOMPARE(list->GetSelectedRow(), ko);
        QCOMPARE(dialog->findChild<QGroupBox*>(QStringLiteral("symbolBox"))->title(), QStringLiteral("KO"));
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts.append(action->text());
        QCOMPARE(texts, (QStringList{QStringLiteral("Alert when last is above\u2026"),
                                     QStringLiteral("Alert when last is below\u2026"), QStringLiteral("Clear alarms"),
                                     QStringLiteral("Chart"), QStringLiteral("Quote in main window")}));

        const double last = ParsePrice(m_store->Lock().FindAlert()->Find("KO")->Quote().last);
        QVERIFY(last > 0);
        double offered = -1;
        m_seen->dialogs.Queue([&offered](QDialog& box) {
            auto* input = qobject_cast<QInputDialog*>(&box);
            if (input == nullptr)
                return int(QDialog::Rejected);
            offered = input->doubleValue();
            input->setDoubleValue(100000);
            return int(QDialog::Accepted);
        });
        trigger(menu, "alarmBelowAction");
        QCOMPARE(offered, std::round(last * 10000) / 10000);
        // Written as Apply writes it: in profiles.dat at once, the field and the row's alarm shown.
        {
            ProfileStore reread;
            reread.Load();
            const TickerEntry* entry = reread.Lock().FindAlert()->Find("KO");
            QCOMPARE(entry->lastLow, 100000.0f);
            QCOMPARE(entry->shares, 10);
        }
        QCOMPARE(edit(dialog, "lastLowEdit")->text().trimmed(), QStringLiteral("100000.0000"));
        QTRY_COMPARE(list->GetItemImage(list->FindItem(QStringLiteral("KO"))), int(IMG_ALARM));

        m_seen->dialogs.Queue([](QDialog& box) {
            auto* input = qobject_cast<QInputDialog*>(&box);
            if (input == nullptr)
                return int(QDialog::Rejected);
            input->setDoubleValue(input->doubleValue() + 5);
            return int(QDialog::Accepted);
        });
        trigger(rowMenuAt(dialog, list->FindItem(QStringLiteral("KO"))), "alarmAboveAction");
        QCOMPARE(m_store->Lock().FindAlert()->Find("KO")->lastHigh, float(std::round(last * 10000) / 10000 + 5));

        // Cancelled: nothing changes.
        trigger(rowMenuAt(dialog, list->FindItem(QStringLiteral("KO"))), "alarmAboveAction");
        QCOMPARE(m_store->Lock().FindAlert()->Find("KO")->lastHigh, float(std::round(last * 10000) / 10000 + 5));

        trigger(rowMenuAt(dialog, list->FindItem(QStringLiteral("KO"))), "clearAlarmsAction");
        {
            const ProfileStore::Locked locked = m_store->Lock();
            const TickerEntry* entry = locked.FindAlert()->Find("KO");
            QVERIFY(entry->lastLow <= 0 && entry->lastHigh <= 0 && entry->bidHigh <= 0 && entry->volumeAlarm <= 0);
            QCOMPARE(entry->shares, 10);
            QCOMPARE(entry->costPerShare, 50.0f);
        }
        QTRY_VERIFY(list->GetItemImage(list->FindItem(QStringLiteral("KO"))) != int(IMG_ALARM));

        const int ibm = list->FindItem(QStringLiteral("IBM"));
        trigger(rowMenuAt(dialog, ibm), "quoteInMainWindowAction");
        QCOMPARE(m_seen->quotedInMainWindow, QStringList{QStringLiteral("IBM")});
        trigger(rowMenuAt(dialog, ibm), "chartAction");
        const QList<DayChartWindow*> charts = ShownWindows<DayChartWindow>();
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts[0]->windowTitle(), QStringLiteral("IBM today"));
    }

    // The menu key opens the selected row's menu; the header's right button and the space below the
    // rows open none, and the header still sorts by a left click.
    void theMenuKeyOpensTheSelectedRowsMenuAndTheHeaderNone()
    {
        makeStore({"IBM", "KO"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        CSortListCtrl* list = dialog->list();
        QVERIFY(rowMenu(dialog, list, QContextMenuEvent::Keyboard, {}) == nullptr); // nothing selected
        clickRow(dialog, 1);
        QVERIFY(rowMenu(dialog, list, QContextMenuEvent::Keyboard, {}) != nullptr);
        QCOMPARE(list->GetSelectedRow(), 1);
        QHeaderView* header = list->header();
        QVERIFY(rowMenu(dialog, header, QContextMenuEvent::Mouse, {header->sectionPosition(0) + 5, 5}) == nullptr);
        QVERIFY(rowMenu(dialog, list->viewport(), QContextMenuEvent::Mouse, {5, list->viewport()->height() - 2}) ==
                nullptr);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {header->sectionPosition(0) + 5, 5});
        QCOMPARE(list->sortColumn(), 0);
    }

    void anEmptyListSaysHowToFillIt()
    {
        makeStore({});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("emptyListNote"));
        QVERIFY(note != nullptr && note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Add tickers to the profile ALERT in a main window to watch them here"));
        QVERIFY(!AddTickers(*m_store, "ALERT", "IBM").Refused());
        QVERIFY(tick(dialog));
        QVERIFY(!note->isVisible());
    }

    // The status line says what the window is doing; Stop and Refresh change it at once.
    void theStatusLineSaysWhatTheWindowIsDoing()
    {
        makeStore({"IBM"});
        auto host = std::make_shared<std::string>(m_service->hostAndPort());
        AlertDlgContext switching = context(*host);
        switching.currentEndpoints = [host] {
            ServiceEndpoints endpoints;
            endpoints.datekHost = "http://" + *host;
            return endpoints;
        };
        QCOMPARE(CAlertWin::InitInstance(std::move(switching)), CAlertWin::Result::Opened);
        CAlertDlg* dialog = CAlertWin::OpenWindow();
        auto* status = dialog->findChild<QLabel*>(QStringLiteral("statusLine"));
        QVERIFY(status != nullptr);
        const auto matches = [&](const QString& pattern) {
            return QRegularExpression(pattern).match(status->text()).hasMatch();
        };
        const QString time = QStringLiteral("\\d\\d:\\d\\d:\\d\\d");
        QVERIFY2(matches(QStringLiteral("^First refresh at ") + time + u'$'), qPrintable(status->text()));

        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        dialog->findChild<QPushButton*>(QStringLiteral("refreshButton"))->click();
        QCOMPARE(status->text(), QStringLiteral("Refreshing…"));
        QVERIFY(ended.wait(20000));
        QVERIFY2(matches(QStringLiteral("^Updated ") + time + QStringLiteral(" · next at ") + time + u'$'),
                 qPrintable(status->text()));

        dialog->findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
        QCOMPARE(status->text(), QStringLiteral("Stopped"));

        *host = "127.0.0.1:1";
        dialog->findChild<QPushButton*>(QStringLiteral("refreshButton"))->click();
        QVERIFY(ended.wait(20000));
        QVERIFY2(matches(QStringLiteral("^Failed at ") + time + QStringLiteral(": .+ · next at ") + time + u'$'),
                 qPrintable(status->text()));
        QCOMPARE(status->accessibleName(), status->text());
    }

    void contrastIsMeasuredAsWcagDoes_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("the same") << QColor(155, 155, 155) << QColor(155, 155, 155) << 1.0;
        // The window's old colours: blue text on its grey and on its red.
        QTest::newRow("blue on grey") << QColor(0, 0, 255) << QColor(155, 155, 155) << 3.09;
        QTest::newRow("blue on red") << QColor(0, 0, 255) << QColor(255, 0, 0) << 2.15;
        QTest::newRow("either way round") << QColor(255, 0, 0) << QColor(0, 0, 255) << 2.15;
    }

    void contrastIsMeasuredAsWcagDoes()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(first, second))));
    }

    void everyFieldColourReadsWellInLightAndDarkPalettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("mark");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QColor>("base"); // invalid: the palette's own
        const QList<std::pair<const char*, QPalette>> palettes{{"light", LightPalette()}, {"dark", DarkPalette()}};
        for (const auto& [name, palette] : palettes) {
            for (const bool readOnly : {false, true}) {
                const char* kind = readOnly ? "read-only" : "editable";
                QTest::addRow("%s %s met", name, kind)
                    << palette << int(FieldMark::Met) << readOnly << QColor(255, 0, 0);
                QTest::addRow("%s %s not met", name, kind)
                    << palette << int(FieldMark::NotMet) << readOnly << QColor(0, 255, 0);
                QTest::addRow("%s %s plain", name, kind) << palette << int(FieldMark::None) << readOnly
                                                         << palette.color(readOnly ? QPalette::Window : QPalette::Base);
            }
        }
    }

    // Guards blue text at 3.1:1 on the grey and 2.15:1 on the red, and light patches in a dark palette.
    void everyFieldColourReadsWellInLightAndDarkPalettes()
    {
        QFETCH(QPalette, palette);
        QFETCH(int, mark);
        QFETCH(bool, readOnly);
        QFETCH(QColor, base);
        const FieldColours colours = FieldColoursFor(FieldMark(mark), readOnly, palette);
        QCOMPARE(colours.base, base);
        QVERIFY2(ContrastRatio(colours.text, colours.base) >= kReadableContrast,
                 qPrintable(QString::number(ContrastRatio(colours.text, colours.base))));
    }

    // The real window in a dark palette: its met, not-met and plain edits all read well, and a field
    // that only shows a result does not look like one to type in.
    void theWindowsEditsReadWellInADarkPalette()
    {
        const QPalette before = QApplication::palette();
        const std::shared_ptr<void> restored(nullptr, [before](void*) { QApplication::setPalette(before); });
        QApplication::setPalette(DarkPalette());
        makeStore({"IBM"});
        setEntry("IBM", [](TickerEntry& entry) {
            entry.lastLow = 100000;  // met
            entry.lastHigh = 100000; // not met
            entry.shares = 10;
            entry.costPerShare = 1;
        });
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        clickRow(dialog, 0);
        QCOMPARE(edit(dialog, "lastLowEdit")->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(edit(dialog, "lastHighEdit")->palette().color(QPalette::Base), QColor(0, 255, 0));
        QCOMPARE(edit(dialog, "gainEdit")->palette().color(QPalette::Base), QColor(0, 255, 0));
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            const QPalette colours = field->palette();
            QVERIFY2(ContrastRatio(colours.color(QPalette::Text), colours.color(QPalette::Base)) >= kReadableContrast,
                     qPrintable(field->objectName()));
        }
        QCOMPARE(edit(dialog, "sharesEdit")->palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
        QCOMPARE(edit(dialog, "valueEdit")->palette().color(QPalette::Base), DarkPalette().color(QPalette::Window));
    }

    // Guards the window cut at 200 % (1564 x 1156 on a 1400 x 950 screen) with no way to reach its
    // bottom: where the screen's free area is smaller, the content scrolls. Run at 200 % as well.
    void theWindowScrollsWhereTheScreenIsTooSmall()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("fixedContentArea"));
        QVERIFY(area != nullptr);
        const QSize content = area->widget()->size();
        const QRect available = dialog->screen()->availableGeometry();
        if (qEnvironmentVariableIntValue("QT_SCALE_FACTOR") >= 2)
            QVERIFY(content.height() > available.height());
        QVERIFY(dialog->width() <= available.width() && dialog->height() <= available.height());
        // With room for a frame about it, it is as it always was.
        if (content.width() + 16 <= available.width() && content.height() + 40 <= available.height()) {
            QCOMPARE(dialog->size(), content);
            QCOMPARE(area->verticalScrollBar()->maximum(), 0);
            return;
        }
        if (content.width() <= available.width() && content.height() <= available.height())
            return; // too close to tell
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // Every control can be brought into view, the bottom row of buttons too.
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("closeButton"));
        area->ensureWidgetVisible(close);
        const QRect shown(close->mapTo(area->viewport(), QPoint()), close->size());
        QVERIFY(area->viewport()->rect().contains(shown));
    }

    // Guards the chart opened at 680,545 (720 x 420), its bottom off a 950-pixel screen.
    void theChartOpensInsideTheScreenAndChartsTheTopRowWhenNoneIsSelected()
    {
        makeStore({"IBM", "KO"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->move(dialog->screen()->availableGeometry().bottomRight() - QPoint(100, 100));
        dialog->list()->SetSelectedRow(-1);
        dialog->findChild<QPushButton*>(QStringLiteral("chartButton"))->click();
        const QList<DayChartWindow*> charts = ShownWindows<DayChartWindow>();
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts[0]->windowTitle(), dialog->list()->GetItemText(0, 0) + QStringLiteral(" today"));
        QVERIFY2(dialog->screen()->availableGeometry().contains(charts[0]->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(charts[0]->frameGeometry().x())
                                .arg(charts[0]->frameGeometry().y())
                                .arg(charts[0]->frameGeometry().width())
                                .arg(charts[0]->frameGeometry().height())));
        QVERIFY(m_seen->dialogs.messages().isEmpty());
        charts[0]->close();
    }

    void chartWithNoTickerSaysHowToGetOne()
    {
        makeStore({});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("chartButton"))->click();
        QCOMPARE(m_seen->dialogs.messages(),
                 QStringList{"There is no ticker to chart: add tickers to the profile ALERT in a main window."});
        QVERIFY(ShownWindows<DayChartWindow>().isEmpty());
    }

    // A notification offers its chart and an hour without notifications of its ticker, which the
    // alarm log tells; the hour is the injected clock's.
    void aNotificationOffersItsChartAndAnHoursSnooze()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        const std::string snoozed = ProgramDirectory() + "data/snoozed.txt";
        const std::shared_ptr<void> removed(nullptr, [snoozed](void*) { std::filesystem::remove(snoozed); });
        makeStore({"IBM"});
        auto now = std::make_shared<LocalDateTime>(SystemLocalTime());
        now->hour = 23; // an hour later is the next day
        now->minute = 30;
        AlertDlgContext clocked = context(m_service->hostAndPort());
        clocked.clock = [now] { return *now; };
        QCOMPARE(CAlertWin::InitInstance(std::move(clocked)), CAlertWin::Result::Opened);
        CAlertDlg* dialog = CAlertWin::OpenWindow();
        QVERIFY(QSignalSpy(dialog, &CAlertDlg::passEnded).wait(10000));
        QVERIFY(tick(dialog));
        // Raises the last-high alarm again: cleared, then set anew.
        const auto raise = [&] {
            clickRow(dialog, 0);
            dialog->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
            QVERIFY(tick(dialog));
            edit(dialog, "lastHighEdit")->setText(QStringLiteral("1"));
            dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
            QVERIFY(tick(dialog));
        };
        raise();
        QTRY_COMPARE(server.bodies.size(), 1);
        QCOMPARE(server.actions[0],
                 (QStringList{"default", "Show in Alerts", "chart", "Chart", "snooze", "Snooze 1 hour"}));

        server.invoke(1, QStringLiteral("chart"));
        QTRY_COMPARE(ShownWindows<DayChartWindow>().size(), 1);
        QCOMPARE(ShownWindows<DayChartWindow>()[0]->windowTitle(), QStringLiteral("IBM today"));
        ShownWindows<DayChartWindow>()[0]->close();

        AlarmLogWindow* log = dialog->OpenAlarmLog();
        const qsizetype started = log->text().count(QStringLiteral("\tIBM\tstarted\t"));
        server.invoke(1, QStringLiteral("snooze"));
        QTRY_VERIFY2(log->text().contains(QStringLiteral("23:30\tIBM\tsnoozed\tnone\tno notification until 00:30")),
                     qPrintable(log->text()));
        raise();
        QTest::qWait(200);
        QCOMPARE(server.bodies.size(), 1);
        // The alarm itself is logged as ever.
        QCOMPARE(log->text().count(QStringLiteral("\tIBM\tstarted\t")), started + 1);

        *now = AddMinutes(*now, NotificationSnooze::kMinutes);
        raise();
        QTRY_COMPARE(server.bodies.size(), 2);
    }

    // A server that shows no buttons is sent none but the click on the notification.
    void aServerWithoutActionsIsOfferedOnlyTheClick()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        server.capabilities = QStringList{QStringLiteral("body")};
        makeStore({"IBM"});
        setEntry("IBM", [](TickerEntry& entry) { entry.lastHigh = 1; });
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        QTRY_COMPARE(server.bodies.size(), 1);
        QCOMPARE(server.actions[0], (QStringList{"default", "Show in Alerts"}));
    }

    void closingDuringAStalledRefreshEndsItAtOnce()
    {
        makeStore({"IBM"});
        QuoteServiceProcess stalling({"--fault", "stall"});
        QVERIFY(stalling.start() != 0);
        CAlertDlg* dialog = open(stalling.hostAndPort());
        QVERIFY(dialog != nullptr);
        dialog->RefreshQuotes();
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        dialog->close();
        // The fetch is cancelled and the thread joined, well before the fetch's own time limits.
        QVERIFY2(clock.elapsed() < 5000, "closing waited for the stalled fetch");
        QCOMPARE(RunningWorkerCount(), 0);
        QVERIFY(m_seen->dialogs.messages().isEmpty());
    }

    // Guards "No quotes of IBM were recorded today" with Export off, as it is on every opening: the chart
    // shows the quotes the window received, to the second.
    void theChartShowsTheReceivedQuotesWithoutAJournal()
    {
        makeStore({"IBM"});
        const std::string dataDir = ProgramDirectory() + "data/";
        const std::string history = dataDir + ReceivedQuotesFileName(SystemLocalTime());
        const std::string journal = dataDir + JournalFileName("IBM", SystemLocalTime());
        std::filesystem::remove(history);
        std::filesystem::remove(journal);
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("exportOption"))->isChecked());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(tick(dialog));
        QVERIFY(tick(dialog));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QVERIFY(!std::filesystem::exists(journal));

        DayChartWindow* chart = dialog->OpenChart(QStringLiteral("IBM"));
        QVERIFY(chart != nullptr);
        QVERIFY(!chart->showsNote());
        QCOMPARE(chart->priceSeries()->count(), 2);
        for (const QPointF& point : chart->priceSeries()->points()) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(point.x()));
            QVERIFY2(at >= before && at <= after, qPrintable(at.toString(Qt::ISODate)));
        }
        int last = 0;
        while (std::string_view(kAlertColumns[std::size_t(last)].heading) != "Last")
            ++last;
        const QString shown = dialog->list()->GetItemText(0, last + 1);
        QCOMPARE(chart->priceSeries()->points().back().y(), ParsePrice(shown.toStdString()));
        // Quotes seconds apart are told apart on the time axis.
        QCOMPARE(chart->timeFormat(), QStringLiteral("HH:mm:ss"));
        // The next refresh reaches the open chart.
        QVERIFY(tick(dialog));
        QCOMPARE(chart->priceSeries()->count(), 3);
        // A history that is no regular file is said, not waited for.
        const std::shared_ptr<void> removed(nullptr, [history](void*) { std::filesystem::remove(history); });
        std::filesystem::remove(history);
        QCOMPARE(mkfifo(history.c_str(), 0600), 0);
        QCOMPARE(dialog->OpenChart(QStringLiteral("IBM")), chart);
        QVERIFY(chart->showsNote());
        const QString note = chart->findChild<QLabel*>(QStringLiteral("chartNote"))->text();
        QVERIFY2(note.startsWith(QStringLiteral("The day's quote history is not read: ")) &&
                     note.contains(QStringLiteral("it is not a regular file")),
                 qPrintable(note));
        chart->close();
    }

    // orvex-cli alerts --watch beside the window: the watcher notifies through notify-send and logs, the window
    // leaves both to it, so the change is one line and one notification. Once the watcher has ended the window
    // notifies and logs again.
    void aWindowBesideTheWatcherLeavesItTheLogAndTheNotifications()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
            QSKIP("no notify-send (libnotify-bin)");
        const std::string dataDir = ProgramDirectory() + "data";
        const std::string log = dataDir + "/alarms.log";
        const std::shared_ptr<void> removed(nullptr, [log](void*) { std::filesystem::remove(log); });
        std::filesystem::remove(log);
        makeStore({"IBM"});
        QCOMPARE(
            cli({QStringLiteral("set"), QStringLiteral("ALERT"), QStringLiteral("IBM"), QStringLiteral("lastHigh=1")}),
            0);
        const std::unique_ptr<WatcherRun> watcher = startWatcher();
        QVERIFY(watcher->process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(watcher->process.canReadLine(), 15000);
        QTRY_COMPARE(server.bodies.size(), 1);
        QVERIFY2(server.bodies[0].startsWith(QStringLiteral("IBM: last ")), qPrintable(server.bodies[0]));
        const auto logLines = [&log] {
            std::ifstream file(log);
            int lines = 0;
            for (std::string line; std::getline(file, line);)
                ++lines;
            return lines;
        };
        QCOMPARE(logLines(), 1);

        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_ALARM));
        QCOMPARE(logLines(), 1);

        QVERIFY(stopWatcher(*watcher));
        // The window's pass that clears the alarm and the one that raises it again are its own to log and notify.
        clickRow(dialog, 0);
        dialog->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        QVERIFY(tick(dialog));
        edit(dialog, "lastHighEdit")->setText(QStringLiteral("2"));
        dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();
        QVERIFY(tick(dialog));
        QTRY_VERIFY(!server.bodies.isEmpty() && server.bodies.back().endsWith(QStringLiteral("last-high alarm 2.00")));
        // The window's notifications reach the server in the order it sent them: none came while the watcher ran.
        QCOMPARE(server.bodies.size(), 2);
        // The first is notify-send's, with the snooze alone; the second the window's own.
        QCOMPARE(server.actions[0], (QStringList{"snooze", "Snooze 1 hour"}));
        QCOMPARE(server.actions[1].value(0), QStringLiteral("default"));
        QCOMPARE(logLines(), 3);
    }

    // A snooze made in the window's notification holds in a watcher started later, while the watcher's other
    // alarms are notified and every alarm is logged as ever.
    void aSnoozeMadeInTheWindowHoldsInTheWatcher()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
            QSKIP("no notify-send (libnotify-bin)");
        const std::string dataDir = ProgramDirectory() + "data";
        const std::string log = dataDir + "/alarms.log";
        const std::string snoozed = dataDir + "/snoozed.txt";
        const std::shared_ptr<void> removed(nullptr, [log, snoozed](void*) {
            std::filesystem::remove(log);
            std::filesystem::remove(snoozed);
        });
        std::filesystem::remove(log);
        std::filesystem::remove(snoozed);
        makeStore({"IBM", "MSFT"});
        QCOMPARE(
            cli({QStringLiteral("set"), QStringLiteral("ALERT"), QStringLiteral("IBM"), QStringLiteral("lastHigh=1")}),
            0);
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        QTRY_COMPARE(server.bodies.size(), 1);
        QVERIFY2(server.bodies[0].startsWith(QStringLiteral("IBM: ")), qPrintable(server.bodies[0]));
        AlarmLogWindow* logWindow = dialog->OpenAlarmLog();
        server.invoke(1, QStringLiteral("snooze"));
        QTRY_VERIFY2(logWindow->text().contains(QStringLiteral("\tIBM\tsnoozed\t")), qPrintable(logWindow->text()));

        QCOMPARE(
            cli({QStringLiteral("set"), QStringLiteral("ALERT"), QStringLiteral("MSFT"), QStringLiteral("lastHigh=1")}),
            0);
        const std::unique_ptr<WatcherRun> watcher = startWatcher({QStringLiteral("--interval"), QStringLiteral("1")});
        QVERIFY(watcher->process.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(server.bodies.size(), 2, 15000);
        QVERIFY2(server.bodies[1].startsWith(QStringLiteral("MSFT: ")), qPrintable(server.bodies[1]));
        // A further cycle later, the watcher's notify-sends of the first have long reached the server.
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += watcher->process.readAll()).count('\n') >= 2, 15000);
        QVERIFY(stopWatcher(*watcher));
        QCOMPARE(server.bodies.size(), 2);
        std::ifstream file(log);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        QVERIFY2(text.find("\tIBM\tstarted\t") != text.rfind("\tIBM\tstarted\t"), text.c_str());
    }

    // The watcher's notification offers the snooze too; chosen there, it holds in the window once the watcher
    // has ended, while the window's other alarms are notified.
    void aSnoozeMadeInTheWatchersNotificationHoldsInTheWindow()
    {
        FakeNotifications server;
        if (!server.registered())
            QSKIP("no session bus (the test command runs this under dbus-run-session)");
        if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
            QSKIP("no notify-send (libnotify-bin)");
        const std::string dataDir = ProgramDirectory() + "data";
        const std::string log = dataDir + "/alarms.log";
        const std::string snoozed = dataDir + "/snoozed.txt";
        const std::shared_ptr<void> removed(nullptr, [log, snoozed](void*) {
            std::filesystem::remove(log);
            std::filesystem::remove(snoozed);
        });
        std::filesystem::remove(log);
        std::filesystem::remove(snoozed);
        makeStore({"IBM", "MSFT"});
        QCOMPARE(
            cli({QStringLiteral("set"), QStringLiteral("ALERT"), QStringLiteral("IBM"), QStringLiteral("lastHigh=1")}),
            0);
        const std::unique_ptr<WatcherRun> watcher = startWatcher({QStringLiteral("--interval"), QStringLiteral("1")});
        QVERIFY(watcher->process.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(server.bodies.size(), 1, 15000);
        QVERIFY2(server.bodies[0].startsWith(QStringLiteral("IBM: ")), qPrintable(server.bodies[0]));
        server.invoke(1, QStringLiteral("snooze"));
        const auto logText = [&log] {
            std::ifstream file(log);
            return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        };
        QTRY_VERIFY_WITH_TIMEOUT(logText().find("\tIBM\tsnoozed\t") != std::string::npos, 15000);
        QVERIFY(stopWatcher(*watcher));

        QCOMPARE(
            cli({QStringLiteral("set"), QStringLiteral("ALERT"), QStringLiteral("MSFT"), QStringLiteral("lastHigh=1")}),
            0);
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->list()->GetItemImage(dialog->list()->FindItem(QStringLiteral("IBM"))), int(IMG_ALARM));
        // The window's notifications go in the list's order: IBM's would have come before MSFT's.
        QTRY_VERIFY(server.bodies.size() > 1);
        QVERIFY2(server.bodies.last().startsWith(QStringLiteral("MSFT: ")), qPrintable(server.bodies.last()));
        QCOMPARE(server.bodies.size(), 2);
    }

    // Guards a Log window that showed "0x200" for the alarm and cut its lines at the window's edge.
    void theLogWindowNamesTheAlarmsAndShowsWholeLines()
    {
        makeStore({"IBM"});
        const std::string log = ProgramDirectory() + "data/alarms.log";
        const std::shared_ptr<void> removed(nullptr, [log](void*) { std::filesystem::remove(log); });
        std::filesystem::create_directories(ProgramDirectory() + "data");
        const std::string description = "last 118.625 reached the last-high alarm 118.50; " + std::string(40, 'x') +
                                        " the end of a long description";
        {
            std::ofstream file(log, std::ios::binary | std::ios::trunc);
            file << "2026-12-22 10:45\tIBM\tstarted\t0x300\t" << description << "\r\n";
        }
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        AlarmLogWindow* logWindow = dialog->OpenAlarmLog();
        QVERIFY(QTest::qWaitForWindowExposed(logWindow));
        QCOMPARE(logWindow->text(), QStringLiteral("2026-12-22 10:45\tIBM\tstarted\tlast low, last high\t") +
                                        QString::fromStdString(description));
        logWindow->resize(360, 300);
        auto* text = logWindow->findChild<QPlainTextEdit*>(QStringLiteral("alarmLogText"));
        QTRY_VERIFY(text->viewport()->width() < 360);
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
        logWindow->close();
    }

    // Guards thumbs taken for the day's change: each row image says what it means when pointed at.
    void theRowImagesSayWhatTheyMean()
    {
        makeStore({"IBM"});
        CAlertDlg* dialog = open(m_service->hostAndPort());
        QVERIFY(dialog != nullptr);
        const auto tip = [dialog] { return dialog->list()->model()->index(0, 0).data(Qt::ToolTipRole).toString(); };
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_UNKNOWN));
        QVERIFY2(tip().startsWith(QStringLiteral("No quote: ")), qPrintable(tip()));

        QSignalSpy ended(dialog, &CAlertDlg::refreshEnded);
        dialog->RefreshQuotes();
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_PENDING));
        QVERIFY2(tip().startsWith(QStringLiteral("Waiting: ")), qPrintable(tip()));
        QVERIFY(ended.wait(20000));
        const int image = dialog->list()->GetItemImage(0);
        if (image == IMG_UP || image == IMG_DOWN)
            QVERIFY2(tip().contains(QStringLiteral("the direction of the last trade, not of the day's change")),
                     qPrintable(tip()));
        else
            QCOMPARE(image, int(IMG_UNKNOWN));

        setEntry("IBM", [](TickerEntry& entry) { entry.lastHigh = 1; });
        QVERIFY(tick(dialog));
        QCOMPARE(dialog->list()->GetItemImage(0), int(IMG_ALARM));
        QVERIFY2(tip().startsWith(QStringLiteral("Alarm: last high")), qPrintable(tip()));
    }
};

int main(int argc, char** argv)
{
    TestSandbox sandbox;
    QApplication app(argc, argv);
    SetProgramDirectory(sandbox.programDirectory().toStdString());
    AlertDlgTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    StopAllWorkers();
    return failures;
}

#include "AlertDlgTest.moc"
