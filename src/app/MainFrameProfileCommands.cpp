// The profile bar of a main window and the commands that change profiles and their tickers.
#include "app/CMainFrame.h"

#include "app/COrvexApp.h"
#include "app/CommandIds.h"
#include "app/ProfileBar.h"
#include "app/TextEntryDialog.h"

#include "profiles/ProfileChoice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <cctype>

namespace orvex::gui {

namespace {

struct ProfileCommand
{
    int id;
    void (CMainFrame::*run)();
};

constexpr std::array kProfileCommands{
    ProfileCommand{ID_PROFILE_ADD_TICKER, &CMainFrame::OnAddTicker},
    ProfileCommand{ID_PROFILE_DELETE_TICKERS, &CMainFrame::OnDeleteTickers},
    ProfileCommand{ID_PROFILE_NEW, &CMainFrame::OnNewProfile},
    ProfileCommand{ID_PROFILE_DELETE, &CMainFrame::OnDeleteProfile},
    ProfileCommand{ID_QUOTE, &CMainFrame::OnQuote},
    ProfileCommand{ID_QUOTE_ALL, &CMainFrame::OnQuoteAll},
    ProfileCommand{ID_QUOTE_WATCH, &CMainFrame::OnWatch},
    ProfileCommand{ID_QUOTE_PREVIOUS, &CMainFrame::OnPreviousQuote},
    ProfileCommand{ID_QUOTE_NEXT, &CMainFrame::OnNextQuote},
};

const ProfileCommand* FindProfileCommand(int id)
{
    const auto found = std::find_if(kProfileCommands.begin(), kProfileCommands.end(),
                                    [id](const ProfileCommand& command) { return command.id == id; });
    return found != kProfileCommands.end() ? &*found : nullptr;
}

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

void AddSorted(QListWidget* list, const QString& symbol)
{
    list->insertItem(SortedPlace(list->count(), symbol, [list](int i) { return list->item(i)->text(); }), symbol);
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

bool CMainFrame::handlesProfileCommand(int id) const
{
    return FindProfileCommand(id) != nullptr;
}

void CMainFrame::runProfileCommand(int id)
{
    if (const ProfileCommand* command = FindProfileCommand(id))
        (this->*command->run)();
}

void CMainFrame::InitProfileControls()
{
    ProfileStore& store = m_app.store();
    // Every change is saved at once, so the file holds the state of the running program.
    store.Load();
    QString format;
    {
        ProfileStore::Locked locked = store.Lock();
        QComboBox* selector = m_profileBar->profileSelector();
        for (const auto& [name, profile] : locked)
            AddSorted(selector, FromStd(name));
        // The ALERT profile made here is saved with the next change or window close.
        if (MakeAlertCurrentIfNone(locked) && selector->findText(FromStd(locked.currentProfile)) < 0)
            AddSorted(selector, FromStd(locked.currentProfile));
        format = FromStd(locked.currentFormat);
    }
    // A stored format the selector does not list leaves its choice as it is.
    if (const int index = m_formatSelector->findText(format); index >= 0)
        m_formatSelector->setCurrentIndex(index);
    ShowCurrentProfile();
}

void CMainFrame::ShowCurrentProfile()
{
    QListWidget* list = m_profileBar->symbolList();
    list->clear();
    ProfileStore::Locked locked = m_app.store().Lock();
    const std::shared_ptr<Profile> profile = locked.FindCurrent();
    if (profile == nullptr)
        return;
    for (TickerEntry& entry : profile->entries) {
        std::transform(entry.symbol.begin(), entry.symbol.end(), entry.symbol.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        AddSorted(list, FromStd(entry.symbol));
    }
    const QString name = FromStd(locked.currentProfile);
    m_profileBar->profileSelector()->setEditText(name);
    setWindowTitle(QStringLiteral("Corvane: ") + name);
}

QStringList CMainFrame::SelectedSymbols() const
{
    constexpr int kMaxSelected = 1000;
    QStringList symbols;
    const QListWidget* list = m_profileBar->symbolList();
    for (int row = 0; row < list->count() && symbols.size() < kMaxSelected; ++row) {
        if (list->item(row)->isSelected())
            symbols.append(list->item(row)->text());
    }
    return symbols;
}

void CMainFrame::OnAddTicker()
{
    if (m_app.store().Lock().FindCurrent() == nullptr) {
        m_app.Message(this, QStringLiteral("No profile selected"));
        return;
    }
    QLineEdit* field = m_profileBar->symbolField();
    m_addText = field->text();
    if (m_addText.isEmpty()) {
        TextEntryDialog dialog(TextEntryDialog::Kind::AddSymbols, this);
        if (m_app.RunDialog(dialog) != QDialog::Accepted)
            return;
        m_addText = dialog.text();
    }
    const std::vector<TickerEntry> entries = SplitTickers(m_addText.toStdString(), ' ');
    // "+" joins the entries of profiles.dat: such a symbol would come back as several.
    for (const TickerEntry& entry : entries) {
        if (const std::string_view problem = SymbolProblem(entry.symbol); !problem.empty()) {
            m_app.Message(this, QString::fromUtf8(problem.data(), static_cast<qsizetype>(problem.size())));
            return;
        }
    }
    {
        ProfileStore::Locked locked = m_app.store().Lock();
        const std::shared_ptr<Profile> profile = locked.FindCurrent();
        if (profile == nullptr)
            return;
        profile->AddAll(entries);
    }
    QListWidget* list = m_profileBar->symbolList();
    for (const TickerEntry& entry : entries) {
        const QString symbol = FromStd(entry.symbol);
        if (list->findItems(symbol, Qt::MatchFixedString).isEmpty())
            AddSorted(list, symbol.toUpper());
    }
    m_app.store().Save();
    field->clear();
}

void CMainFrame::OnDeleteTickers()
{
    const QStringList symbols = SelectedSymbols();
    if (symbols.isEmpty()) {
        m_app.Message(this, QStringLiteral("No tickers selected"));
        return;
    }
    QListWidget* list = m_profileBar->symbolList();
    {
        ProfileStore::Locked locked = m_app.store().Lock();
        const std::shared_ptr<Profile> profile = locked.FindCurrent();
        for (const QString& symbol : symbols) {
            const QList<QListWidgetItem*> lines = list->findItems(symbol, Qt::MatchFixedString);
            if (!lines.isEmpty())
                delete list->takeItem(list->row(lines.first()));
            if (profile != nullptr)
                profile->Remove(symbol.toStdString());
        }
    }
    m_app.store().Save();
}

void CMainFrame::OnNewProfile()
{
    TextEntryDialog dialog(TextEntryDialog::Kind::ProfileName, this);
    if (m_app.RunDialog(dialog) != QDialog::Accepted)
        return;
    const std::string name = dialog.text().toStdString();
    // profiles.dat ends a name at its first "=" and a profile at a line end: refused, not mangled.
    if (const std::string_view problem = ProfileNameProblem(name); !problem.empty()) {
        m_app.Message(this, QString::fromUtf8(problem.data(), static_cast<qsizetype>(problem.size())));
        return;
    }
    // The lock is never held while a message box waits for the user.
    bool exists = false;
    {
        ProfileStore::Locked locked = m_app.store().Lock();
        exists = locked.Find(name) != nullptr;
        if (!exists) {
            auto profile = std::make_shared<Profile>();
            profile->name = name;
            locked.AddIfAbsent(std::move(profile));
            locked.currentProfile = name;
        }
    }
    if (exists) {
        m_app.Message(this, QStringLiteral("Profile already exists"));
        return;
    }
    AddSorted(m_profileBar->profileSelector(), FromStd(name));
    m_app.store().Save();
    ShowCurrentProfile();
}

void CMainFrame::OnDeleteProfile()
{
    TextEntryDialog dialog(TextEntryDialog::Kind::ProfileName, this);
    dialog.setText(FromStd(m_app.store().Lock().currentProfile));
    if (m_app.RunDialog(dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.text();
    m_app.store().Lock().Delete(name.toStdString());
    QComboBox* selector = m_profileBar->profileSelector();
    if (const int index = selector->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0)
        selector->removeItem(index);
    m_app.store().Save();
    selector->setEditText(QString());
    {
        // Whichever profile was named, the first one of the store becomes current.
        ProfileStore::Locked locked = m_app.store().Lock();
        MakeFirstProfileCurrent(locked);
    }
    ShowCurrentProfile();
}

void CMainFrame::OnSelectProfile(int index)
{
    if (index < 0)
        return;
    // Not saved here: the choice reaches profiles.dat with the next save.
    m_app.store().Lock().currentProfile = m_profileBar->profileSelector()->itemText(index).toStdString();
    ShowCurrentProfile();
}

} // namespace orvex::gui
