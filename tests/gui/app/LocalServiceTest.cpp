// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own quote service: the real main window started with a fresh home runs the bundled
// orvex-quoted as its child, shows its quotes and says where they come from; a new source moves the next
// page there, a killed service comes back, and none is left when the program ends.
#include "AnswerStandIn.h"
#include "AppTestMain.h"
#include "ProfileTestKit.h"

#include "app/CMainFrame.h"
#include "app/COrvexView.h"
#include "app/CommandLine.h"
#include "app/MainStatusBar.h"
#include "commands/CommandIds.h"
#include "services/LocalQuoteService.h"
#include "services/ProviderKeys.h"
#include "services/ServicesDialog.h"
#include "settings/Settings.h"
#include "support/QuoteServiceProcess.h"

#include "browser/CWebBrowser.h"
#include "browser/PageTextView.h"
#include "net/FetchUrl.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/types.h>

namespace {

constexpr int kPageTimeoutMs = 30000;
constexpr char kKey[] = "k3yOfTheTestNeverOnACommandLine";

AppOptions OwnServiceOptions()
{
    AppOptions options;
    options.localQuoteService = true;
    options.quoteServiceProgram = QStringLiteral(ORVEX_QUOTED_PATH);
    options.fetchTickerList = false;
    return options;
}

QString PageText(CMainFrame* frame)
{
    CWebBrowser* older = frame->view()->host().GetBrowser();
    return older != nullptr ? older->view()->toPlainText() : QString();
}

QByteArray ReadProc(qint64 pid, const char* what)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(what)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the process still runs (a zombie no longer counts).
bool Alive(qint64 pid)
{
    const QByteArray status = ReadProc(pid, "status");
    return !status.isEmpty() && !status.contains("State:\tZ");
}

// The pids of the process's children.
QList<qint64> Children(qint64 pid)
{
    QList<qint64> children;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& word : file.readAll().split(' ')) {
            if (!word.trimmed().isEmpty())
                children.append(word.trimmed().toLongLong());
        }
    }
    return children;
}

void WriteJournal(const QString& directory)
{
    QFile file(QDir(directory).filePath(QStringLiteral("IBM122226.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"IBM\",,,173.21,+1.5,174.02,170.11,1400000,\"10:00\", \"12/22/26\"\r\n");
}

} // namespace

class LocalServiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppSession> m_session;

    // A fresh home; settings changes the empty settings before the start.
    CMainFrame* Start(const std::function<void(Settings&)>& settings = {}, AppOptions options = OwnServiceOptions())
    {
        m_session = std::make_unique<AppSession>();
        if (settings) {
            Settings store;
            settings(store);
        }
        ClearStore(m_session->app().store());
        WriteProfilesFile(m_session->home(), {"tech", "Basic", "tech=IBM+MSFT"});
        CMainFrame* frame = m_session->Start(options);
        if (frame != nullptr)
            frame->formatSelector()->setCurrentIndex(frame->formatSelector()->findText(QStringLiteral("Basic")));
        return frame;
    }

    LocalQuoteService* Service() const { return m_session->app().localQuoteService(); }

    // Asks for IBM's quote page as a user would and waits until it shows text containing what.
    bool QuoteShows(CMainFrame* frame, const QString& what)
    {
        SelectSymbols(frame, {"IBM"});
        if (!TriggerCommand(frame, ID_QUOTE))
            return false;
        for (int waited = 0; waited < kPageTimeoutMs && !PageText(frame).contains(what); waited += 50)
            QTest::qWait(50);
        return PageText(frame).contains(what);
    }

    QString SourceText(CMainFrame* frame) const { return frame->mainStatusBar()->quoteSourceText(); }

private slots:
    void initTestCase() { qputenv("ORVEX_BROWSER", "older"); }

    void cleanup()
    {
        m_session.reset();
        qunsetenv("ORVEX_FINNHUB_KEY");
    }

    void freshHomeShowsSimulatedQuotesOfItsOwnServiceAndSaysSo()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        LocalQuoteService* service = Service();
        QVERIFY(service != nullptr);
        QCOMPARE(service->state(), LocalQuoteService::State::Running);
        const QString host = service->hostAndPort();
        QVERIFY2(host.startsWith(QStringLiteral("127.0.0.1:")), qPrintable(host));
        QCOMPARE(QString::fromStdString(m_session->app().endpoints().yahooHost), host);
        QCOMPARE(QString::fromStdString(m_session->app().endpoints().makerHost), QStringLiteral("http://") + host);
        QCOMPARE(ReadProc(service->processId(), "cmdline").split('\0').mid(1, 4),
                 QList<QByteArray>({"--port", "0", "--source", "simulated"}));

        QCOMPARE(SourceText(frame), QStringLiteral("Simulated quotes"));
        auto* pane = frame->mainStatusBar()->findChild<QWidget*>(QStringLiteral("sourcePane"));
        QVERIFY(pane != nullptr && pane->isVisible());
        QCOMPARE(pane->accessibleName(), QStringLiteral("Simulated quotes"));

        QVERIFY(QuoteShows(frame, QStringLiteral("Prices are simulated.")));
        QVERIFY(PageText(frame).contains(QLatin1String("IBM")));
        QCOMPARE(frame->view()->host().locationUrl().port(), QUrl(QStringLiteral("http://") + host).port());
    }

    void newSourceMovesTheNextPageWithoutARestart()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        QVERIFY(QuoteShows(frame, QStringLiteral("Prices are simulated.")));
        const qint64 before = Service()->processId();

        QTemporaryDir journals;
        WriteJournal(journals.path());
        Settings settings;
        settings.setValue(Setting::QuoteSource, QStringLiteral("replay"));
        settings.setValue(Setting::ReplayDirectory, journals.path());
        m_session->app().applyQuoteSource(QuoteSourceFromSettings());

        QTRY_COMPARE_WITH_TIMEOUT(Service()->state(), LocalQuoteService::State::Running, 10000);
        QVERIFY(Service()->processId() != before);
        QVERIFY(!Alive(before));
        QCOMPARE(SourceText(frame), QStringLiteral("Replay: ") + journals.path());
        QCOMPARE(QString::fromStdString(m_session->app().endpoints().yahooHost), Service()->hostAndPort());
        // The recorded price, from the same window.
        QVERIFY(QuoteShows(frame, QStringLiteral("173.21")));
        QVERIFY(PageText(frame).contains(QStringLiteral("Replay of the journal")));

        // Back to the other hosts: no service, the settings' hosts.
        settings.setValue(Setting::QuoteSource, QStringLiteral("hosts"));
        settings.setValue(Setting::YahooHost, QStringLiteral("127.0.0.1:9"));
        const qint64 replay = Service()->processId();
        m_session->app().applyQuoteSource(QuoteSourceFromSettings());
        QCOMPARE(Service()->state(), LocalQuoteService::State::Off);
        QVERIFY(!Alive(replay));
        QCOMPARE(SourceText(frame), QStringLiteral("Other hosts"));
        QCOMPARE(m_session->app().endpoints().yahooHost, std::string("127.0.0.1:9"));
    }

    // As a user does it: File > Services, Replay a journal directory, OK.
    void sourceChosenInTheServicesDialogMovesTheNextPage()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        QVERIFY(QuoteShows(frame, QStringLiteral("Prices are simulated.")));
        QTemporaryDir journals;
        WriteJournal(journals.path());
        m_session->dialogs().Queue([&journals](QDialog& dialog) {
            auto* services = qobject_cast<ServicesDialog*>(&dialog);
            if (services == nullptr || !QTest::qWaitFor([services] { return services->keysRead(); }, 10000))
                return int(QDialog::Rejected);
            services->findChild<QRadioButton*>(QStringLiteral("sourceReplay"))->click();
            services->findChild<QLineEdit*>(QStringLiteral("replayDirectory"))->setText(journals.path());
            services->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            const bool accepted =
                QTest::qWaitFor([services] { return services->result() == QDialog::Accepted; }, 10000);
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
        QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
        QTRY_COMPARE_WITH_TIMEOUT(SourceText(frame), QStringLiteral("Replay: ") + journals.path(), 10000);
        QVERIFY(QuoteShows(frame, QStringLiteral("173.21")));
    }

    void killedServiceIsNoticedAndComesBack()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        const qint64 first = Service()->processId();
        const QString firstHost = Service()->hostAndPort();
        QVERIFY(first > 0);
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);

        QTRY_VERIFY_WITH_TIMEOUT(
            Service()->state() != LocalQuoteService::State::Running || Service()->processId() != first, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Service()->state(), LocalQuoteService::State::Running, 10000);
        QCOMPARE(Service()->restarts(), 1);
        QVERIFY(Service()->processId() != first);
        QVERIFY(Service()->hostAndPort() != firstHost);
        QCOMPARE(QString::fromStdString(m_session->app().endpoints().yahooHost), Service()->hostAndPort());
        QCOMPARE(SourceText(frame), QStringLiteral("Simulated quotes"));
        QVERIFY(QuoteShows(frame, QStringLiteral("Prices are simulated.")));
    }

    void serviceEndsWhenTheProgramEnds()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        const qint64 pid = Service()->processId();
        QVERIFY(Alive(pid));
        m_session.reset();
        QVERIFY(!Alive(pid));
    }

    // The real program: a clean end and a crash alike leave no service behind.
    void realProgramLeavesNoServiceBehind_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("terminated") << int(SIGTERM);
        QTest::newRow("killed") << int(SIGKILL);
    }

    void realProgramLeavesNoServiceBehind()
    {
        QFETCH(int, signal);
        QTemporaryDir run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), run.filePath(QStringLiteral("config")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORVEX_APP_PATH), {QStringLiteral("--home"), run.filePath(QStringLiteral("home"))});
        QVERIFY(program.waitForStarted());
        const auto service = [&program] {
            for (const qint64 pid : Children(program.processId())) {
                if (ReadProc(pid, "cmdline").contains("orvex-quoted"))
                    return pid;
            }
            return qint64(0);
        };
        QTRY_VERIFY_WITH_TIMEOUT(service() != 0, 20000);
        const qint64 child = service();

        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));
        QTRY_VERIFY_WITH_TIMEOUT(!Alive(child), 5000);
    }

    void caFileOfTheSettingsReachesTheService()
    {
        const QString caFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
        CMainFrame* frame = Start([&caFile](Settings& settings) { settings.setValue(Setting::CaFile, caFile); });
        QVERIFY(frame != nullptr);
        QCOMPARE(Service()->state(), LocalQuoteService::State::Running);
        const QList<QByteArray> words = ReadProc(Service()->processId(), "cmdline").split('\0');
        const qsizetype at = words.indexOf("--ca-file");
        QVERIFY2(at > 0 && at + 1 < words.size(), words.join(' ').constData());
        QCOMPARE(QString::fromLocal8Bit(words[at + 1]), caFile);
    }

    void hostsStartNoService()
    {
        CMainFrame* frame =
            Start([](Settings& settings) { settings.setValue(Setting::QuoteSource, QStringLiteral("hosts")); });
        QVERIFY(frame != nullptr);
        QCOMPARE(Service()->state(), LocalQuoteService::State::Off);
        QCOMPARE(Service()->processId(), 0);
        QCOMPARE(SourceText(frame), QStringLiteral("Other hosts"));
        QCOMPARE(m_session->app().endpoints().yahooHost, std::string(Setting::YahooHost.defaultValue));
    }

    // Other hosts are known to fail only by the windows' own requests.
    void failedQuotePageOfOtherHostsIsSaidUntilOneLoads()
    {
        QuoteServiceProcess live;
        QVERIFY2(live.start() != 0, live.error().c_str());
        QuoteServiceProcess gone;
        QVERIFY2(gone.start() != 0, gone.error().c_str());
        const QString goneHost = QString::fromStdString(gone.hostAndPort());
        gone.stop();
        const auto hostsAt = [](Settings& settings, const QString& host) {
            settings.setValue(Setting::QuoteSource, QStringLiteral("hosts"));
            settings.setValue(Setting::YahooHost, host);
            settings.setValue(Setting::DatekHost, QStringLiteral("http://") + host);
            settings.setValue(Setting::MakerHost, QStringLiteral("http://") + host);
        };
        CMainFrame* frame = Start([&](Settings& settings) { hostsAt(settings, goneHost); });
        QVERIFY(frame != nullptr);
        QCOMPARE(SourceText(frame), QStringLiteral("Other hosts"));
        SelectSymbols(frame, {"IBM"});
        QVERIFY(TriggerCommand(frame, ID_QUOTE));
        QTRY_VERIFY_WITH_TIMEOUT(SourceText(frame).startsWith(QStringLiteral("Other hosts, failing since ")),
                                 kPageTimeoutMs);

        Settings settings;
        hostsAt(settings, QString::fromStdString(live.hostAndPort()));
        m_session->app().applyQuoteSource(QuoteSourceFromSettings());
        QVERIFY(QuoteShows(frame, QStringLiteral("Prices are simulated.")));
        QTRY_COMPARE(SourceText(frame), QStringLiteral("Other hosts"));
    }

    // Regression: "failing since" of the pages of the old source stayed after switching, until a page loaded.
    void failureOfTheOldSourceClearsWhenTheSourceChanges()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(Service()->state(), LocalQuoteService::State::Running, 10000);
        m_session->app().noteQuoteFetch(false);
        QVERIFY2(SourceText(frame).startsWith(QStringLiteral("Simulated quotes, failing since ")),
                 qPrintable(SourceText(frame)));

        QTemporaryDir journals;
        WriteJournal(journals.path());
        Settings settings;
        settings.setValue(Setting::QuoteSource, QStringLiteral("replay"));
        settings.setValue(Setting::ReplayDirectory, journals.path());
        m_session->app().applyQuoteSource(QuoteSourceFromSettings());
        QTRY_COMPARE_WITH_TIMEOUT(Service()->state(), LocalQuoteService::State::Running, 10000);
        // No page has loaded since: the new source has not failed.
        QCOMPARE(SourceText(frame), QStringLiteral("Replay: ") + journals.path());
    }

    void hostsOnTheCommandLineMeanOtherHosts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ownService");
        QTest::newRow("none") << QStringList{} << true;
        QTest::newRow("home only") << QStringList{"--home", "/tmp/x"} << true;
        QTest::newRow("yahoo") << QStringList{"--yahoo-host", "127.0.0.1:1"} << false;
        QTest::newRow("datek") << QStringList{"--datek-host", "http://127.0.0.1:1"} << false;
        QTest::newRow("maker") << QStringList{"--maker-host=http://127.0.0.1:1"} << false;
        QTest::newRow("source of the run") << QStringList{"--quote-source", "Yahoo"} << true;
    }

    void hostsOnTheCommandLineMeanOtherHosts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ownService);
        const CommandLine line = ParseCommandLine(QStringList{"orvex"} + arguments);
        QVERIFY(line.error.isEmpty());
        QCOMPARE(MakeAppOptions(line, Settings()).localQuoteService, ownService);
    }

    // The run command's source is the program's own choice for the run; hosts and a source exclude each other.
    void quoteSourceOfTheCommandLineIsTheRunsSource()
    {
        QCOMPARE(MakeAppOptions(ParseCommandLine({"orvex", "--quote-source", " Finnhub "}), Settings()).quoteSource,
                 QStringLiteral("finnhub"));
        QCOMPARE(MakeAppOptions(ParseCommandLine({"orvex"}), Settings()).quoteSource, QString());
        QVERIFY(!ParseCommandLine({"orvex", "--quote-source", "yahoo", "--yahoo-host", "127.0.0.1:1"}).error.isEmpty());

        AppOptions options = OwnServiceOptions();
        options.quoteSource = QStringLiteral("yahoo");
        m_session = std::make_unique<AppSession>();
        CMainFrame* frame = m_session->Start(options);
        QVERIFY(frame != nullptr);
        QCOMPARE(Service()->choice().name, QStringLiteral("yahoo"));
        QCOMPARE(SourceText(frame).left(11), QStringLiteral("Live: Yahoo"));
        // The settings are the user's: a run's source does not change them.
        QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("simulated"));
    }

    // The program's own path: the key the Services dialog kept, read when the source starts.
    void keptKeyReachesTheProgramsServiceByItsEnvironmentOnly()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        bool written = false;
        m_session->app().providerKeys().write(QStringLiteral("finnhub"), QString::fromLatin1(kKey),
                                              [&written](const ProviderKeyResult&) { written = true; });
        QTRY_VERIFY_WITH_TIMEOUT(written, 20000);
        Settings().setValue(Setting::QuoteSource, QStringLiteral("finnhub"));
        m_session->app().applyQuoteSource(QuoteSourceFromSettings());
        QTRY_COMPARE_WITH_TIMEOUT(Service()->state(), LocalQuoteService::State::Running, 20000);
        QCOMPARE(SourceText(frame), QStringLiteral("Live: Finnhub"));
        const qint64 pid = Service()->processId();
        QVERIFY(!ReadProc(pid, "cmdline").contains(kKey));
        QVERIFY(ReadProc(pid, "environ").split('\0').contains(QByteArray("ORVEX_FINNHUB_KEY=") + kKey));
        Settings settings;
        QVERIFY(settings.sync());
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(kKey));
        m_session->app().providerKeys().write(QStringLiteral("finnhub"), QString(), [](const ProviderKeyResult&) {});
    }

    // The status bar says what the service says answered the last page: the providers of the list
    // that quoted a symbol, with how many each quoted for the first.
    void statusBarNamesTheProvidersThatAnsweredAsTheServiceSays()
    {
        AnswerStandIn finnhub;
        AnswerStandIn yahoo;
        // A free Finnhub key is refused a non-US symbol; Yahoo, asked then, quotes it.
        finnhub.set("IBM", FixtureAnswer("finnhub-no-access.json", 403));
        finnhub.set("MSFT", FixtureAnswer("finnhub-quote-aapl.json"));
        yahoo.set("IBM", FixtureAnswer("yahoo-chart.json"));
        yahoo.set("MSFT", FixtureAnswer("yahoo-chart.json"));
        AppOptions options = OwnServiceOptions();
        options.quoteServiceArguments =
            QStringList{QStringLiteral("--provider-url"), QString::fromStdString(finnhub.base() + "," + yahoo.base()),
                        QStringLiteral("--cache-seconds"), QStringLiteral("0")};
        CMainFrame* frame = Start({}, options);
        QVERIFY(frame != nullptr);
        bool written = false;
        m_session->app().providerKeys().write(QStringLiteral("finnhub"), QString::fromLatin1(kKey),
                                              [&written](const ProviderKeyResult&) { written = true; });
        QTRY_VERIFY_WITH_TIMEOUT(written, 20000);
        Settings settings;
        settings.setValue(Setting::QuoteSource, QStringLiteral("finnhub"));
        settings.setValue(Setting::QuoteFallback, QStringLiteral("yahoo"));
        m_session->app().applyQuoteSource(QuoteSourceFromSettings());
        QTRY_COMPARE_WITH_TIMEOUT(Service()->state(), LocalQuoteService::State::Running, 20000);
        // Before any page, the list as chosen.
        QCOMPARE(SourceText(frame), QStringLiteral("Live: Finnhub, then Yahoo"));

        SelectSymbols(frame, {"IBM", "MSFT"});
        QVERIFY(TriggerCommand(frame, ID_QUOTE));
        const QString footer = QStringLiteral("Live: Finnhub quote API; Yahoo Finance chart API for 1 symbol.");
        QTRY_VERIFY2_WITH_TIMEOUT(PageText(frame).contains(footer), qPrintable(PageText(frame)), kPageTimeoutMs);
        QVERIFY2(PageText(frame).contains(QStringLiteral("187.44")) &&
                     PageText(frame).contains(QStringLiteral("135.87")),
                 qPrintable(PageText(frame)));
        QTRY_COMPARE_WITH_TIMEOUT(SourceText(frame), QStringLiteral("Live: Finnhub; Yahoo for 1 symbol"), 10000);
        QCOMPARE(yahoo.count("MSFT"), 0);

        // Finnhub quotes both again: the status bar names it alone.
        finnhub.set("IBM", FixtureAnswer("finnhub-quote-aapl.json"));
        QVERIFY(TriggerCommand(frame, ID_QUOTE));
        QTRY_COMPARE_WITH_TIMEOUT(SourceText(frame), QStringLiteral("Live: Finnhub"), kPageTimeoutMs);
        m_session->app().providerKeys().write(QStringLiteral("finnhub"), QString(), [](const ProviderKeyResult&) {});
    }

    void keyReachesTheServiceByItsEnvironmentOnly()
    {
        QTemporaryDir place;
        LocalQuoteService::Options options;
        options.program = QStringLiteral(ORVEX_QUOTED_PATH);
        QString asked;
        LocalQuoteService service(
            [&asked](const QString& provider, std::function<void(const QString&, const QString&)> done) {
                asked = provider;
                done(QString::fromLatin1(kKey), QString());
            },
            options);
        QuoteSourceChoice finnhub;
        finnhub.name = QStringLiteral("finnhub");
        service.start(finnhub);
        QVERIFY(service.waitUntilRunning(10000));
        QCOMPARE(asked, QStringLiteral("finnhub"));
        QCOMPARE(service.statusText(), QStringLiteral("Live: Finnhub"));
        const qint64 pid = service.processId();
        QVERIFY(!ReadProc(pid, "cmdline").contains(kKey));
        QVERIFY(ReadProc(pid, "environ").split('\0').contains(QByteArray("ORVEX_FINNHUB_KEY=") + kKey));
        Settings settings;
        QVERIFY(settings.sync());
        QFile file(settings.fileName());
        if (file.open(QIODevice::ReadOnly))
            QVERIFY(!file.readAll().contains(kKey));
        service.stop();
        QVERIFY(!Alive(pid));
    }

    void proxyChoiceReachesTheServicesEnvironment_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArrayList>("present");
        QTest::addColumn<QByteArrayList>("absent");
        QTest::newRow("none") << "none"
                              << "" << QByteArrayList{"no_proxy=*"}
                              << QByteArrayList{"http_proxy=", "https_proxy=", "HTTPS_PROXY="};
        QTest::newRow("address") << "address"
                                 << "proxy.example:3128"
                                 << QByteArrayList{"https_proxy=http://proxy.example:3128",
                                                   "http_proxy=http://proxy.example:3128"}
                                 << QByteArrayList{"HTTPS_PROXY=http://elsewhere"};
        QTest::newRow("environment") << "environment"
                                     << "" << QByteArrayList{"HTTPS_PROXY=http://elsewhere"}
                                     << QByteArrayList{"no_proxy=*"};
    }

    void proxyChoiceReachesTheServicesEnvironment()
    {
        QFETCH(QString, mode);
        QFETCH(QString, address);
        QFETCH(QByteArrayList, present);
        QFETCH(QByteArrayList, absent);
        qputenv("HTTPS_PROXY", "http://elsewhere");
        Settings settings;
        settings.setValue(Setting::ProxyMode, mode);
        settings.setValue(Setting::ProxyAddress, address);
        LocalQuoteService::Options options;
        options.program = QStringLiteral(ORVEX_QUOTED_PATH);
        LocalQuoteService service({}, options);
        service.start(QuoteSourceChoice{});
        const bool running = service.waitUntilRunning(10000);
        const QByteArrayList environment = ReadProc(service.processId(), "environ").split('\0');
        qunsetenv("HTTPS_PROXY");
        settings.remove(Setting::ProxyMode);
        settings.remove(Setting::ProxyAddress);
        QVERIFY(running);
        for (const QByteArray& entry : present)
            QVERIFY2(environment.contains(entry), entry.constData());
        for (const QByteArray& entry : absent) {
            for (const QByteArray& variable : environment)
                QVERIFY2(!variable.startsWith(entry), variable.constData());
        }
    }

    void serviceThatCannotRunSaysWhy_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("says");
        QTest::newRow("no program") << "/nonexistent/orvex-quoted"
                                    << "simulated"
                                    << "Simulated quotes: The bundled quote service was not found";
        QTest::newRow("no key") << ORVEX_QUOTED_PATH << "finnhub"
                                << "Live: Finnhub: No key for Finnhub: none kept here";
        QTest::newRow("empty journal directory") << ORVEX_QUOTED_PATH << "replay"
                                                 << "The quote service cannot run: orvex-quoted: ";
        QTest::newRow("unknown source") << ORVEX_QUOTED_PATH << "nasdaq"
                                        << "Unknown quote source \"nasdaq\"";
    }

    void serviceThatCannotRunSaysWhy()
    {
        QFETCH(QString, program);
        QFETCH(QString, source);
        QFETCH(QString, says);
        QTemporaryDir empty;
        LocalQuoteService::Options options;
        options.program = program;
        LocalQuoteService service(
            [](const QString&, std::function<void(const QString&, const QString&)> done) {
                done(QString(), QStringLiteral("none kept here"));
            },
            options);
        QuoteSourceChoice choice;
        choice.name = source;
        choice.replayDirectory = empty.path();
        service.start(choice);
        QTRY_COMPARE_WITH_TIMEOUT(service.state(), LocalQuoteService::State::Failed, 10000);
        QVERIFY2(service.statusText().contains(says), qPrintable(service.statusText()));
        QCOMPARE(service.restarts(), 0);
    }

    // The service goes on with the last good quote when its provider fails; only its status tells.
    void failingProviderIsSaidWithItsTimeUntilItAnswers()
    {
        LocalQuoteService::Options options;
        options.program = QStringLiteral(ORVEX_QUOTED_PATH);
        // Nothing listens on the discard port: every request to the provider fails at once.
        options.extraArguments = QStringList{QStringLiteral("--provider-url"), QStringLiteral("http://127.0.0.1:9")};
        options.statusPollMs = 100;
        LocalQuoteService service({}, options);
        QuoteSourceChoice yahoo;
        yahoo.name = QStringLiteral("yahoo");
        service.start(yahoo);
        QVERIFY(service.waitUntilRunning(10000));
        QTest::qWait(300);
        QCOMPARE(service.statusText(), QStringLiteral("Live: Yahoo"));

        const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
        QTemporaryDir place;
        const QString answer = place.filePath(QStringLiteral("quotes.csv"));
        FetchUrl("http://" + service.hostAndPort().toStdString() + "/d/quotes.csv?s=IBM&f=sl1d1t1c1ohgv&e=.csv", "",
                 answer.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(service.failingSince().isValid(), 5000);
        QVERIFY(service.failingSince() >= before);
        const QString expected = QStringLiteral("Live: Yahoo, failing since %1")
                                     .arg(service.failingSince().toLocalTime().toString(QStringLiteral("HH:mm:ss")));
        QCOMPARE(service.statusText(), expected);
        QVERIFY(!service.problem().isEmpty());
    }

    void serviceThatKeepsDyingIsGivenUp()
    {
        LocalQuoteService::Options options;
        options.program = QStringLiteral("/bin/false");
        options.firstBackOffMs = 10;
        options.maxBackOffMs = 40;
        options.quickDeathLimit = 3;
        LocalQuoteService service({}, options);
        service.start(QuoteSourceChoice{});
        QTRY_COMPARE_WITH_TIMEOUT(service.state(), LocalQuoteService::State::Failed, 10000);
        QCOMPARE(service.restarts(), 3);
        QVERIFY2(service.statusText().contains(QStringLiteral("keeps ending, so it is not started again")),
                 qPrintable(service.statusText()));
    }

    void serviceThatNeverAnswersIsGivenUpAndSaidSo_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("hangs before its address") << QStringLiteral("hang");
        QTest::newRow("listens but never answers") << QStringLiteral("mute");
    }

    void serviceThatNeverAnswersIsGivenUpAndSaidSo()
    {
        // Guards against a silent child restarted for ever, or left running with the status bar saying nothing.
        QFETCH(QString, mode);
        LocalQuoteService::Options options;
        options.program = QStringLiteral(SILENT_SERVICE_PATH);
        options.extraArguments = {mode};
        options.firstBackOffMs = 10;
        options.maxBackOffMs = 40;
        options.quickDeathLimit = 2;
        // Each run outlasts a quick death, as the real start timeout outlasts the real quick run.
        options.quickRunMs = 50;
        options.startTimeoutMs = 400;
        options.statusPollMs = 100;
        options.statusTimeoutMs = 300;
        LocalQuoteService service({}, options);
        service.start(QuoteSourceChoice{});
        QTRY_COMPARE_WITH_TIMEOUT(service.state(), LocalQuoteService::State::Failed, 30000);
        QCOMPARE(service.restarts(), 2);
        QVERIFY2(service.statusText().contains(QStringLiteral("does not answer")), qPrintable(service.statusText()));
        QVERIFY2(service.statusText().contains(QStringLiteral("so it is not started again")),
                 qPrintable(service.statusText()));
        QCOMPARE(service.processId(), 0);
    }
};

int main(int argc, char** argv)
{
    return RunAppTests<LocalServiceTest>(argc, argv);
}

#include "LocalServiceTest.moc"
