// A main window's placement and its bars' arrangement, kept in the settings between windows
// and runs: every new window opens where the last destroyed one was.
#include "app/CMainFrame.h"

#include "app/MainStatusBar.h"
#include "app/Settings.h"

#include <QRect>

namespace orvex::gui {

void CMainFrame::restorePlacement()
{
    const Settings settings;
    const int width = settings.integer(Setting::Width);
    if (width <= 0)
        return;
    setGeometry(QRect(settings.integer(Setting::HorizPos), settings.integer(Setting::VertPos), width,
                      settings.integer(Setting::Height)));
    raise();
}

void CMainFrame::savePlacement()
{
    // The normal rectangle, also while the window is maximized or minimized.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    Settings settings;
    settings.setInteger(Setting::VertPos, normal.top());
    settings.setInteger(Setting::HorizPos, normal.left());
    settings.setInteger(Setting::Height, normal.height());
    settings.setInteger(Setting::Width, normal.width());
    settings.sync();
}

void CMainFrame::restoreBars()
{
    const Settings settings;
    const QByteArray state = settings.bytes(Setting::BarState);
    if (!state.isEmpty())
        restoreState(state);
    m_statusBar->setVisible(settings.integer(Setting::BarStatusBar) != 0);
}

void CMainFrame::saveBars()
{
    Settings settings;
    settings.setBytes(Setting::BarState, saveState());
    settings.setInteger(Setting::BarStatusBar, m_statusBar->isHidden() ? 0 : 1);
    settings.sync();
}

} // namespace orvex::gui
