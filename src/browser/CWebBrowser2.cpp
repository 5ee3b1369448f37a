// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/CWebBrowser2.h"

#include "browser/BrowserCommands.h"
#include "threads/WorkerThread.h"

#include <QPrinter>

#ifdef ORVEX_HAVE_WEBENGINE
#include "browser/BrowserAddress.h"
#include "browser/EngineModule.h"
#include "browser/ErrorPage.h"
#include "browser/OpenAddressDialog.h"
#include "browser/PageLoader.h"
#include "browser/WebEngineSetup.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>
#endif

namespace orvex::gui {

CWebBrowser2::CWebBrowser2(QWidget* parent) : BrowserControl(parent) {}

CWebBrowser2::~CWebBrowser2()
{
    // The engine paints a print job on a thread of its own that outlives the view; a printer
    // deleted under it would crash the program, so a job still running keeps its printer.
    if (m_printing)
        (void)m_printer.release();
    // The page display goes while the control it tells is whole.
    delete m_view;
}

QPrinter* CWebBrowser2::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

#ifdef ORVEX_HAVE_WEBENGINE

bool CWebBrowser2::EngineAvailable(QString* reason)
{
    QString process = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (process.isEmpty())
        process = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(process).isExecutable()) {
        if (reason)
            *reason = QStringLiteral("the browser engine's helper %1 is missing").arg(process);
        return false;
    }
    if (EngineModulePath(reason).isEmpty())
        return false;
    // Started as root with its sandbox on, the engine's helper refuses to run.
    const bool sandboxOff = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
    if (geteuid() == 0 && !sandboxOff) {
        if (reason)
            *reason = QStringLiteral("the browser engine cannot run as root with its sandbox on");
        return false;
    }
    return true;
}

namespace {

// The engine's network error numbers that a user meets, in the words the light browser uses.
QString LoadFailureReason(const EngineLoad& info)
{
    if (info.httpStatus)
        return QStringLiteral("HTTP %1").arg(info.errorCode);
    const int code = info.errorCode > 0 ? -info.errorCode : info.errorCode;
    switch (code) {
    case -102:
        return CWebBrowser2::tr("Connection refused");
    case -105:
    case -137:
        return CWebBrowser2::tr("Could not resolve host: %1").arg(info.url.host());
    case -7:
        return CWebBrowser2::tr("Operation timed out");
    case -118:
        return CWebBrowser2::tr("Operation timed out: no connection was made");
    case -100:
        return CWebBrowser2::tr("The server closed the connection");
    case -101:
        return CWebBrowser2::tr("The connection was reset");
    case -324:
        return CWebBrowser2::tr("The server sent an empty answer");
    case -106:
        return CWebBrowser2::tr("There is no network connection");
    case -109:
        return CWebBrowser2::tr("The address cannot be reached");
    case -6:
        return CWebBrowser2::tr("No such file or directory");
    case -10:
        return CWebBrowser2::tr("Access denied");
    case -300:
    case -301:
        return CWebBrowser2::tr("This is not an address that can be opened.");
    default:
        break;
    }
    const QString text = info.errorString;
    return text.isEmpty() ? CWebBrowser2::tr("Error %1").arg(info.errorCode) : text;
}

// The engine gives up a load it abandons (Stop, or another address asked for) with this number.
constexpr int kAbortedLoad = -3;

// A script of the program's local pages of frames: the addresses of the frames that did not load. The
// engine records every frame it read among the page's resources, and none it could not reach.
// How long after a page of frames has loaded its frames are checked.
constexpr int kFrameProbeDelayMs = 1000;

constexpr char kFrameAddressesScript[] =
    "(function(){var r=[];var f=document.querySelectorAll('frame,iframe');"
    "for(var i=0;i<f.length;i++){if(performance.getEntriesByName(f[i].src).length===0)r.push(f[i].src);}"
    "return r;})()";

// A script that shows html in every frame whose address is src.
QString ReplaceFrameScript(const QUrl& src, const QString& html)
{
    const QJsonArray arguments{src.toString(QUrl::FullyEncoded), html};
    const QString json = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    return QStringLiteral("(function(a){var f=document.querySelectorAll('frame,iframe');"
                          "for(var i=0;i<f.length;i++){if(f[i].src===a[0]){"
                          "f[i].src='data:text/html;charset=utf-8,'+encodeURIComponent(a[1]);}}})(%1)")
        .arg(json);
}

} // namespace

bool CWebBrowser2::Create(QWidget* parent, int id, EngineStart start)
{
    if (m_held || !EngineAvailable())
        return false;
    m_held = true;
    setParent(parent);
    setProperty("controlId", id);
    m_frameProbe = new PageLoader(this);
    connect(m_frameProbe, &PageLoader::pageLoaded, this, &CWebBrowser2::onFrameProbed);
    if (start == EngineStart::AtOnce) {
        StartEngine();
    } else {
        // Until the engine is up the control stands for its blank page, and takes the focus for it.
        setFocusPolicy(Qt::StrongFocus);
    }
    show();
    return true;
}

void CWebBrowser2::paintEvent(QPaintEvent* event)
{
    if (m_view != nullptr || !m_held) {
        BrowserControl::paintEvent(event);
        return;
    }
    // The blank page the engine would show, and the engine's start once the window is on the screen:
    // from the event loop, after this paint has been flushed.
    QPainter(this).fillRect(rect(), Qt::white);
    if (!m_engineScheduled) {
        m_engineScheduled = true;
        QTimer::singleShot(0, this, &CWebBrowser2::takeEngineStep);
    }
}

bool CWebBrowser2::takeEngineStep()
{
    if (m_view || !m_held)
        return false;
    // The engine's start is four calls that each take a while: its libraries, loaded on a thread of
    // their own (the step after comes when they are in), then on the window's thread the engine itself
    // with its default profile, the page, and the view that shows it.
    if (!m_display) {
        if (m_moduleLoad)
            return true;
        if (!EngineModuleLoadTried() && loadModuleAside())
            return true;
        if (!makeDisplay())
            return false;
    } else if (!m_profileReady) {
        // The engine reads what it gives screen readers as it starts.
        PrepareWebEngineAccessibility();
        m_display->startEngine();
        m_profileReady = true;
    } else if (!m_display->pageMade()) {
        m_display->makePage(this);
    } else {
        StartEngine();
        return false;
    }
    QTimer::singleShot(0, this, &CWebBrowser2::takeEngineStep);
    return true;
}

bool CWebBrowser2::loadModuleAside()
{
    m_moduleLoad = std::make_unique<WorkerThread>(QStringLiteral("engine-load"));
    QObject* worker = m_moduleLoad->start(std::make_unique<QObject>());
    // The control outlives the thread (its holder waits for it), and the call posted back goes with it.
    const bool posted = worker != nullptr && m_moduleLoad->post([this] {
        LoadEngineModule();
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_moduleLoad.reset();
                takeEngineStep();
            },
            Qt::QueuedConnection);
    });
    if (!posted)
        m_moduleLoad.reset();
    return posted;
}

bool CWebBrowser2::makeDisplay()
{
    if (m_display)
        return true;
    QString reason;
    const MakePageDisplay make = LoadEngineModule(&reason);
    if (make != nullptr)
        m_display.reset(make(this));
    if (!m_display) {
        // The control stays the blank page it stands for.
        qWarning("orvex: the browser engine cannot start: %s", qPrintable(reason));
        return false;
    }
    return true;
}

QWidget* CWebBrowser2::engineView()
{
    StartEngine();
    return m_view;
}

QWebEngineView* CWebBrowser2::view() const
{
    return m_view != nullptr ? m_display->view() : nullptr;
}

void CWebBrowser2::StartEngine()
{
    if (m_view || !m_held || !makeDisplay())
        return;
    PrepareWebEngineAccessibility();
    const bool hadFocus = hasFocus();
    m_view = m_display->makeView(this);
    m_profileReady = true;
    // The engine's page display comes as a child of the view, with a drawing window of its own.
    m_view->installEventFilter(this);
    m_view->setAccessibleName(tr("Web page"));
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    if (hadFocus)
        m_view->setFocus();
}

void CWebBrowser2::onLoadProgress(int percent)
{
    if (!m_errorPageLoading)
        emit loadProgress(percent);
}

void CWebBrowser2::onTitleChanged(const QString& title)
{
    emit titleChanged(title);
}

void CWebBrowser2::onUrlChanged(const QUrl& url)
{
    emit urlChanged(url);
}

void CWebBrowser2::onPrintFinished()
{
    m_printing = false;
    emit printFinished();
}

void CWebBrowser2::onRenderProcessEnded(bool normally)
{
    if (!normally && m_loading) {
        m_loading = false;
        emit loadFinished(false);
    }
}

bool CWebBrowser2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::ChildAdded)
        QTimer::singleShot(0, this, [] { UnlistEngineWindows(); });
    return BrowserControl::eventFilter(watched, event);
}

void CWebBrowser2::onLoadingChanged(const EngineLoad& info)
{
    // The program's own error page is no page of the user's: its load is not told.
    if (m_errorPageLoading) {
        if (info.status != EngineLoad::Status::Started)
            m_errorPageLoading = false;
        return;
    }
    switch (info.status) {
    case EngineLoad::Status::Started:
        m_loading = true;
        m_loadingUrl = info.url;
        ++m_loadRound;
        emit loadStarted();
        return;
    case EngineLoad::Status::Succeeded:
        m_loading = false;
        m_loadingUrl.clear();
        m_failedUrl.clear();
        emit loadFinished(true);
        probeFrames();
        return;
    case EngineLoad::Status::Stopped:
        m_loading = false;
        m_loadingUrl.clear();
        emit loadFinished(false);
        return;
    case EngineLoad::Status::Failed:
        break;
    }
    m_loading = false;
    m_loadingUrl.clear();
    const bool abandoned = !info.httpStatus && (info.errorCode == kAbortedLoad || info.errorCode == -kAbortedLoad);
    if (!abandoned) {
        const QUrl url = info.url;
        const QString reason = LoadFailureReason(info);
        // Not from within the engine's own report of the failure, and not over a load started since.
        QTimer::singleShot(0, this, [this, url, reason, round = m_loadRound] {
            if (round == m_loadRound && !m_loading)
                showErrorPage(url, reason);
        });
    }
    emit loadFinished(false);
}

void CWebBrowser2::showErrorPage(const QUrl& url, const QString& reason)
{
    if (!m_view)
        return;
    m_errorPageLoading = true;
    m_failedUrl = url;
    m_display->setHtml(ErrorPageHtml(url, reason), url.isValid() ? url : QUrl());
}

void CWebBrowser2::probeFrames()
{
    ++m_probeRound;
    m_probeQueue.clear();
    m_frameProbe->cancel();
    // Only the program's own pages of frames (the page of all formats): a web page's frames are
    // its site's business, and are not fetched a second time.
    if (!m_display->url().isLocalFile())
        return;
    const quint64 round = m_probeRound;
    // A moment after the page: the engine records a frame it read a little after the page itself
    // has loaded, and a frame not yet recorded would be read a second time.
    QTimer::singleShot(kFrameProbeDelayMs, this, [this, round] {
        if (round != m_probeRound || !m_view)
            return;
        runFrameProbe(round);
    });
}

void CWebBrowser2::runFrameProbe(quint64 round)
{
    m_display->runJavaScript(QString::fromLatin1(kFrameAddressesScript), [this, round](const QVariant& result) {
        if (round != m_probeRound)
            return;
        for (const QVariant& address : result.toList()) {
            const QUrl frame(address.toString());
            if (frame.scheme() == QLatin1String("http") || frame.scheme() == QLatin1String("https"))
                m_probeQueue.append(frame);
        }
        probeNextFrame();
    });
}

void CWebBrowser2::probeNextFrame()
{
    if (!m_probeQueue.isEmpty())
        m_frameProbe->loadPage(m_probeQueue.first(), {});
}

void CWebBrowser2::onFrameProbed(bool ok, const QByteArray&, const QString& error)
{
    if (m_probeQueue.isEmpty())
        return;
    const QUrl frame = m_probeQueue.takeFirst();
    // The engine showed nothing in a frame it could not read; the frame gets the program's page.
    if (!ok && m_view)
        m_display->runJavaScript(ReplaceFrameScript(frame, ErrorPageHtml(frame, error)), {});
    probeNextFrame();
}

void CWebBrowser2::Navigate(const QString& address)
{
    if (!m_held || address.trimmed().isEmpty())
        return;
    if (engineView() == nullptr)
        return;
    ++m_probeRound;
    m_probeQueue.clear();
    m_frameProbe->cancel();
    m_errorPageLoading = false;
    const QUrl url = AddressToUrl(address);
    if (!url.isValid()) {
        emit loadStarted();
        showErrorPage(QUrl(address.trimmed(), QUrl::TolerantMode), tr("This is not an address that can be opened."));
        emit loadFinished(false);
        return;
    }
    m_display->load(url);
}

bool CWebBrowser2::GoBack()
{
    if (!m_view || !m_display->canGoBack())
        return false;
    m_display->back();
    return true;
}

bool CWebBrowser2::GoForward()
{
    if (!m_view || !m_display->canGoForward())
        return false;
    m_display->forward();
    return true;
}

void CWebBrowser2::Stop()
{
    if (m_view)
        m_display->stop();
}

void CWebBrowser2::Refresh()
{
    if (!m_view)
        return;
    // The program's error page stands for an address that failed: that address is tried again.
    if (!m_failedUrl.isEmpty()) {
        Navigate(m_failedUrl.toString());
        return;
    }
    m_display->reload();
}

QUrl CWebBrowser2::LocationURL() const
{
    return m_view ? m_display->url() : QUrl();
}

QString CWebBrowser2::LocationName() const
{
    return m_view ? m_display->title() : QString();
}

bool CWebBrowser2::Busy() const
{
    return m_loading;
}

QUrl CWebBrowser2::LoadingURL() const
{
    return m_loading ? m_loadingUrl : QUrl();
}

bool CWebBrowser2::pageAction(PageDisplay::EditAction action)
{
    // The engine's edit commands act only on the focused page.
    if (!m_held || engineView() == nullptr)
        return false;
    m_view->setFocus();
    m_display->trigger(action);
    return true;
}

bool CWebBrowser2::cut()
{
    return pageAction(PageDisplay::EditAction::Cut);
}

bool CWebBrowser2::copy()
{
    return pageAction(PageDisplay::EditAction::Copy);
}

bool CWebBrowser2::paste()
{
    return pageAction(PageDisplay::EditAction::Paste);
}

bool CWebBrowser2::openPrompt()
{
    if (!m_held)
        return false;
    OpenAddressDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.address().trimmed().isEmpty())
        return false;
    Navigate(dialog.address());
    return true;
}

bool CWebBrowser2::print(bool promptUser)
{
    // The engine prints in the background; the printer must stay as it is until it is done.
    if (!m_held || m_printing || engineView() == nullptr)
        return false;
    if (promptUser) {
        QPrintDialog dialog(printer(), this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    m_printing = true;
    m_display->print(printer());
    return true;
}

bool CWebBrowser2::printPreview()
{
    if (!m_held || m_printing || engineView() == nullptr)
        return false;
    QPrintPreviewDialog preview(printer(), this);
    // The preview wants its pages painted before paintRequested returns; the engine paints
    // in the background, so wait here for it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QEventLoop wait;
        connect(this, &CWebBrowser2::printFinished, &wait, &QEventLoop::quit);
        m_printing = true;
        m_display->print(printer);
        wait.exec();
    });
    preview.exec();
    return true;
}

#else // built without the browser engine: the wrapper never holds a control

bool CWebBrowser2::EngineAvailable(QString* reason)
{
    if (reason)
        *reason = QStringLiteral("the program was built without the browser engine");
    return false;
}

bool CWebBrowser2::eventFilter(QObject* watched, QEvent* event)
{
    return BrowserControl::eventFilter(watched, event);
}

bool CWebBrowser2::Create(QWidget*, int, EngineStart)
{
    return false;
}
void CWebBrowser2::onLoadingChanged(const EngineLoad&) {}
void CWebBrowser2::onLoadProgress(int) {}
void CWebBrowser2::onTitleChanged(const QString&) {}
void CWebBrowser2::onUrlChanged(const QUrl&) {}
void CWebBrowser2::onPrintFinished() {}
void CWebBrowser2::onRenderProcessEnded(bool) {}
void CWebBrowser2::StartEngine() {}
QWidget* CWebBrowser2::engineView()
{
    return nullptr;
}
QWebEngineView* CWebBrowser2::view() const
{
    return nullptr;
}
void CWebBrowser2::paintEvent(QPaintEvent* event)
{
    BrowserControl::paintEvent(event);
}
void CWebBrowser2::Navigate(const QString&) {}
bool CWebBrowser2::GoBack()
{
    return false;
}
bool CWebBrowser2::GoForward()
{
    return false;
}
void CWebBrowser2::Stop() {}
void CWebBrowser2::Refresh() {}
QUrl CWebBrowser2::LocationURL() const
{
    return {};
}
QString CWebBrowser2::LocationName() const
{
    return {};
}
bool CWebBrowser2::Busy() const
{
    return false;
}
QUrl CWebBrowser2::LoadingURL() const
{
    return {};
}
bool CWebBrowser2::openPrompt()
{
    return false;
}
bool CWebBrowser2::print(bool)
{
    return false;
}
bool CWebBrowser2::printPreview()
{
    return false;
}
bool CWebBrowser2::cut()
{
    return false;
}
bool CWebBrowser2::copy()
{
    return false;
}
bool CWebBrowser2::paste()
{
    return false;
}

#endif

bool CWebBrowser2::ExecWB(int commandId, int option)
{
    switch (commandId) {
    case OLECMDID_OPEN:
        return openPrompt();
    case OLECMDID_PRINT:
        return print(option == OLECMDEXECOPT_PROMPTUSER);
    case OLECMDID_PRINTPREVIEW:
        return printPreview();
    case OLECMDID_CUT:
        return cut();
    case OLECMDID_COPY:
        return copy();
    case OLECMDID_PASTE:
        return paste();
    default:
        return false;
    }
}

} // namespace orvex::gui
