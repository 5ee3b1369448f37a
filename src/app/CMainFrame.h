#pragma once

#include "app/CommandTarget.h"
#include "app/QuoteHistory.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <span>
#include <vector>

class QAction;
class QComboBox;

namespace orvex {
struct TickerEntry;
}

namespace orvex::gui {

class COrvexApp;
class COrvexDoc;
class COrvexView;
class CToolBarEx;
class MainStatusBar;
class ProfileBar;

// A main window of the program: the menu, the main and command toolbars, the profile bar, the
// status bar with its clock, and the browser view. Every document has one; several can be open.
class CMainFrame : public QMainWindow, public CommandTarget
{
    Q_OBJECT
public:
    CMainFrame(COrvexApp& app, COrvexDoc* document);
    // Saves the window's placement, the profile store and the bars' arrangement.
    ~CMainFrame() override;

    // Runs the view's first update (profile bar, browser control) and shows the window: at the
    // saved placement when there is one, maximized when asked (the first window).
    void InitialUpdateAndShow(bool maximized);

    // Shows address (a web address, a file: address or a plain file path) in this window's
    // browser; nothing when the view has no browser control.
    void NavigateActiveView(const QString& address);

    // Offers the command to the view, this window, the document and the application in turn;
    // false when none handles it (the command is then disabled).
    bool RouteCommand(int id);
    bool CanRouteCommand(int id) const;
    // Brings every action's enabled state and check mark up to date.
    void UpdateCommandStates();

    bool HandlesCommand(int id) const override;
    void OnCommand(int id, CMainFrame& frame) override;

    // The profile bar's controls are filled from the store here when the view first updates.
    void InitProfileControls();
    // Refills the symbol list, the selector's text and the title from the current profile.
    void ShowCurrentProfile();
    // The texts of the selected lines of the symbol list, at most 1000, in ascending line order.
    QStringList SelectedSymbols() const;
    // Shows the quote request for entries in format, recording it in the history when record is set.
    void IssueQuote(std::span<const TickerEntry> entries, const QString& format, bool record);
    const QuoteHistory& quoteHistory() const { return m_quoteHistory; }
    // The text last taken from the symbol field or the Add-symbols dialog.
    QString addText() const { return m_addText; }

    COrvexApp& app() const { return m_app; }
    COrvexDoc* document() const { return m_document; }
    COrvexView* view() const { return m_view; }
    QAction* action(int id) const { return m_actions.value(id); }
    MainStatusBar* mainStatusBar() const { return m_statusBar; }
    CToolBarEx* mainToolbar() const { return m_mainToolbar; }
    CToolBarEx* commandToolbar() const { return m_commandToolbar; }
    ProfileBar* profileBar() const { return m_profileBar; }
    QComboBox* formatSelector() const { return m_formatSelector; }
    QTimer* clockTimer() { return &m_clockTimer; }

public slots:
    // The profile and ticker commands.
    void OnAddTicker();
    void OnDeleteTickers();
    void OnNewProfile();
    void OnDeleteProfile();
    // The profile selector's drop-down list closed with entry index chosen.
    void OnSelectProfile(int index);
    // The quote commands and the quote history.
    void OnQuote();
    void OnQuoteAll();
    void OnWatch();
    void OnPreviousQuote();
    void OnNextQuote();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupActions();
    void setupMenus();
    void setupToolbars();
    void setupFormatSelector();
    void setupDocks();
    void setupStatusBar();
    void updateRecentFileItems();

    void toggleBar(QWidget* bar);
    // The profile, quote and history commands, carried out by their slots.
    bool handlesProfileCommand(int id) const;
    void runProfileCommand(int id);
    QString readFormatSelector();
    bool selectedRequest(std::vector<TickerEntry>& entries, QString& format);
    void openAddress(int id);
    void restorePlacement();
    void savePlacement();
    void restoreBars();
    void saveBars();

    COrvexApp& m_app;
    COrvexDoc* m_document = nullptr;
    COrvexView* m_view = nullptr;
    MainStatusBar* m_statusBar = nullptr;
    CToolBarEx* m_mainToolbar = nullptr;
    CToolBarEx* m_commandToolbar = nullptr;
    ProfileBar* m_profileBar = nullptr;
    QComboBox* m_formatSelector = nullptr;
    QHash<int, QAction*> m_actions;
    QTimer m_clockTimer;
    QuoteHistory m_quoteHistory;
    QString m_addText;
};

} // namespace orvex::gui
