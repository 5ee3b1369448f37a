#include "browser/CWebBrowser2.h"

#include "browser/BrowserCommands.h"

#include <QPrinter>

#ifdef ORVEX_HAVE_WEBENGINE
#include "browser/BrowserAddress.h"
#include "browser/OpenAddressDialog.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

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

bool CWebBrowser2::Create(QWidget* parent, int id)
{
    if (m_view || !EngineAvailable())
        return false;
    setParent(parent);
    setProperty("controlId", id);
    m_view = new QWebEngineView(this);
    m_view->setAccessibleName(tr("Web page"));
    // The program's own local pages (the realtime quote form) post to web servers.
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QWebEngineView::loadStarted, this, [this] {
        m_loading = true;
        emit loadStarted();
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        emit loadFinished(ok);
    });
    connect(m_view, &QWebEngineView::titleChanged, this, &BrowserControl::titleChanged);
    connect(m_view, &QWebEngineView::urlChanged, this, &BrowserControl::urlChanged);
    connect(m_view, &QWebEngineView::printFinished, this, [this] { m_printing = false; });
    connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus && m_loading) {
                    m_loading = false;
                    emit loadFinished(false);
                }
            });
    show();
    return true;
}

void CWebBrowser2::Navigate(const QString& address)
{
    if (m_view)
        m_view->load(AddressToUrl(address));
}

bool CWebBrowser2::GoBack()
{
    if (!m_view || !m_view->history()->canGoBack())
        return false;
    m_view->back();
    return true;
}

bool CWebBrowser2::GoForward()
{
    if (!m_view || !m_view->history()->canGoForward())
        return false;
    m_view->forward();
    return true;
}

void CWebBrowser2::Stop()
{
    if (m_view)
        m_view->stop();
}

void CWebBrowser2::Refresh()
{
    if (m_view)
        m_view->reload();
}

QUrl CWebBrowser2::LocationURL() const
{
    return m_view ? m_view->url() : QUrl();
}

QString CWebBrowser2::LocationName() const
{
    return m_view ? m_view->title() : QString();
}

bool CWebBrowser2::Busy() const
{
    return m_loading;
}

bool CWebBrowser2::pageAction(int action)
{
    // The engine's edit commands act only on the focused page.
    if (!m_view)
        return false;
    m_view->setFocus();
    m_view->triggerPageAction(static_cast<QWebEnginePage::WebAction>(action));
    return true;
}

bool CWebBrowser2::cut()
{
    return pageAction(QWebEnginePage::Cut);
}

bool CWebBrowser2::copy()
{
    return pageAction(QWebEnginePage::Copy);
}

bool CWebBrowser2::paste()
{
    return pageAction(QWebEnginePage::Paste);
}

bool CWebBrowser2::openPrompt()
{
    if (!m_view)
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
    if (!m_view || m_printing)
        return false;
    if (promptUser) {
        QPrintDialog dialog(printer(), this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    m_printing = true;
    m_view->print(printer());
    return true;
}

bool CWebBrowser2::printPreview()
{
    if (!m_view || m_printing)
        return false;
    QPrintPreviewDialog preview(printer(), this);
    // The preview wants its pages painted before paintRequested returns; the engine paints
    // in the background, so wait here for it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QEventLoop wait;
        connect(m_view, &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
        m_printing = true;
        m_view->print(printer);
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

bool CWebBrowser2::Create(QWidget*, int)
{
    return false;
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
