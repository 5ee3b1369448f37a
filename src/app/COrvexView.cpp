#include "app/COrvexView.h"

#include "app/CMainFrame.h"
#include "app/COrvexApp.h"
#include "app/CommandDispatch.h"
#include "app/CommandIds.h"
#include "settings/Settings.h"

#include "browser/CWebBrowser2.h"

namespace orvex::gui {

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

// The document commands exist only on the current control.
const DispatchTable<COrvexView>& COrvexView::Commands()
{
    static constexpr CommandHandler<COrvexView> kRows[] = {
        {ID_FILE_PRINT, &COrvexView::OnPrint, &COrvexView::HasCurrentControl},
        {ID_FILE_PRINT_PREVIEW, &COrvexView::OnPrintPreview, &COrvexView::HasCurrentControl},
        {ID_EDIT_COPY, &COrvexView::OnCopy, &COrvexView::HasCurrentControl},
        {ID_EDIT_CUT, &COrvexView::OnCut, &COrvexView::HasCurrentControl},
        {ID_EDIT_PASTE, &COrvexView::OnPaste, &COrvexView::HasCurrentControl},
        {ID_FILE_BROWSER_OPEN, &COrvexView::OnOpenPage, &COrvexView::HasCurrentControl},
    };
    static constexpr DispatchTable<COrvexView> kTable{kRows};
    return kTable;
}

bool COrvexView::HandlesCommand(int id) const
{
    return Commands().Handles(*this, id);
}

void COrvexView::OnCommand(int id, CMainFrame& frame)
{
    Commands().Run(*this, id, frame);
}

bool COrvexView::HasCurrentControl(int) const
{
    return m_host.GetBrowser2() != nullptr;
}

void COrvexView::OnPrint(int, CMainFrame&)
{
    m_host.GetBrowser2()->print(true);
}

void COrvexView::OnPrintPreview(int, CMainFrame&)
{
    m_host.GetBrowser2()->printPreview();
}

void COrvexView::OnCopy(int, CMainFrame&)
{
    m_host.GetBrowser2()->copy();
}

void COrvexView::OnCut(int, CMainFrame&)
{
    m_host.GetBrowser2()->cut();
}

void COrvexView::OnPaste(int, CMainFrame&)
{
    m_host.GetBrowser2()->paste();
}

void COrvexView::OnOpenPage(int, CMainFrame&)
{
    m_host.GetBrowser2()->openPrompt();
}

} // namespace orvex::gui
