// The routing of a main window's commands and the commands the window carries out itself.
#include "app/CMainFrame.h"

#include "app/COrvexApp.h"
#include "app/COrvexDoc.h"
#include "app/COrvexView.h"
#include "app/CommandIds.h"
#include "app/MainStatusBar.h"
#include "app/OpenUrlDialog.h"
#include "app/ProfileBar.h"
#include "app/ServiceAddresses.h"

#include "browser/BrowserCommands.h"
#include "browser/CWebBrowser2.h"
#include "controls/CToolBarEx.h"
#include "files/Paths.h"
#include "files/ProgramDirectory.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <array>

namespace orvex::gui {

namespace {

// What this window carries out itself, besides the profile, quote and history commands; the
// Alerts window and the fraction calculator come later.
constexpr auto kFrameCommands = std::to_array<int>({
    ID_APP_EXIT_NOW,
    ID_VIEW_TOOLBAR,
    ID_VIEW_STATUS_BAR,
    ID_VIEW_PROFILE_BAR,
    ID_VIEW_COMMAND_BAR,
    ID_BROWSER_BACK,
    ID_BROWSER_FORWARD,
    ID_BROWSER_STOP,
    ID_HELP_CORVANE,
    ID_HELP_MORE_INFO,
    ID_PROFILE_FIND_TICKER,
    ID_TRADING_ETRADE_LOGIN,
    ID_TRADING_DATEK_LOGIN,
    ID_TRADING_OTHER,
    ID_FILE_OPEN_URL,
    ID_FILE_DOWNLOAD_URL,
});

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

bool CMainFrame::RouteCommand(int id)
{
    const std::array<CommandTarget*, 4> targets{m_view, this, m_document, &m_app};
    for (CommandTarget* target : targets) {
        if (target != nullptr && target->HandlesCommand(id)) {
            target->OnCommand(id, *this);
            // The command may have closed this window; its states are then of no interest.
            if (!m_app.frames().contains(this))
                return true;
            UpdateCommandStates();
            return true;
        }
    }
    return false;
}

bool CMainFrame::CanRouteCommand(int id) const
{
    const std::array<const CommandTarget*, 4> targets{m_view, this, m_document, &m_app};
    for (const CommandTarget* target : targets) {
        if (target != nullptr && target->HandlesCommand(id))
            return true;
    }
    return false;
}

void CMainFrame::UpdateCommandStates()
{
    // Another window may have saved a document since.
    updateRecentFileItems();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(CanRouteCommand(it.key()));
    if (m_mainToolbar == nullptr || m_profileBar == nullptr || m_statusBar == nullptr)
        return;
    m_actions.value(ID_VIEW_TOOLBAR)->setChecked(!m_mainToolbar->isHidden());
    m_actions.value(ID_VIEW_STATUS_BAR)->setChecked(!m_statusBar->isHidden());
    m_actions.value(ID_VIEW_PROFILE_BAR)->setChecked(!m_profileBar->isHidden());
    m_actions.value(ID_VIEW_COMMAND_BAR)->setChecked(!m_commandToolbar->isHidden());
    m_profileBar->addButton()->setEnabled(m_actions.value(ID_PROFILE_ADD_TICKER)->isEnabled());
    m_profileBar->deleteButton()->setEnabled(m_actions.value(ID_PROFILE_DELETE_TICKERS)->isEnabled());
}

bool CMainFrame::HandlesCommand(int id) const
{
    return std::find(kFrameCommands.begin(), kFrameCommands.end(), id) != kFrameCommands.end() ||
           handlesProfileCommand(id);
}

void CMainFrame::OnCommand(int id, CMainFrame&)
{
    const ServiceEndpoints& endpoints = m_app.options().endpoints;
    switch (id) {
    case ID_APP_EXIT_NOW:
        m_app.ExitNow();
        break;
    case ID_VIEW_TOOLBAR:
        toggleBar(m_mainToolbar);
        break;
    case ID_VIEW_STATUS_BAR:
        toggleBar(m_statusBar);
        break;
    case ID_VIEW_PROFILE_BAR:
        toggleBar(m_profileBar);
        break;
    case ID_VIEW_COMMAND_BAR:
        toggleBar(m_commandToolbar);
        break;
    case ID_BROWSER_BACK:
        if (m_view->host().widget() != nullptr && !m_view->host().GoBack())
            m_app.Message(this, QStringLiteral("There is no earlier page to go back to."));
        break;
    case ID_BROWSER_FORWARD:
        if (m_view->host().widget() != nullptr && !m_view->host().GoForward())
            m_app.Message(this, QStringLiteral("There is no later page to go forward to."));
        break;
    case ID_BROWSER_STOP:
        m_view->host().Stop();
        break;
    case ID_HELP_CORVANE:
        NavigateActiveView(FromStd(JoinPath(ProgramDirectory(), "corvane.htm")));
        break;
    case ID_HELP_MORE_INFO:
        NavigateActiveView(FromStd(MakerPageUrl(endpoints, "/products/")));
        break;
    case ID_PROFILE_FIND_TICKER:
        NavigateActiveView(FromStd(MakerPageUrl(endpoints, "/products/corvane/find_tick.html")));
        break;
    case ID_TRADING_ETRADE_LOGIN:
        NavigateActiveView(FromStd(endpoints.etradeLoginUrl));
        break;
    case ID_TRADING_DATEK_LOGIN:
        NavigateActiveView(FromStd(endpoints.datekLoginUrl));
        break;
    case ID_TRADING_OTHER:
    case ID_FILE_OPEN_URL:
        openAddress(id);
        break;
    case ID_FILE_DOWNLOAD_URL:
        // Present in the File menu and left without a function.
        break;
    default:
        runProfileCommand(id);
        break;
    }
}

void CMainFrame::NavigateActiveView(const QString& address)
{
    if (m_view->host().widget() != nullptr)
        m_view->host().Navigate(address);
}

void CMainFrame::toggleBar(QWidget* bar)
{
    bar->setVisible(bar->isHidden());
}

void CMainFrame::openAddress(int id)
{
    if (CWebBrowser2* browser = m_view->host().GetBrowser2()) {
        browser->ExecWB(OLECMDID_OPEN, OLECMDEXECOPT_PROMPTUSER);
        return;
    }
    OpenUrlDialog dialog(this);
    if (m_app.RunDialog(dialog) != QDialog::Accepted)
        return;
    const QString text = dialog.text();
    if (id == ID_FILE_OPEN_URL && text == QLatin1String("vexlatch")) {
        // The hidden symbol-data dump: not wired yet, and the word is no address to open.
        return;
    }
    NavigateActiveView(text);
}

} // namespace orvex::gui
