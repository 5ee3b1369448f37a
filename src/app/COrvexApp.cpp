// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/COrvexApp.h"

#include "alertwindow/CAlertWin.h"

#include "app/AboutDialog.h"
#include "app/AfterFirstPaint.h"
#include "app/AppIcon.h"
#include "app/CMainFrame.h"
#include "app/COrvexDoc.h"
#include "app/COrvexView.h"
#include "app/MainStatusBar.h"
#include "app/ProgramFiles.h"
#include "app/RecentFileList.h"
#include "app/ServiceAddresses.h"
#include "commands/CommandIds.h"
#include "dialogs/MessageBox.h"
#include "profilebar/ProfileBarController.h"
#include "profilebar/SymbolCompletion.h"
#include "services/LocalQuoteService.h"
#include "services/NetworkProxy.h"
#include "services/ServicesDialog.h"
#include "settings/Settings.h"

#include "OrvexVersion.h"
#include "files/ProgramDirectory.h"
#include "threads/WorkerRegistry.h"
#include "tools/CDailyTipDialog.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>

#include <curl/curl.h>

namespace orvex::gui {

COrvexApp::COrvexApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    setApplicationName(QString::fromLatin1(kSettingsApplication));
    setApplicationVersion(QString::fromLatin1(kVersion));
    // The desktop entry's name: the window's application id on Wayland, so the shell shows our icon.
    setDesktopFileName(QStringLiteral("org.orvex.Corvane"));
    setWindowIcon(ProgramIcon());
    // The first main window decides when the program ends, not the last one.
    setQuitOnLastWindowClosed(false);
    // Edits save on the saver's worker; one that fails is told when the worker reports back.
    m_saver.Start();
    connect(&m_saver, &ProfileSaver::saveFailed, this,
            [this](const QString& problem) { Message(activeWindow(), problem); });
    // Another program holds profiles.dat's lock: the windows go on, and say why the change is not saved yet.
    connect(&m_saver, &ProfileSaver::saveWaiting, this, [this](const QString& problem) {
        for (CMainFrame* frame : std::as_const(m_frames)) {
            if (MainStatusBar* bar = frame->mainStatusBar())
                bar->ShowLasting(problem);
        }
    });
    connect(&m_saver, &ProfileSaver::saveWaitEnded, this, [this] {
        for (CMainFrame* frame : std::as_const(m_frames)) {
            if (MainStatusBar* bar = frame->mainStatusBar())
                bar->ClearLasting();
        }
    });
    connect(&m_saver, &ProfileSaver::storeReloaded, this, [this] {
        for (CMainFrame* frame : std::as_const(m_frames))
            frame->profiles().ShowStoreAgain();
    });
    // A logout or kill closes the windows as the user would, so placement, bars and profiles are saved.
    connect(&m_terminationSignals, &TerminationSignals::terminationRequested, this, [this] {
        m_terminated = true;
        CloseAllFrames(nullptr);
    });
    // Once the event loop has ended no timer fires again; the workers' own timers stop as their holders
    // stop. Every fetch is cancelled and every worker thread waited for, so none outlives the application.
    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        StopAllWorkers();
        // The program ends with the last save written.
        m_saver.Finish();
        // The bundled service ends with the program, not after it.
        if (m_quoteService != nullptr)
            m_quoteService->stop();
    });
}

COrvexApp::~COrvexApp()
{
    endSession(false);
}

int COrvexApp::EndSession()
{
    return endSession(!m_terminated);
}

int COrvexApp::endSession(bool tellUser)
{
    const QList<CMainFrame*> open = m_frames;
    for (CMainFrame* frame : open)
        delete frame;
    // Workers started after the event loop ended, by a window as it went.
    StopAllWorkers();
    const ProfileSaver::Outcome outcome = m_saver.Finish();
    if (outcome.problem.isEmpty() || m_sessionEnded)
        return outcome.problem.isEmpty() ? 0 : 1;
    m_sessionEnded = true;
    const bool kept = !outcome.recoveryPath.isEmpty();
    std::fprintf(stderr, "orvex: the profiles were not saved: %s\norvex: %s\n",
                 outcome.problem.toLocal8Bit().constData(),
                 (kept ? QStringLiteral("they are kept in %1").arg(outcome.recoveryPath)
                       : QStringLiteral("no copy of them could be kept: %1").arg(outcome.recoveryProblem))
                     .toLocal8Bit()
                     .constData());
    if (tellUser) {
        Message(nullptr,
                QStringLiteral("The profiles could not be saved: %1\n\n%2")
                    .arg(outcome.problem,
                         kept ? QStringLiteral("They are kept in %1.").arg(outcome.recoveryPath)
                              : QStringLiteral("No copy of them could be kept: %1.").arg(outcome.recoveryProblem)));
    }
    return 1;
}

COrvexApp* COrvexApp::instance()
{
    return qobject_cast<COrvexApp*>(QCoreApplication::instance());
}

bool COrvexApp::InitInstance(AppOptions options)
{
    m_options = std::move(options);
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Message(nullptr, QStringLiteral("Windows sockets initialization failed."));
        return false;
    }
    // The web engine's own loads take the proxy of the program's fetches.
    ApplyProxySettings(Settings());
    // Without its directory the program would read and write profiles.dat wherever it was started.
    const QString directory = QString::fromStdString(ProgramDirectory());
    if (directory.isEmpty()) {
        Message(nullptr, QStringLiteral("Cannot find or make the program directory, where Corvane keeps "
                                        "profiles.dat and its pages. Choose one with --home DIR or ORVEX_HOME."));
        return false;
    }
    InstallProgramFiles(directory);
    if (m_options.localQuoteService) {
        startQuoteService();
    } else {
        // The hosts of the command line are the run's: no service of an earlier start-up (the tests) stays.
        delete m_quoteService;
        m_quoteService = nullptr;
    }

    CMainFrame* first = OpenDocumentWindow(m_options.documentPath, true);
    if (first == nullptr)
        return false;
    // Over the window once it is up and painted (the tip's dialog would otherwise hold up the
    // window's first paint), from the event loop, so that a request to end the program also ends the
    // tip's own loop.
    RunAfterFirstPaint(*first, [this, first] { OfferTipAtStart(first, dialogs()); });
    return true;
}

CMainFrame* COrvexApp::OpenDocumentWindow(const QString& path, bool maximized)
{
    auto* document = new COrvexDoc(dialogs());
    if (!path.isEmpty())
        document->setPathName(QFileInfo(path).absoluteFilePath());
    auto* frame = new CMainFrame(*this, document);
    m_frames.append(frame);
    if (m_mainFrame == nullptr)
        m_mainFrame = frame;
    if (MainStatusBar* bar = frame->mainStatusBar())
        bar->ShowQuoteSource(quoteSourceStatus());
    frame->InitialUpdateAndShow(maximized);
    watchQuotePages(frame);
    return frame;
}

void COrvexApp::watchQuotePages(CMainFrame* frame)
{
    BrowserHost& host = frame->view()->host();
    // The address is known while the page loads; after a failure the view may show a page of its own.
    auto loading = std::make_shared<QUrl>();
    connect(&host, &BrowserHost::loadProgress, frame, [&host, loading] {
        if (const QUrl url = host.loadingUrl(); !url.isEmpty())
            *loading = url;
    });
    connect(&host, &BrowserHost::loadFinished, frame, [this, &host, loading](bool ok) {
        const QUrl url = loading->isEmpty() ? host.locationUrl() : *loading;
        loading->clear();
        if (!host.busy() && IsQuoteServiceUrl(m_options.endpoints, url.toString().toStdString()))
            noteQuoteFetch(ok);
    });
}

void COrvexApp::setEndpoints(const ServiceEndpoints& endpoints)
{
    m_options.endpoints = endpoints;
    // The completion's ticker list comes from the maker's site, which may have moved with the service.
    SymbolCompletion::For(this, m_options.endpoints, m_options.fetchTickerList);
}

void COrvexApp::startQuoteService()
{
    LocalQuoteService::Options serviceOptions;
    serviceOptions.program = m_options.quoteServiceProgram;
    serviceOptions.extraArguments = m_options.quoteServiceArguments;
    // A start-up after an earlier one of this process (the tests) begins with a service of its own.
    delete m_quoteService;
    // A provider's key comes from the keyring (or this run's memory) and goes to the child's environment.
    const auto readKey = [this](const QString& provider,
                                std::function<void(const QString& key, const QString& error)> done) {
        m_providerKeys.read(
            provider, [done = std::move(done)](const ProviderKeyResult& result) { done(result.key, result.error); });
    };
    m_quoteService = new LocalQuoteService(readKey, serviceOptions, this);
    connect(m_quoteService, &LocalQuoteService::listening, this, [this](const QString& hostAndPort) {
        setEndpoints(EndpointsAtLocalService(Settings(), hostAndPort.toStdString()));
    });
    connect(m_quoteService, &LocalQuoteService::statusChanged, this, &COrvexApp::showQuoteSourceStatus);
    // The program is ending: the service goes first, so none is left behind however the loop ends.
    connect(this, &COrvexApp::quitRequested, m_quoteService, &LocalQuoteService::stop);
    applyQuoteSource(runQuoteSource());
    // The first window's first requests find the service listening; a slow start goes on from the loop.
    m_quoteService->waitUntilRunning(5000);
}

QuoteSourceChoice COrvexApp::runQuoteSource() const
{
    QuoteSourceChoice choice = QuoteSourceFromSettings();
    if (!m_options.quoteSource.isEmpty())
        choice.name = m_options.quoteSource;
    return choice;
}

void COrvexApp::applyQuoteSource(const QuoteSourceChoice& choice)
{
    if (m_quoteService == nullptr)
        return;
    // A failure of the pages belongs to the source they came from, not to the one chosen now.
    m_fetchFailingSince = QDateTime();
    m_quoteService->start(choice);
    showQuoteSourceStatus();
    // The other hosts are taken at once; a source of the service moves the endpoints when it listens.
    if (!choice.servedLocally())
        setEndpoints(EndpointsAtHosts(Settings(), choice.quoteHost.toStdString(), choice.realtimeHost.toStdString(),
                                      choice.makerHost.toStdString()));
}

QString COrvexApp::quoteSourceStatus() const
{
    if (m_quoteService == nullptr || m_quoteService->state() == LocalQuoteService::State::Off ||
        (m_quoteService->state() == LocalQuoteService::State::Running && !m_quoteService->failingSince().isValid())) {
        const QString source = m_quoteService != nullptr ? m_quoteService->statusText() : QStringLiteral("Other hosts");
        if (!m_fetchFailingSince.isValid())
            return source;
        return QStringLiteral("%1, failing since %2")
            .arg(source, m_fetchFailingSince.toString(QStringLiteral("HH:mm:ss")));
    }
    // A service that is down or whose provider fails says so itself.
    return m_quoteService->statusText();
}

void COrvexApp::noteQuoteFetch(bool ok)
{
    // Which of a list of providers answered is the service's to say, now that it has answered.
    if (ok && m_quoteService != nullptr && m_quoteService->choice().liveProviders().size() > 1)
        m_quoteService->pollStatus();
    if (ok == !m_fetchFailingSince.isValid())
        return;
    m_fetchFailingSince = ok ? QDateTime() : QDateTime::currentDateTime();
    showQuoteSourceStatus();
}

void COrvexApp::showQuoteSourceStatus()
{
    const QString text = quoteSourceStatus();
    for (CMainFrame* frame : std::as_const(m_frames)) {
        if (MainStatusBar* bar = frame->mainStatusBar())
            bar->ShowQuoteSource(text);
    }
}

void COrvexApp::CloseAllFrames(CMainFrame* except, QuitMode mode)
{
    const QList<CMainFrame*> open = m_frames;
    for (CMainFrame* frame : open) {
        if (frame != except)
            frame->close();
    }
    CAlertDlg* alerts = CAlertWin::OpenWindow();
    if (mode == QuitMode::UnlessAlertsInTray && alerts != nullptr && alerts->keepsProgramRunning()) {
        // The Alerts window goes on in the tray; the program ends with it unless a main window is open again.
        connect(alerts, &CAlertDlg::closing, this, [this, except] {
            if (m_frames.isEmpty() || (m_frames.size() == 1 && m_frames.front() == except)) {
                emit quitRequested();
                quit();
            }
        });
        return;
    }
    emit quitRequested();
    quit();
}

void COrvexApp::ExitNow()
{
    emit quitRequested();
    quit();
}

void COrvexApp::FrameDestroyed(CMainFrame* frame)
{
    m_frames.removeAll(frame);
    if (m_mainFrame == frame)
        m_mainFrame = nullptr;
}

void COrvexApp::setDialogRunner(DialogRunner runner)
{
    m_dialogs = std::move(runner);
}

int COrvexApp::RunDialog(QDialog& dialog)
{
    return m_dialogs.Run(dialog);
}

void COrvexApp::Message(QWidget* parent, const QString& text)
{
    ShowMessage(dialogs(), parent, text);
}

DialogRunner COrvexApp::dialogs()
{
    return DialogRunner([this](QDialog& dialog) { return RunDialog(dialog); });
}

const DispatchTable<COrvexApp>& COrvexApp::Commands()
{
    static constexpr CommandHandler<COrvexApp> kRows[] = {
        {ID_FILE_NEW_WINDOW, &COrvexApp::OnNewWindow},
        {ID_APP_ABOUT, &COrvexApp::OnAbout},
        {ID_HELP_TIP_OF_THE_DAY, &COrvexApp::OnTipOfTheDay},
        {ID_FILE_PRINT_SETUP, &COrvexApp::OnPrintSetup},
        {ID_FILE_SERVICES, &COrvexApp::OnServices},
        {ID_FILE_MRU_FILE1, &COrvexApp::OnRecentFile, &COrvexApp::HasRecentFile},
        {ID_FILE_MRU_FILE2, &COrvexApp::OnRecentFile, &COrvexApp::HasRecentFile},
        {ID_FILE_MRU_FILE3, &COrvexApp::OnRecentFile, &COrvexApp::HasRecentFile},
        {ID_FILE_MRU_FILE4, &COrvexApp::OnRecentFile, &COrvexApp::HasRecentFile},
    };
    static constexpr DispatchTable<COrvexApp> kTable{kRows};
    return kTable;
}

bool COrvexApp::HandlesCommand(int id) const
{
    return Commands().Handles(*this, id);
}

void COrvexApp::OnCommand(int id, QWidget& window)
{
    Commands().Run(*this, id, window);
}

void COrvexApp::OnNewWindow(QWidget& window)
{
    if (OpenDocumentWindow(QString()) == nullptr)
        Message(&window, QStringLiteral("Failed to create empty document."));
}

void COrvexApp::OnAbout(QWidget& window)
{
    AboutDialog about(&window);
    RunDialog(about);
}

void COrvexApp::OnTipOfTheDay(QWidget& window)
{
    ShowTipOfTheDay(&window, dialogs());
}

bool COrvexApp::HasRecentFile(int id) const
{
    return id - ID_FILE_MRU_FILE1 < RecentFileList::Paths().size();
}

void COrvexApp::OnRecentFile(int id)
{
    openRecentFile(id - ID_FILE_MRU_FILE1);
}

void COrvexApp::openRecentFile(int index)
{
    const QStringList paths = RecentFileList::Paths();
    if (index < paths.size())
        OpenDocumentWindow(paths[index]);
}

void COrvexApp::OnPrintSetup(QWidget& window)
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(m_printer.get(), &window);
    dialog.setObjectName(QStringLiteral("printSetupDialog"));
    RunDialog(dialog);
}

void COrvexApp::OnServices(QWidget& window)
{
    ServicesDialog dialog(m_providerKeys, dialogs(), &window);
    if (!m_options.localQuoteService)
        dialog.showHostsInUse(QString::fromStdString(m_options.endpoints.yahooHost));
    else if (m_quoteService != nullptr)
        dialog.showSourceInUse(m_quoteService->choice());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    ApplyProxySettings(Settings());
    applyQuoteSource(dialog.chosenSource());
}

} // namespace orvex::gui
