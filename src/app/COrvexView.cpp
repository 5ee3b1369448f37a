#include "app/COrvexView.h"

#include "app/CMainFrame.h"
#include "app/COrvexApp.h"
#include "app/CommandIds.h"
#include "settings/Settings.h"

#include "browser/BrowserCommands.h"
#include "browser/CWebBrowser2.h"

#include <array>
#include <utility>

namespace orvex::gui {

namespace {

struct ViewCommand
{
    int id;
    int execCommand;
    int execOption;
};

constexpr std::array kViewCommands{
    ViewCommand{ID_FILE_PRINT, OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER},
    ViewCommand{ID_FILE_PRINT_PREVIEW, OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DODEFAULT},
    ViewCommand{ID_EDIT_COPY, OLECMDID_COPY, OLECMDEXECOPT_PROMPTUSER},
    ViewCommand{ID_EDIT_CUT, OLECMDID_CUT, OLECMDEXECOPT_PROMPTUSER},
    ViewCommand{ID_EDIT_PASTE, OLECMDID_PASTE, OLECMDEXECOPT_PROMPTUSER},
    ViewCommand{ID_FILE_BROWSER_OPEN, OLECMDID_OPEN, OLECMDEXECOPT_PROMPTUSER},
};

const ViewCommand* FindViewCommand(int id)
{
    for (const ViewCommand& command : kViewCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

} // namespace

COrvexView::COrvexView(CMainFrame& frame) : QWidget(&frame), m_frame(frame), m_host(this)
{
    setObjectName(QStringLiteral("view"));
    setAccessibleName(QStringLiteral("Quote pages"));
}

void COrvexView::OnInitialUpdate(bool browserAllowed)
{
    m_frame.InitProfileControls();
    m_host.setForceOlder(Settings().value(Setting::OlderBrowser) != 0);
    if (!browserAllowed || !m_host.Create(this, kBrowserControlId)) {
        m_frame.app().Message(&m_frame, QStringLiteral("Can not find IE, please contact Tech Support"));
        return;
    }
    m_host.widget()->setObjectName(QStringLiteral("browser"));
    m_host.widget()->setAccessibleName(QStringLiteral("Quote pages"));
}

bool COrvexView::HandlesCommand(int id) const
{
    // The document commands exist only on the current control.
    return FindViewCommand(id) != nullptr && m_host.GetBrowser2() != nullptr;
}

void COrvexView::OnCommand(int id, CMainFrame&)
{
    const ViewCommand* command = FindViewCommand(id);
    CWebBrowser2* browser = m_host.GetBrowser2();
    if (command != nullptr && browser != nullptr)
        browser->ExecWB(command->execCommand, command->execOption);
}

} // namespace orvex::gui
