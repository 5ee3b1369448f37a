// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profilebar/ProfileBarController.h"

#include "commands/CommandIds.h"
#include "dialogs/TextEntryDialog.h"
#include "profilebar/ProfileBar.h"
#include "profilebar/SymbolCompletion.h"
#include "profilebar/SymbolListModel.h"

#include "dialogs/MessageBox.h"
#include "profiles/ProfileCsv.h"
#include "profiles/ProfileEdits.h"
#include "quotes/SymbolNames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QWidget>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvex::gui {

namespace {

// Where text goes among count sorted texts so that they stay sorted ignoring letter case.
template <typename TextAt>
int SortedPlace(int count, const QString& text, TextAt textAt)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (QString::compare(textAt(middle), text, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void AddSorted(QComboBox* selector, const QString& name)
{
    selector->insertItem(SortedPlace(selector->count(), name, [selector](int i) { return selector->itemText(i); }),
                         name);
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

template <typename Symbols>
QStringList Lines(const Symbols& symbols)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(symbols.size()));
    for (const std::string& symbol : symbols)
        lines.append(FromStd(symbol));
    return lines;
}

} // namespace

ProfileBarController::ProfileBarController(ProfileBar& bar, ProfileCommandsContext context)
    : QObject(&context.window), m_bar(bar), m_context(std::move(context))
{
    setObjectName(QStringLiteral("profileBarController"));
    connect(&m_bar, &ProfileBar::profileChosen, this, &ProfileBarController::OnSelectProfile);
    connect(&m_bar, &ProfileBar::selectorLeft, this, &ProfileBarController::OnSelectorLeft);
}

const DispatchTable<ProfileBarController>& ProfileBarController::Commands()
{
    static constexpr CommandHandler<ProfileBarController> kRows[] = {
        {ID_PROFILE_ADD_TICKER, &ProfileBarController::OnAddTicker},
        {ID_PROFILE_DELETE_TICKERS, &ProfileBarController::OnDeleteTickers},
        {ID_PROFILE_NEW, &ProfileBarController::OnNewProfile},
        {ID_PROFILE_DELETE, &ProfileBarController::OnDeleteProfile},
        {ID_FILE_IMPORT, &ProfileBarController::OnImport},
        {ID_FILE_EXPORT, &ProfileBarController::OnExport},
    };
    static constexpr DispatchTable<ProfileBarController> kTable{kRows};
    return kTable;
}

bool ProfileBarController::HandlesCommand(int id) const
{
    return Commands().Handles(*this, id);
}

void ProfileBarController::OnCommand(int id, QWidget& window)
{
    Commands().Run(*this, id, window);
}

void ProfileBarController::InitProfileControls()
{
    // Every change is saved at once, so the file holds the state of the running program; an ALERT
    // profile made here is saved with the next change or window close.
    const OpenedStore opened = OpenStore(store());
    QComboBox* selector = m_bar.profileSelector();
    for (const std::string& name : opened.profileNames)
        AddSorted(selector, FromStd(name));
    ShowCurrentProfile();
    // A file that cannot be read is never saved over until it can be; an odd one is copied first.
    if (!opened.unreadable.empty())
        message(opened.unreadable);
    else if (!opened.notice.empty())
        message(opened.notice);
}

void ProfileBarController::ShowStoreAgain()
{
    // Another writer's profiles came into the store before the change: the bar shows them.
    std::vector<std::string> names;
    for (const auto& [name, profile] : store().Lock())
        names.push_back(name);
    QComboBox* selector = m_bar.profileSelector();
    const QString shown = selector->currentText();
    selector->clear();
    for (const std::string& name : names)
        AddSorted(selector, FromStd(name));
    selector->setEditText(shown);
    std::vector<std::string> symbols;
    for (const TickerEntry& entry : ProfileEntries(store(), m_shownProfile.toStdString()).entries)
        symbols.push_back(entry.symbol.String());
    m_bar.symbolLines()->setSymbols(std::move(symbols));
}

void ProfileBarController::ShowCurrentProfile()
{
    SymbolListModel* lines = m_bar.symbolLines();
    CurrentProfileResult current = CurrentProfile(store());
    // What the commands act on from now: a name the store does not hold refuses them as no profile.
    m_shownProfile = FromStd(current.name);
    if (current.Refused()) {
        lines->setSymbols({});
        return;
    }
    // The symbols as the store keeps them (its own upper-casing), so a line always names its entry.
    lines->setSymbols(std::move(current.symbols));
    const QString name = FromStd(current.name);
    m_bar.profileSelector()->setEditText(name);
    m_context.window.setWindowTitle(QStringLiteral("Corvane: ") + name);
}

QStringList ProfileBarController::SelectedSymbols() const
{
    constexpr int kMaxSelected = 1000;
    // From the selection's ranges, so a selection of the whole of a long list costs no more than
    // the lines it gives.
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : m_bar.symbolList()->selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    QStringList symbols;
    const SymbolListModel* lines = m_bar.symbolLines();
    int next = 0; // ranges may overlap: no line is given twice
    for (const auto& [top, bottom] : ranges) {
        for (int row = std::max(top, next); row <= bottom && symbols.size() < kMaxSelected; ++row)
            symbols.append(lines->lineAt(row));
        next = std::max(next, bottom + 1);
    }
    return symbols;
}

int ProfileBarController::SelectedCount() const
{
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : m_bar.symbolList()->selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    int count = 0;
    int next = 0;
    for (const auto& [top, bottom] : ranges) {
        count += std::max(0, bottom + 1 - std::max(top, next));
        next = std::max(next, bottom + 1);
    }
    return count;
}

bool ProfileBarController::ShownProfileExists() const
{
    return !ProfileEntries(store(), m_shownProfile.toStdString()).Refused();
}

QStringList ProfileBarController::AllSymbols() const
{
    return m_bar.symbolLines()->lines();
}

void ProfileBarController::OnAddTicker()
{
    const std::string shown = m_shownProfile.toStdString();
    if (const ProfileEntriesResult current = ProfileEntries(store(), shown); current.Refused()) {
        message(current.refusal);
        return;
    }
    QLineEdit* field = m_bar.symbolField();
    m_addText = field->text();
    if (m_addText.isEmpty()) {
        TextEntryDialog dialog(TextEntryDialog::Kind::AddSymbols, &m_context.window);
        if (m_context.dialogs.Run(dialog) != QDialog::Accepted)
            return;
        m_addText = dialog.text();
    }
    const AddTickersResult added = AddTickers(store(), shown, m_addText.toStdString());
    if (added.reloaded)
        ShowStoreAgain();
    if (added.Refused()) {
        message(added.refusal);
        return;
    }
    m_bar.symbolLines()->addLines(Lines(added.symbols));
    field->clear();
    // Added all the same; the user learns of a likely typing error once the sources have answered.
    if (SymbolCompletion* completion = SymbolCompletion::Existing(QCoreApplication::instance());
        completion != nullptr && !added.added.empty()) {
        completion->CheckKnown(Lines(added.added), this, [this](const QStringList& unknown) {
            std::string text;
            for (const QString& symbol : unknown)
                text += (text.empty() ? "" : "\n") + UnknownSymbolText(symbol.toStdString());
            message(text);
        });
    }
}

void ProfileBarController::OnDeleteTickers()
{
    std::vector<std::string> symbols;
    for (const QString& line : SelectedSymbols())
        symbols.push_back(line.toStdString());
    const DeleteTickersResult removed =
        DeleteTickers(store(), m_shownProfile.toStdString(), symbols, MissingProfile::Accept);
    if (removed.reloaded)
        ShowStoreAgain();
    if (removed.Refused()) {
        message(removed.refusal);
        return;
    }
    SymbolListModel* lines = m_bar.symbolLines();
    for (const std::string& symbol : symbols)
        lines->removeLine(FromStd(symbol));
}

void ProfileBarController::OnNewProfile()
{
    TextEntryDialog dialog(TextEntryDialog::Kind::ProfileName, &m_context.window);
    if (m_context.dialogs.Run(dialog) != QDialog::Accepted)
        return;
    const std::string name = dialog.text().toStdString();
    const EditResult made = NewProfile(store(), name);
    if (made.reloaded)
        ShowStoreAgain();
    if (made.Refused()) {
        message(made.refusal);
        return;
    }
    if (!made.reloaded)
        AddSorted(m_bar.profileSelector(), FromStd(name));
    ShowCurrentProfile();
}

void ProfileBarController::OnDeleteProfile()
{
    TextEntryDialog dialog(TextEntryDialog::Kind::ProfileName, &m_context.window);
    dialog.setText(m_shownProfile);
    if (m_context.dialogs.Run(dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.text();
    // The dialog is preset like New profile's, so Enter alone names the profile shown: a profile
    // that holds tickers goes only when the user says so again.
    if (const ProfileEntriesResult named = ProfileEntries(store(), name.toStdString());
        !named.Refused() && !named.entries.empty()) {
        const std::size_t count = named.entries.size();
        const QString question = QStringLiteral("Delete profile '%1' and its %2 %3?")
                                     .arg(name)
                                     .arg(count)
                                     .arg(count == 1 ? QStringLiteral("symbol") : QStringLiteral("symbols"));
        if (!ask(question))
            return;
    }
    // Whichever profile was named, the first one of the store becomes current.
    const DeleteProfileResult deleted = DeleteProfile(store(), name.toStdString());
    if (deleted.reloaded)
        ShowStoreAgain();
    if (deleted.Refused()) {
        message(deleted.refusal);
        return;
    }
    QComboBox* selector = m_bar.profileSelector();
    if (const int index = selector->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0)
        selector->removeItem(index);
    selector->setEditText(QString());
    ShowCurrentProfile();
}

void ProfileBarController::OnImport()
{
    const std::string shown = m_shownProfile.toStdString();
    if (const ProfileEntriesResult current = ProfileEntries(store(), shown); current.Refused()) {
        message(current.refusal);
        return;
    }
    QFileDialog dialog(&m_context.window, QStringLiteral("Import"), QString(),
                       QStringLiteral("CSV files (*.csv);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("importDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (m_context.dialogs.Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    const ImportCsvResult imported = ImportProfileCsvFile(store(), shown, path.toStdString());
    if (imported.reloaded)
        ShowStoreAgain();
    if (imported.Refused()) {
        // The line and the reason, with the file they are in.
        message(QFileInfo(path).fileName().toStdString() + ": " + imported.refusal);
        return;
    }
    if (imported.SaveFailed()) {
        message("Cannot write " + store().FilePath());
    }
    m_bar.symbolLines()->addLines(Lines(imported.symbols));
}

void ProfileBarController::OnExport()
{
    const std::string shown = m_shownProfile.toStdString();
    if (const ProfileEntriesResult current = ProfileEntries(store(), shown); current.Refused()) {
        message(current.refusal);
        return;
    }
    QFileDialog dialog(&m_context.window, QStringLiteral("Export"), QString(),
                       QStringLiteral("CSV files (*.csv);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(m_shownProfile + QStringLiteral(".csv"));
    if (m_context.dialogs.Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const ExportCsvResult exported = ExportProfileCsvFile(store(), shown, dialog.selectedFiles().front().toStdString());
    if (exported.Refused())
        message(exported.refusal);
}

void ProfileBarController::OnSelectProfile(int index)
{
    if (index < 0)
        return;
    // Not saved here: the choice reaches profiles.dat with the next save.
    SelectProfile(store(), m_bar.profileSelector()->itemText(index).toStdString(), MissingProfile::Accept);
    ShowCurrentProfile();
}

void ProfileBarController::OnSelectorLeft()
{
    m_bar.profileSelector()->setEditText(m_shownProfile);
}

bool ProfileBarController::ask(const QString& question)
{
    return AskYesNo(m_context.dialogs, &m_context.window, question);
}

void ProfileBarController::message(std::string_view text)
{
    ShowMessage(m_context.dialogs, &m_context.window,
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace orvex::gui
