#include "app/ProfileBarController.h"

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

ProfileBarController::ProfileBarController(CMainFrame& frame, ProfileBar& bar)
    : QObject(&frame), m_frame(frame), m_bar(bar)
{
    setObjectName(QStringLiteral("profileBarController"));
    connect(&m_bar, &ProfileBar::profileChosen, this, &ProfileBarController::OnSelectProfile);
}

const DispatchTable<ProfileBarController>& ProfileBarController::Commands()
{
    static constexpr CommandHandler<ProfileBarController> kRows[] = {
        {ID_PROFILE_ADD_TICKER, &ProfileBarController::OnAddTicker},
        {ID_PROFILE_DELETE_TICKERS, &ProfileBarController::OnDeleteTickers},
        {ID_PROFILE_NEW, &ProfileBarController::OnNewProfile},
        {ID_PROFILE_DELETE, &ProfileBarController::OnDeleteProfile},
    };
    static constexpr DispatchTable<ProfileBarController> kTable{kRows};
    return kTable;
}

bool ProfileBarController::HandlesCommand(int id) const
{
    return Commands().Handles(*this, id);
}

void ProfileBarController::OnCommand(int id, CMainFrame& frame)
{
    Commands().Run(*this, id, frame);
}

COrvexApp& ProfileBarController::app() const
{
    return m_frame.app();
}

void ProfileBarController::InitProfileControls()
{
    ProfileStore& store = app().store();
    // Every change is saved at once, so the file holds the state of the running program.
    store.Load();
    {
        ProfileStore::Locked locked = store.Lock();
        QComboBox* selector = m_bar.profileSelector();
        for (const auto& [name, profile] : locked)
            AddSorted(selector, FromStd(name));
        // The ALERT profile made here is saved with the next change or window close.
        if (MakeAlertCurrentIfNone(locked) && selector->findText(FromStd(locked.currentProfile)) < 0)
            AddSorted(selector, FromStd(locked.currentProfile));
    }
    ShowCurrentProfile();
}

void ProfileBarController::ShowCurrentProfile()
{
    QListWidget* list = m_bar.symbolList();
    list->clear();
    ProfileStore::Locked locked = app().store().Lock();
    const std::shared_ptr<Profile> profile = locked.FindCurrent();
    if (profile == nullptr)
        return;
    for (TickerEntry& entry : profile->entries) {
        std::transform(entry.symbol.begin(), entry.symbol.end(), entry.symbol.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        AddSorted(list, FromStd(entry.symbol));
    }
    const QString name = FromStd(locked.currentProfile);
    m_bar.profileSelector()->setEditText(name);
    m_frame.setWindowTitle(QStringLiteral("Corvane: ") + name);
}

QStringList ProfileBarController::SelectedSymbols() const
{
    constexpr int kMaxSelected = 1000;
    QStringList symbols;
    const QListWidget* list = m_bar.symbolList();
    for (int row = 0; row < list->count() && symbols.size() < kMaxSelected; ++row) {
        if (list->item(row)->isSelected())
            symbols.append(list->item(row)->text());
    }
    return symbols;
}

QStringList ProfileBarController::AllSymbols() const
{
    QStringList symbols;
    const QListWidget* list = m_bar.symbolList();
    for (int row = 0; row < list->count(); ++row)
        symbols.append(list->item(row)->text());
    return symbols;
}

void ProfileBarController::OnAddTicker(int, CMainFrame&)
{
    if (app().store().Lock().FindCurrent() == nullptr) {
        app().Message(&m_frame, QStringLiteral("No profile selected"));
        return;
    }
    QLineEdit* field = m_bar.symbolField();
    m_addText = field->text();
    if (m_addText.isEmpty()) {
        TextEntryDialog dialog(TextEntryDialog::Kind::AddSymbols, &m_frame);
        if (app().RunDialog(dialog) != QDialog::Accepted)
            return;
        m_addText = dialog.text();
    }
    const std::vector<TickerEntry> entries = SplitTickers(m_addText.toStdString(), ' ');
    // "+" joins the entries of profiles.dat: such a symbol would come back as several.
    for (const TickerEntry& entry : entries) {
        if (const std::string_view problem = SymbolProblem(entry.symbol); !problem.empty()) {
            app().Message(&m_frame, QString::fromUtf8(problem.data(), static_cast<qsizetype>(problem.size())));
            return;
        }
    }
    {
        ProfileStore::Locked locked = app().store().Lock();
        const std::shared_ptr<Profile> profile = locked.FindCurrent();
        if (profile == nullptr)
            return;
        profile->AddAll(entries);
    }
    QListWidget* list = m_bar.symbolList();
    for (const TickerEntry& entry : entries) {
        const QString symbol = FromStd(entry.symbol);
        if (list->findItems(symbol, Qt::MatchFixedString).isEmpty())
            AddSorted(list, symbol.toUpper());
    }
    app().store().Save();
    field->clear();
}

void ProfileBarController::OnDeleteTickers(int, CMainFrame&)
{
    const QStringList symbols = SelectedSymbols();
    if (symbols.isEmpty()) {
        app().Message(&m_frame, QStringLiteral("No tickers selected"));
        return;
    }
    QListWidget* list = m_bar.symbolList();
    {
        ProfileStore::Locked locked = app().store().Lock();
        const std::shared_ptr<Profile> profile = locked.FindCurrent();
        for (const QString& symbol : symbols) {
            const QList<QListWidgetItem*> lines = list->findItems(symbol, Qt::MatchFixedString);
            if (!lines.isEmpty())
                delete list->takeItem(list->row(lines.first()));
            if (profile != nullptr)
                profile->Remove(symbol.toStdString());
        }
    }
    app().store().Save();
}

void ProfileBarController::OnNewProfile(int, CMainFrame&)
{
    TextEntryDialog dialog(TextEntryDialog::Kind::ProfileName, &m_frame);
    if (app().RunDialog(dialog) != QDialog::Accepted)
        return;
    const std::string name = dialog.text().toStdString();
    // profiles.dat ends a name at its first "=" and a profile at a line end: refused, not mangled.
    if (const std::string_view problem = ProfileNameProblem(name); !problem.empty()) {
        app().Message(&m_frame, QString::fromUtf8(problem.data(), static_cast<qsizetype>(problem.size())));
        return;
    }
    // The lock is never held while a message box waits for the user.
    bool exists = false;
    {
        ProfileStore::Locked locked = app().store().Lock();
        exists = locked.Find(name) != nullptr;
        if (!exists) {
            auto profile = std::make_shared<Profile>();
            profile->name = name;
            locked.AddIfAbsent(std::move(profile));
            locked.currentProfile = name;
        }
    }
    if (exists) {
        app().Message(&m_frame, QStringLiteral("Profile already exists"));
        return;
    }
    AddSorted(m_bar.profileSelector(), FromStd(name));
    app().store().Save();
    ShowCurrentProfile();
}

void ProfileBarController::OnDeleteProfile(int, CMainFrame&)
{
    TextEntryDialog dialog(TextEntryDialog::Kind::ProfileName, &m_frame);
    dialog.setText(FromStd(app().store().Lock().currentProfile));
    if (app().RunDialog(dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.text();
    app().store().Lock().Delete(name.toStdString());
    QComboBox* selector = m_bar.profileSelector();
    if (const int index = selector->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0)
        selector->removeItem(index);
    app().store().Save();
    selector->setEditText(QString());
    {
        // Whichever profile was named, the first one of the store becomes current.
        ProfileStore::Locked locked = app().store().Lock();
        MakeFirstProfileCurrent(locked);
    }
    ShowCurrentProfile();
}

void ProfileBarController::OnSelectProfile(int index)
{
    if (index < 0)
        return;
    // Not saved here: the choice reaches profiles.dat with the next save.
    app().store().Lock().currentProfile = m_bar.profileSelector()->itemText(index).toStdString();
    ShowCurrentProfile();
}

} // namespace orvex::gui
