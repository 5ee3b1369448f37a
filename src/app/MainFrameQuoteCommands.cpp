// The quote commands of a main window and its quote history.
#include "app/CMainFrame.h"

#include "app/COrvexApp.h"
#include "app/ProfileBar.h"
#include "settings/Settings.h"

#include "quotes/QuoteRequest.h"
#include "watch/CWatchDlg.h"

#include <QComboBox>
#include <QListWidget>

#include <vector>

namespace orvex::gui {

namespace {

std::vector<TickerEntry> EntriesOf(const QStringList& lines)
{
    std::vector<TickerEntry> entries;
    entries.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        entries.push_back(TickerEntry::FromText(line.toStdString()));
    return entries;
}

} // namespace

// The selector's text becomes the process's current format before every request.
QString CMainFrame::readFormatSelector()
{
    const QString format = m_formatSelector->currentText();
    m_app.store().Lock().currentFormat = format.toStdString();
    return format;
}

// The selected lines as entries and the selector's text as the format, for Quote and Watch; false
// (the user told) when no line is selected.
bool CMainFrame::selectedRequest(std::vector<TickerEntry>& entries, QString& format)
{
    const QStringList symbols = SelectedSymbols();
    if (symbols.isEmpty()) {
        m_app.Message(this, QStringLiteral("No tickers selected"));
        return false;
    }
    format = readFormatSelector();
    entries = EntriesOf(symbols);
    return true;
}

void CMainFrame::OnQuote()
{
    std::vector<TickerEntry> entries;
    QString format;
    if (selectedRequest(entries, format))
        IssueQuote(entries, format, true);
}

void CMainFrame::OnQuoteAll()
{
    if (m_app.store().Lock().FindCurrent() == nullptr) {
        m_app.Message(this, QStringLiteral("No profile selected"));
        return;
    }
    // The lines, not the profile: the request is in the list's alphabetical order.
    QStringList lines;
    const QListWidget* list = m_profileBar->symbolList();
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    const QString format = readFormatSelector();
    IssueQuote(EntriesOf(lines), format, true);
}

void CMainFrame::OnWatch()
{
    std::vector<TickerEntry> entries;
    QString format;
    if (!selectedRequest(entries, format))
        return;
    QuoteSelection selection;
    selection.Assign(entries, format.toStdString());

    // The window belongs to no main window: it outlives this one and ends with the program.
    WatchDlgContext context;
    context.endpoints = m_app.options().endpoints;
    context.forceOlderBrowser = Settings().value(Setting::OlderBrowser) != 0;
    COrvexApp* app = &m_app;
    context.showMessage = [app](QWidget* parent, const QString& text) { app->Message(parent, text); };
    CWatchDlg::Open(std::move(selection), std::move(context));
}

void CMainFrame::OnPreviousQuote()
{
    if (const QuoteSelection* selection = m_quoteHistory.StepBack())
        IssueQuote(selection->entries, QString::fromStdString(selection->format), false);
}

void CMainFrame::OnNextQuote()
{
    if (const QuoteSelection* selection = m_quoteHistory.StepForward())
        IssueQuote(selection->entries, QString::fromStdString(selection->format), false);
}

void CMainFrame::IssueQuote(std::span<const TickerEntry> entries, const QString& format, bool record)
{
    const std::string formatName = format.toStdString();
    if (record) {
        QuoteSelection selection;
        selection.Assign(entries, formatName);
        m_quoteHistory.Record(std::move(selection));
    }
    NavigateActiveView(QString::fromStdString(ComposeQuoteRequest(entries, formatName, m_app.options().endpoints)));
}

} // namespace orvex::gui
