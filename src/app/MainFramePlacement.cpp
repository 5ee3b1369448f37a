// A main window's placement and its bars' arrangement, kept in the settings between windows
// and runs: every new window opens where the last destroyed one was.
#include "app/CMainFrame.h"

#include "app/MainStatusBar.h"
#include "settings/Settings.h"

#include <QRect>

namespace orvex::gui {

void CMainFrame::restorePlacement()
{
    const Settings settings;
    const int width = settings.value(Setting::Width);
    if (width <= 0)
        return;
    setGeometry(QRect(settings.value(Setting::HorizPos), settings.value(Setting::VertPos), width,
                      settings.value(Setting::Height)));
    raise();
}

void CMainFrame::savePlacement()
{
    // The normal rectangle, also while the window is maximized or minimized.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    Settings settings;
    settings.setValue(Setting::VertPos, normal.top());
    settings.setValue(Setting::HorizPos, normal.left());
    settings.setValue(Setting::Height, normal.height());
    settings.setValue(Setting::Width, normal.width());
    settings.sync();
}

void CMainFrame::restoreBars()
{
    const Settings settings;
    const QByteArray state = settings.value(Setting::BarState);
    if (!state.isEmpty())
        restoreState(state);
    m_statusBar->setVisible(settings.value(Setting::BarStatusBar) != 0);
}

void CMainFrame::saveBars()
{
    Settings settings;
    settings.setValue(Setting::BarState, saveState());
    settings.setValue(Setting::BarStatusBar, m_statusBar->isHidden() ? 0 : 1);
    settings.sync();
}

} // namespace orvex::gui
