// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alertwindow/CAlertDlg.h"

#include "alertwindow/AlarmLogWindow.h"
#include "alertwindow/AlertPrompts.h"
#include "alertwindow/AlertTray.h"
#include "alertwindow/AlertWorker.h"
#include "alertwindow/DayChartWindow.h"
#include "alertwindow/DesktopNotifier.h"
#include "alertwindow/FieldColours.h"

#include "alerts/AlertColumns.h"
#include "alerts/AlertProfile.h"
#include "alerts/FieldText.h"
#include "alerts/FixedText.h"
#include "alerts/NotificationSnooze.h"
#include "alerts/Position.h"
#include "alerts/QuoteJournal.h"
#include "alerts/ReceivedQuotes.h"
#include "alerts/RowStateText.h"
#include "controls/AlertRowImages.h"
#include "controls/CSortListCtrl.h"
#include "controls/ReadOnlyFieldAccessible.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/FixedContentArea.h"
#include "dialogs/MessageBox.h"
#include "files/Paths.h"
#include "quotes/ParsePrice.h"
#include "settings/FetchSettings.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTime>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <utility>

namespace orvex::gui {

namespace {

// Control ids of the window, as its layout numbers them.
enum AlertControl : int
{
    IDC_LIST = 1020,
    IDC_SYMBOL_BOX = 1035,
    IDC_BID_HIGH = 1022,
    IDC_BID_LOW = 1023,
    IDC_LAST_HIGH = 1028,
    IDC_LAST_LOW = 1029,
    IDC_SPREAD_HIGH = 1025,
    IDC_SPREAD_LOW = 1026,
    IDC_VOLUME = 1027,
    IDC_CLEAR = 1041,
    IDC_APPLY = 1,
    IDC_SHARES = 1040,
    IDC_COST = 1052,
    IDC_GAIN = 1051,
    IDC_VALUE = 1038,
    IDC_WAVE = 1046,
    IDC_DECIMAL = 1050,
    IDC_REALTIME = 1054,
    IDC_EXPORT = 1055,
    IDC_CLOSE = 2,
    IDC_STOP = 1037,
    IDC_REFRESH = 1034,
    IDC_TOTAL_GAIN = 1053,
    IDC_TOTAL_VALUE = 1039,
};

// The window in dialog units.
constexpr int kWidthUnits = 447;
constexpr int kHeightUnits = 330;

struct Place
{
    int x, y, width, height;
};

// A label and where it stands.
struct LabelRow
{
    const char* text;
    Place place;
};

constexpr std::array kLabels{
    LabelRow{"Bid alarm", {37, 207, 37, 8}},     LabelRow{"Last alarm", {95, 207, 33, 8}},
    LabelRow{"Spread alarm", {154, 207, 42, 8}}, LabelRow{"Volume alarm", {213, 207, 43, 8}},
    LabelRow{"High", {13, 222, 16, 8}},          LabelRow{"Low", {13, 246, 14, 8}},
    LabelRow{"Position", {294, 205, 26, 8}},     LabelRow{"Cost/Sh", {294, 222, 27, 8}},
    LabelRow{"Gain", {294, 240, 16, 8}},         LabelRow{"Value", {293, 257, 19, 8}},
    LabelRow{"Total gain", {258, 283, 49, 8}},   LabelRow{"Total value (all securities)", {335, 284, 80, 8}},
};

// An edit: its id, its object name, the name a screen reader says (its labels' texts), read-only or not, its place.
struct EditRow
{
    int id;
    const char* objectName;
    const char* name;
    bool readOnly;
    Place place;
};

constexpr std::array kEdits{
    EditRow{IDC_BID_HIGH, "bidHighEdit", "Bid alarm High", false, {35, 220, 48, 14}},
    EditRow{IDC_BID_LOW, "bidLowEdit", "Bid alarm Low", false, {35, 244, 48, 14}},
    EditRow{IDC_LAST_HIGH, "lastHighEdit", "Last alarm High", false, {93, 220, 48, 14}},
    EditRow{IDC_LAST_LOW, "lastLowEdit", "Last alarm Low", false, {94, 244, 48, 14}},
    EditRow{IDC_SPREAD_HIGH, "spreadHighEdit", "Spread alarm High", false, {154, 220, 48, 14}},
    EditRow{IDC_SPREAD_LOW, "spreadLowEdit", "Spread alarm Low", false, {154, 244, 48, 14}},
    EditRow{IDC_VOLUME, "volumeEdit", "Volume alarm", false, {213, 220, 63, 14}},
    EditRow{IDC_SHARES, "sharesEdit", "Position", false, {329, 202, 40, 14}},
    EditRow{IDC_COST, "costEdit", "Cost/Sh", false, {329, 219, 40, 14}},
    EditRow{IDC_GAIN, "gainEdit", "Gain", true, {329, 237, 40, 14}},
    EditRow{IDC_VALUE, "valueEdit", "Value", true, {329, 254, 40, 14}},
    EditRow{IDC_TOTAL_GAIN, "totalGainEdit", "Total gain", true, {257, 295, 65, 15}},
    EditRow{IDC_TOTAL_VALUE, "totalValueEdit", "Total value (all securities)", true, {336, 296, 83, 14}},
};

QString FromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStd(const QString& text)
{
    return text.toStdString();
}

// The buttons of an alarm's notification besides "Show in Alerts".
enum class NotificationButton
{
    Chart,
    Snooze,
};

struct NotificationButtonRow
{
    NotificationButton button;
    const char* name;
    const char* text;
};

constexpr std::array kNotificationButtons{
    NotificationButtonRow{NotificationButton::Chart, "chart", "Chart"},
    NotificationButtonRow{NotificationButton::Snooze, NotificationSnooze::kActionName, NotificationSnooze::kActionText},
};

QList<DesktopNotifier::Action> NotificationActions()
{
    QList<DesktopNotifier::Action> actions;
    for (const NotificationButtonRow& row : kNotificationButtons)
        actions.append({QString::fromLatin1(row.name), QString::fromUtf8(row.text)});
    return actions;
}

// Shows what the edit says by its colour, with text that reads well on it in the window's palette.
void Colour(QLineEdit* edit, FieldMark mark, const QPalette& windowPalette)
{
    const FieldColours colours = FieldColoursFor(mark, edit->isReadOnly(), windowPalette);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colours.text);
    palette.setColor(QPalette::Base, colours.base);
    edit->setPalette(palette);
}

} // namespace

CAlertDlg::CAlertDlg(std::shared_ptr<Profile> profile, AlertDlgContext context)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_profile(std::move(profile)), m_context(std::move(context)), m_files(MakeAlertFiles(m_context.programDirectory)),
      m_thread(QStringLiteral("alerts"))
{
    setObjectName(QStringLiteral("alertDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Alerts"));
    if (!m_context.credentials)
        m_context.credentials = AskCredentialsIn(this, m_context.dialogs, m_thread.cancelCheck());
    if (!m_context.beep)
        m_context.beep = [] { QApplication::beep(); };

    m_timer.setObjectName(QStringLiteral("refreshTimer"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAlertDlg::onTimer);

    AlertWorkerSetup setup;
    setup.store = m_context.store;
    setup.profile = m_profile;
    setup.dataDir = m_files.dataDir;
    setup.waveFile = FromStd(m_files.waveFile);
    setup.clock = m_context.clock;
    setup.playWave = m_context.playWave ? m_context.playWave : PlayAlarmWave;
    m_worker = m_thread.start(std::make_unique<AlertWorker>(std::move(setup)));
    connect(m_worker, &AlertWorker::refreshed, this, &CAlertDlg::onRefreshed);
    connect(m_worker, &AlertWorker::passed, this, &CAlertDlg::onPassed);
    connect(m_worker, &AlertWorker::waveUnplayable, this, [this](const QString& why) {
        if (!std::exchange(m_toldWave, true))
            qWarning("Alerts: %s", qPrintable(why));
    });
    connect(m_worker, &AlertWorker::alarmsChanged, this, &CAlertDlg::onAlarmsChanged);
    connect(m_worker, &AlertWorker::snoozeProblem, this, [this](const QString& why) {
        if (!std::exchange(m_toldSnoozes, true))
            qWarning("Alerts: %s", qPrintable(why));
    });
    connect(&m_thread, &WorkerThread::stopping, &m_timer, &QTimer::stop);

    m_notifier = new DesktopNotifier(this);
    connect(m_notifier, &DesktopNotifier::activated, this, &CAlertDlg::ShowRow);
    connect(m_notifier, &DesktopNotifier::actionInvoked, this, &CAlertDlg::onNotificationAction);
    AlertTray::Actions trayActions;
    trayActions.showAlerts = [this] { ShowRow(QString()); };
    trayActions.showMainWindow = m_context.showMainWindow;
    trayActions.exitProgram = m_context.exitProgram;
    const bool trayAvailable =
        m_context.trayAvailable ? m_context.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    m_tray = new AlertTray(std::move(trayActions), trayAvailable, this);

    createControls();
}

CAlertDlg::~CAlertDlg()
{
    m_timer.stop();
    m_thread.stop();
}

void CAlertDlg::createControls()
{
    const DialogUnits units(font());
    // Placed as laid out; on a screen too small for it (a small one, or at 200 %) the content scrolls.
    auto* area = new FixedContentArea(QSize(units.toPixelsX(kWidthUnits), units.toPixelsY(kHeightUnits)), this);
    QWidget* content = area->content();
    const auto place = [&units](QWidget* widget, const Place& where) {
        widget->setGeometry(units.toPixels(where.x, where.y, where.width, where.height));
    };

    m_list = new CSortListCtrl(QStringLiteral("Alerts"), content);
    m_list->setObjectName(QStringLiteral("alertList"));
    place(m_list, {7, 7, 433, 176});
    connect(m_list, &CSortListCtrl::rowClicked, this, &CAlertDlg::onListClicked);
    connect(m_list, &CSortListCtrl::rowMenuRequested, this, &CAlertDlg::onRowMenu);
    // Any change of the selection, by mouse or keyboard, loads the fields, so Apply always writes into
    // the ticker the group box names.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onListClicked(m_list->GetSelectedRow()); });

    // An empty list says how to fill it.
    m_emptyNote = new QLabel(QStringLiteral("Add tickers to the profile ALERT in a main window to watch them here"),
                             m_list->viewport());
    m_emptyNote->setObjectName(QStringLiteral("emptyListNote"));
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setGeometry(m_list->viewport()->rect());
    m_emptyNote->hide();

    m_symbolBox = new QGroupBox(QStringLiteral("Symbol"), content);
    m_symbolBox->setObjectName(QStringLiteral("symbolBox"));
    place(m_symbolBox, {7, 188, 370, 88});
    auto* optionsBox = new QGroupBox(content);
    optionsBox->setAccessibleName(QStringLiteral("Options"));
    place(optionsBox, {384, 188, 56, 88});

    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(row.text), content);
        place(label, row.place);
        // The layout's widths suit the font it was drawn for; a wider font must not clip a label.
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
    }
    for (const EditRow& row : kEdits) {
        auto* edit = new QLineEdit(content);
        edit->setObjectName(QString::fromLatin1(row.objectName));
        edit->setAccessibleName(QString::fromUtf8(row.name));
        if (row.readOnly)
            MakeReadOnlyField(edit);
        edit->setAutoFillBackground(true);
        place(edit, row.place);
        m_edits.insert(row.id, edit);
    }

    const auto button = [&](const char* text, const char* name, const Place& where, void (CAlertDlg::*slot)()) {
        auto* pushButton = new QPushButton(QString::fromUtf8(text), content);
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setAccessibleName(QString::fromUtf8(text).remove(QLatin1Char('&')));
        pushButton->setAutoDefault(false);
        place(pushButton, where);
        connect(pushButton, &QPushButton::clicked, this, slot);
        return pushButton;
    };
    // Every button and option has a letter of its own.
    button("&Clear", "clearButton", {212, 244, 27, 14}, &CAlertDlg::onClear);
    // Apply is the default button: Enter applies.
    button("&Apply", "applyButton", {248, 244, 25, 14}, &CAlertDlg::onApply)->setDefault(true);
    button("Cl&ose", "closeButton", {21, 288, 38, 14}, &CAlertDlg::onClose);
    button("&Stop", "stopButton", {91, 288, 38, 14}, &CAlertDlg::onStop);
    button("&Refresh", "refreshButton", {137, 288, 38, 14}, &CAlertDlg::onRefresh);
    button("C&hart", "chartButton", {181, 288, 34, 14}, &CAlertDlg::onChart);
    button("&Log", "logButton", {219, 288, 32, 14}, &CAlertDlg::onAlarmLog);

    const auto checkBox = [&](const char* text, const char* name, const Place& where) {
        auto* box = new QCheckBox(QString::fromUtf8(text), content);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(QString::fromUtf8(text).remove(QLatin1Char('&')));
        place(box, where);
        return box;
    };
    m_waveBox = checkBox("&Wav alert", "waveOption", {387, 201, 47, 10});
    m_decimalBox = checkBox("&Decimal", "decimalOption", {388, 220, 41, 10});
    m_realtimeBox = checkBox("R&ealtime", "realtimeOption", {388, 239, 43, 10});
    m_exportBox = checkBox("E&xport", "exportOption", {388, 254, 36, 10});
    m_notifyBox = checkBox("&Notify", "notifyOption", {388, 265, 44, 10});
    // The user's change of an option, however it comes (a click, Space, a screen reader's Toggle);
    // the window's own setChecked in LoadFields is no change of the user's and is not heard.
    connect(m_waveBox, &QCheckBox::toggled, this, &CAlertDlg::onWaveOption);
    connect(m_decimalBox, &QCheckBox::toggled, this, &CAlertDlg::onDecimalOption);
    connect(m_realtimeBox, &QCheckBox::toggled, this, [this] { SaveFields(); });
    connect(m_exportBox, &QCheckBox::toggled, this, [this] { SaveFields(); });
    connect(m_notifyBox, &QCheckBox::toggled, this, [this](bool on) {
        m_notify = on;
        Settings().setValue(Setting::AlertNotify, on ? 1 : 0);
    });
    // Beside the totals: how many tickers they count, when some have no price.
    m_quotedLabel = new QLabel(content);
    m_quotedLabel->setObjectName(QStringLiteral("quotedLabel"));
    m_quotedLabel->setToolTip(QStringLiteral("The totals leave out the tickers without a price"));
    place(m_quotedLabel, {336, 312, 100, 10});
    m_statusLine = new QLabel(content);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    place(m_statusLine, {21, 312, 300, 10});
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenChart(m_list->GetItemText(index.row(), 0)); });
}

void CAlertDlg::OnInitDialog()
{
    LoadFields();
    const Settings settings;
    m_useWave = settings.value(Setting::UseWave) != 0;
    m_decimal = settings.value(Setting::UseDeci) != 0;
    m_notify = settings.value(Setting::AlertNotify) != 0;
    {
        const QSignalBlocker quiet(m_notifyBox);
        m_notifyBox->setChecked(m_notify);
    }
    LoadFields();

    m_list->SetImageList(AlertRowImages());
    QStringList headings{QUtf8StringView(kSymbolHeading).toString()};
    for (const AlertColumn& column : kAlertColumns)
        headings.append(QUtf8StringView(column.heading).toString());
    m_list->InsertColumns(headings);
    show();
    startPass();
    armTimer(m_context.firstRefresh);
    showStatus(QStringLiteral("First refresh at ") + nextRefreshText());
}

void CAlertDlg::LoadFields()
{
    const auto set = [this](int id, const std::string& text) {
        QLineEdit* edit = m_edits.value(id);
        edit->setText(FromStd(text));
        // The texts are padded on the right: show their start.
        edit->setCursorPosition(0);
    };
    set(IDC_BID_HIGH, TextAbove(m_bidHigh, 0.001, 4, 8));
    set(IDC_BID_LOW, TextAbove(m_bidLow, 0.001, 4, 8));
    set(IDC_LAST_HIGH, TextAbove(m_lastHigh, 0.001, 4, 8));
    set(IDC_LAST_LOW, TextAbove(m_lastLow, 0.001, 4, 8));
    set(IDC_SPREAD_HIGH, TextAbove(m_spreadHigh, 0.001, 4, 6));
    set(IDC_SPREAD_LOW, TextAbove(m_spreadLow, 0.001, 4, 6));
    set(IDC_VOLUME, m_volume > 0 ? std::to_string(m_volume) : std::string());
    set(IDC_SHARES, std::to_string(m_shares));
    set(IDC_COST, TextAbove(m_costPerShare, 0.0001, 4, 8));
    set(IDC_GAIN, TextOutside(m_gain, 0.0001));
    set(IDC_VALUE, FixedText(m_value, 2, 15, true));
    m_edits.value(IDC_VALUE)->setToolTip(m_valueNote);
    set(IDC_TOTAL_GAIN, TextOutside(m_totalGain, 0.01));
    set(IDC_TOTAL_VALUE, FixedText(m_totalValue, 2, 15, true));
    for (const auto& [box, on] : {std::pair{m_waveBox, m_useWave}, std::pair{m_decimalBox, m_decimal},
                                  std::pair{m_realtimeBox, m_realtime}, std::pair{m_exportBox, m_export}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    updateEditColours();
}

bool CAlertDlg::SaveFields()
{
    const auto text = [this](int id) { return ToStd(m_edits.value(id)->text()); };
    m_useWave = m_waveBox->isChecked();
    m_decimal = m_decimalBox->isChecked();
    // The texts are read in the window's order; the shares must be a whole number, and a reading that
    // stops there leaves the volume, the last two options and every converted value as they were.
    const std::string lastHigh = text(IDC_LAST_HIGH);
    const std::string lastLow = text(IDC_LAST_LOW);
    const std::string bidLow = text(IDC_BID_LOW);
    const std::string bidHigh = text(IDC_BID_HIGH);
    const std::string spreadHigh = text(IDC_SPREAD_HIGH);
    const std::string spreadLow = text(IDC_SPREAD_LOW);
    const std::string cost = text(IDC_COST);
    const std::optional<int> shares = WholeNumber(text(IDC_SHARES));
    if (!shares) {
        message(QStringLiteral("Please enter an integer."));
        m_edits.value(IDC_SHARES)->setFocus();
        return false;
    }
    m_shares = *shares;
    const std::string volume = text(IDC_VOLUME);
    m_realtime = m_realtimeBox->isChecked();
    m_export = m_exportBox->isChecked();
    m_lastHigh = LeadingDouble(lastHigh);
    m_lastLow = LeadingDouble(lastLow);
    m_bidLow = LeadingDouble(bidLow);
    m_bidHigh = LeadingDouble(bidHigh);
    m_spreadHigh = LeadingDouble(spreadHigh);
    m_spreadLow = LeadingDouble(spreadLow);
    m_costPerShare = LeadingDouble(cost);
    m_volume = WholeNumberValue(volume);
    return true;
}

std::optional<TickerEntry> CAlertDlg::SelectedEntry() const
{
    const int row = m_list->GetSelectedRow();
    if (row < 0 || m_context.store == nullptr)
        return std::nullopt;
    const std::string symbol = ToStd(m_list->GetItemText(row, 0).left(1023));
    const ProfileStore::Locked locked = m_context.store->Lock();
    // A profile deleted in a main window stays valid here but is no longer the store's.
    const std::shared_ptr<Profile> profile = alertProfile(locked);
    if (profile == nullptr)
        return std::nullopt;
    const TickerEntry* entry = profile->Find(symbol);
    return entry != nullptr ? std::optional<TickerEntry>(*entry) : std::nullopt;
}

std::shared_ptr<Profile> CAlertDlg::alertProfile(const ProfileStore::Locked& locked) const
{
    return FollowAlertProfile(locked, m_profile);
}

void CAlertDlg::changeSelectedEntry(const std::function<void(TickerEntry&)>& change)
{
    const int row = m_list->GetSelectedRow();
    if (row < 0 || m_context.store == nullptr)
        return;
    const std::string symbol = ToStd(m_list->GetItemText(row, 0).left(1023));
    // Under profiles.dat's lock from the change to the save, after taking what another writer saved:
    // the value cannot lose to theirs, nor theirs to it.
    ProfileStore::Change saving = m_context.store->BeginChange();
    {
        ProfileStore::Locked locked = m_context.store->Lock();
        const std::shared_ptr<Profile> profile = alertProfile(locked);
        if (profile == nullptr)
            return;
        if (TickerEntry* entry = profile->Find(symbol))
            change(*entry);
        else
            return;
    }
    // What the user applied is kept at once, not only with the next change in a main window.
    saving.Save();
}

void CAlertDlg::onListClicked(int)
{
    loadSelectedEntry();
}

void CAlertDlg::loadSelectedEntry()
{
    const std::optional<TickerEntry> entry = SelectedEntry();
    if (!entry)
        return;
    m_bidHigh = entry->bidHigh;
    m_bidLow = entry->bidLow;
    m_lastHigh = entry->lastHigh;
    m_lastLow = entry->lastLow;
    m_spreadHigh = entry->spreadHigh;
    m_spreadLow = entry->spreadLow;
    m_volume = entry->volumeAlarm;
    m_shares = entry->shares;
    m_costPerShare = entry->costPerShare;
    showPosition(*entry);
    LoadFields();
    m_symbolBox->setTitle(FromStd(entry->symbol));
}

void CAlertDlg::showPosition(const TickerEntry& entry)
{
    m_value = PositionValue(entry);
    m_gain = PositionGain(entry);
    const PositionQuote price = PositionPriceOf(entry);
    if (entry.shares != 0 && price.source == PositionPriceSource::Last)
        m_valueNote = entry.shares > 0 ? QStringLiteral("Valued at the last price: the quote has no bid")
                                       : QStringLiteral("Valued at the last price: the quote has no ask");
    else if (entry.shares != 0 && !price.Priced())
        m_valueNote = QStringLiteral("No price: the quote has none");
    else
        m_valueNote.clear();
}

void CAlertDlg::onApply()
{
    if (!SelectedEntry())
        return;
    SaveFields();
    std::optional<TickerEntry> changed;
    changeSelectedEntry([this, &changed](TickerEntry& entry) {
        entry.bidHigh = static_cast<float>(m_bidHigh);
        entry.bidLow = static_cast<float>(m_bidLow);
        entry.lastHigh = static_cast<float>(m_lastHigh);
        entry.lastLow = static_cast<float>(m_lastLow);
        entry.spreadHigh = static_cast<float>(m_spreadHigh);
        entry.spreadLow = static_cast<float>(m_spreadLow);
        entry.volumeAlarm = static_cast<std::int32_t>(m_volume);
        entry.shares = m_shares;
        entry.costPerShare = static_cast<float>(m_costPerShare);
        changed = entry;
    });
    if (changed)
        showPosition(*changed);
    LoadFields();
    // The row's image, the colours and the totals show the change at once, from the quotes held.
    if (changed)
        startPass(false, true);
}

void CAlertDlg::onClear()
{
    if (!SelectedEntry())
        return;
    m_bidHigh = m_bidLow = m_lastHigh = m_lastLow = m_spreadHigh = m_spreadLow = -1;
    m_volume = -1;
    m_shares = 0;
    m_costPerShare = -1;
    m_gain = 0;
    changeSelectedEntry([](TickerEntry& entry) {
        entry.bidHigh = entry.bidLow = entry.lastHigh = entry.lastLow = entry.spreadHigh = entry.spreadLow = -1;
        entry.volumeAlarm = -1;
        entry.shares = 0;
        entry.costPerShare = -1;
    });
    LoadFields();
}

void CAlertDlg::onRowMenu(int row, const QPoint& globalPos)
{
    const QString symbol = m_list->GetItemText(row, 0);
    if (m_rowMenu)
        m_rowMenu->close();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("alertRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const char* name, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, menu, slot);
        return action;
    };
    add("alarmAboveAction", QStringLiteral("Alert when last is above\u2026"),
        [this] { alarmFromLast(IDC_LAST_HIGH, QStringLiteral("Alert when last is above")); });
    add("alarmBelowAction", QStringLiteral("Alert when last is below\u2026"),
        [this] { alarmFromLast(IDC_LAST_LOW, QStringLiteral("Alert when last is below")); });
    add("clearAlarmsAction", QStringLiteral("Clear alarms"), [this] {
        // The thresholds alone, through the fields and Apply; the position stays.
        if (!SelectedEntry())
            return;
        for (const int id :
             {IDC_BID_HIGH, IDC_BID_LOW, IDC_LAST_HIGH, IDC_LAST_LOW, IDC_SPREAD_HIGH, IDC_SPREAD_LOW, IDC_VOLUME})
            m_edits.value(id)->setText(QStringLiteral("-1"));
        onApply();
    });
    menu->addSeparator();
    add("chartAction", QStringLiteral("Chart"), [this, symbol] { OpenChart(symbol); });
    QAction* quote = add("quoteInMainWindowAction", QStringLiteral("Quote in main window"), [this, symbol] {
        if (m_context.quoteInMainWindow)
            m_context.quoteInMainWindow(symbol);
    });
    quote->setEnabled(static_cast<bool>(m_context.quoteInMainWindow));
    m_rowMenu = menu;
    menu->popup(globalPos);
}

void CAlertDlg::alarmFromLast(int editId, const QString& title)
{
    const std::optional<TickerEntry> entry = SelectedEntry();
    if (!entry)
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("lastAlarmDialog"));
    dialog.setWindowTitle(FromStd(entry->symbol));
    dialog.setLabelText(title);
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setDoubleDecimals(4);
    dialog.setDoubleRange(0, 1e9);
    const double last = ParsePrice(entry->Quote().last);
    dialog.setDoubleValue(last > 0 ? last : 0);
    if (m_context.dialogs.Run(dialog) != QDialog::Accepted)
        return;
    // The same path as typing the value into the field and pressing Apply.
    m_edits.value(editId)->setText(QString::number(dialog.doubleValue(), 'g', 10));
    onApply();
}

void CAlertDlg::onWaveOption()
{
    SaveFields();
    Settings().setValue(Setting::UseWave, m_useWave ? 1 : 0);
    if (m_useWave) {
        QString wave = FromStd(m_files.waveFile);
        const auto play = m_context.playWave ? m_context.playWave : PlayAlarmWave;
        m_thread.post([play, wave] { play(wave); });
    }
}

void CAlertDlg::onDecimalOption()
{
    SaveFields();
    Settings().setValue(Setting::UseDeci, m_decimal ? 1 : 0);
    startPass(false, m_oldQuotes);
}

void CAlertDlg::onTimer()
{
    m_timer.stop();
    SaveFields();
    RefreshQuotes();
}

void CAlertDlg::onRefresh()
{
    m_timer.stop();
    RefreshQuotes();
}

void CAlertDlg::onStop()
{
    m_timer.stop();
    showStatus(QStringLiteral("Stopped"));
}

void CAlertDlg::RefreshQuotes()
{
    // A refresh never starts inside another one.
    if (m_refreshing)
        return;
    m_refreshing = true;
    ++m_refreshCount;
    m_list->SetAllItemImages(IMG_PENDING, FromStd(RowStateText(IMG_PENDING, 0)),
                             FromStd(RowStateToolTip(IMG_PENDING, 0)));
    setCursor(Qt::WaitCursor);
    showStatus(QStringLiteral("Refreshing…"));

    AlertRefreshRequest request;
    request.realtime = m_realtime;
    request.endpoints = m_context.currentEndpoints ? m_context.currentEndpoints() : m_context.endpoints;
    request.downloadFile = m_files.downloadFile;
    request.fetch = FetchOptionsFromSettings(Settings());
    request.fetch.cancelled = m_thread.cancelCheck();
    request.fetch.credentials = m_context.credentials;
    AlertWorker* worker = m_worker;
    m_thread.post([worker, request] { worker->refresh(request); });
}

void CAlertDlg::onRefreshed(const AlertRefreshReport& report)
{
    if (!report.cancelled && m_context.refreshed)
        m_context.refreshed(!report.Failed());
    if (!report.cancelled) {
        // Old quotes after a failure are shown as old and raise no alarm until fresh ones come.
        m_oldQuotes = report.Failed();
        const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        if (m_oldQuotes) {
            m_failedAt = now;
            m_failReason = report.reason.empty() ? FromStd(std::string(report.message)) : FromStd(report.reason);
        } else {
            m_refreshedAt = now;
        }
    }
    // The message waits for the user; the pass and the next cycle come after it.
    if (report.Failed() && !report.cancelled)
        ShowMessage(m_context.dialogs, this, FromStd(std::string(report.message)), FromStd(report.reason),
                    MessageModality::Window);
    startPass(true, m_oldQuotes);
}

void CAlertDlg::startPass(bool endsRefresh, bool quiet)
{
    ++m_passCount;
    m_pendingPasses.push_back(endsRefresh);
    AlertWorker* worker = m_worker;
    AlertPassOptions options = passOptions();
    options.quiet = quiet;
    options.received = endsRefresh && !quiet;
    m_thread.post([worker, options] { worker->pass(options); });
}

void CAlertDlg::onPassed(const AlertPass& pass)
{
    // The worker answers in the order it was asked; only the pass that follows a refresh ends it.
    const bool endsRefresh = !m_pendingPasses.empty() && m_pendingPasses.front();
    if (!m_pendingPasses.empty())
        m_pendingPasses.pop_front();
    showPass(pass);
    for (const AlertSound sound : pass.sounds) {
        if (sound == AlertSound::Beep)
            m_context.beep();
    }
    if (pass.exported.lost > 0)
        qWarning("Alerts: %zu journal line(s) lost: %s", pass.exported.lost, pass.exported.problem.c_str());
    // A full or refused history loses a line a ticker each pass: said once.
    if (pass.recorded.lost > 0 && !std::exchange(m_toldHistory, true))
        qWarning("Alerts: the quote history is not kept: %s", pass.recorded.problem.c_str());
    m_tray->setAlarmedCount(static_cast<int>(pass.alarms.size()));
    reloadCharts();
    emit passEnded();
    if (endsRefresh && m_refreshing) {
        m_refreshing = false;
        unsetCursor();
        armTimer(m_context.refreshPause);
        const QString next = QStringLiteral(" · next at ") + nextRefreshText();
        showStatus(m_oldQuotes ? QStringLiteral("Failed at %1: %2").arg(m_failedAt, m_failReason) + next
                               : QStringLiteral("Updated ") + m_refreshedAt + next);
        emit refreshEnded();
    }
}

void CAlertDlg::onAlarmsChanged(const std::vector<AlarmChange>& notify, const QString& logProblem)
{
    if (!logProblem.isEmpty() && !std::exchange(m_toldLog, true))
        qWarning("Alerts: the alarm log cannot be written: %s", qPrintable(logProblem));
    if (m_log)
        m_log->reload();
    if (!m_notify)
        return;
    for (const AlarmChange& change : notify) {
        const QString symbol = FromStd(change.symbol);
        m_notifier->notify(QStringLiteral("Corvane alert"), symbol + QStringLiteral(": ") + FromStd(change.description),
                           symbol, NotificationActions());
    }
}

void CAlertDlg::onNotificationAction(const QString& symbol, const QString& action)
{
    const auto row =
        std::find_if(kNotificationButtons.begin(), kNotificationButtons.end(),
                     [&action](const NotificationButtonRow& button) { return action == QLatin1String(button.name); });
    if (row == kNotificationButtons.end())
        return;
    switch (row->button) {
    case NotificationButton::Chart:
        ShowRow(symbol);
        OpenChart(symbol);
        break;
    case NotificationButton::Snooze:
        snoozeNotifications(symbol);
        break;
    }
}

void CAlertDlg::snoozeNotifications(const QString& symbol)
{
    const LocalDateTime moment = now();
    AlertWorker* worker = m_worker;
    m_thread.post([worker, symbol = ToStd(symbol), moment] { worker->snooze(symbol, moment); });
}

LocalDateTime CAlertDlg::now() const
{
    return m_context.clock ? m_context.clock() : SystemLocalTime();
}

bool CAlertDlg::keepsProgramRunning() const
{
    return m_tray->shown();
}

void CAlertDlg::ShowRow(const QString& symbol)
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showNormal();
    raise();
    activateWindow();
    if (symbol.isEmpty())
        return;
    if (const int row = m_list->FindItem(symbol); row >= 0) {
        m_list->SetSelectedRow(row);
        onListClicked(row);
    }
}

void CAlertDlg::onChart()
{
    // With no row selected the top row is charted; with no row at all the user is told how to get one.
    if (m_list->GetItemCount() == 0) {
        message(QStringLiteral("There is no ticker to chart: add tickers to the profile ALERT in a main window."));
        return;
    }
    const int row = m_list->GetSelectedRow();
    OpenChart(m_list->GetItemText(row >= 0 ? row : 0, 0));
}

void CAlertDlg::onAlarmLog()
{
    OpenAlarmLog();
}

AlarmLogWindow* CAlertDlg::OpenAlarmLog()
{
    if (!m_log)
        m_log = new AlarmLogWindow(m_files.dataDir, this);
    m_log->reload();
    m_log->show();
    m_log->raise();
    return m_log;
}

DayChartWindow* CAlertDlg::OpenChart(const QString& symbol)
{
    if (symbol.isEmpty() || m_list->FindItem(symbol) < 0)
        return nullptr;
    TickerEntry entry = TickerEntry::FromText(symbol.toStdString());
    {
        const ProfileStore::Locked locked = m_context.store->Lock();
        const std::shared_ptr<Profile> profile = alertProfile(locked);
        if (const TickerEntry* held = profile ? profile->Find(symbol.toStdString()) : nullptr)
            entry = *held;
    }
    QPointer<DayChartWindow>& chart = m_charts[symbol];
    if (!chart) {
        const LocalDateTime today = m_context.clock ? m_context.clock() : SystemLocalTime();
        chart = new DayChartWindow(JoinPath(m_files.dataDir, JournalFileName(entry.symbol, today)),
                                   JoinPath(m_files.dataDir, ReceivedQuotesFileName(today)), entry, this);
        // Over the middle of this window, and inside the screen's free area wherever that is.
        QRect place(QPoint(), chart->size());
        place.moveCenter(frameGeometry().center());
        chart->move(place.topLeft());
        KeepInsideScreen(chart);
    } else {
        chart->reload(entry);
    }
    chart->show();
    chart->raise();
    return chart;
}

void CAlertDlg::reloadCharts()
{
    for (auto it = m_charts.begin(); it != m_charts.end();) {
        if (!it.value()) {
            it = m_charts.erase(it);
            continue;
        }
        TickerEntry entry;
        {
            const ProfileStore::Locked locked = m_context.store->Lock();
            const std::shared_ptr<Profile> profile = alertProfile(locked);
            const TickerEntry* held = profile ? profile->Find(it.key().toStdString()) : nullptr;
            entry = held != nullptr ? *held : TickerEntry::FromText(it.key().toStdString());
        }
        it.value()->reload(entry);
        ++it;
    }
}

void CAlertDlg::showPass(const AlertPass& pass)
{
    setWindowTitle(FromStd(pass.title));
    // Rows are found by symbol wherever the user sorted them; new ones go to the top.
    for (const AlertRow& row : pass.rows) {
        const QString symbol = FromStd(row.symbol);
        int index = m_list->FindItem(symbol);
        if (index < 0) {
            index = m_list->InsertItem(0, symbol, row.image);
        } else {
            m_list->SetItemText(index, 0, symbol);
            m_list->SetItemImage(index, row.image);
        }
        m_list->SetItemDescription(index, FromStd(RowStateText(row.image, row.flags)),
                                   FromStd(RowStateToolTip(row.image, row.flags)));
        for (std::size_t column = 0; column < row.columns.size(); ++column)
            m_list->SetItemText(index, static_cast<int>(column) + 1, FromStd(row.columns[column]));
        // After a failed refresh the quotes are the last ones received: greyed, and saying when.
        const bool quoted = row.quoted;
        if (!m_oldQuotes && quoted && !m_refreshedAt.isEmpty())
            m_quotedAt.insert(symbol, m_refreshedAt);
        const QString at = m_quotedAt.value(symbol);
        m_list->SetItemStale(index, m_oldQuotes && quoted,
                             m_oldQuotes && quoted ? (at.isEmpty() ? QStringLiteral("from an earlier refresh")
                                                                   : QStringLiteral("from ") + at)
                                                   : QString());
    }
    m_emptyNote->setGeometry(m_list->viewport()->rect());
    m_emptyNote->setVisible(m_list->GetItemCount() == 0);
    m_totalValue = pass.totals.value;
    m_totalGain = pass.totals.gain;
    m_quotedLabel->setText(FromStd(QuotedCountText(pass.totals)));
    m_edits.value(IDC_TOTAL_VALUE)
        ->setToolTip(pass.totals.atLast == 0
                         ? QString()
                         : QStringLiteral("%1 of the positions valued at the last price: their quote has no bid or ask")
                               .arg(pass.totals.atLast));
    LoadFields();
}

AlertPassOptions CAlertDlg::passOptions() const
{
    AlertPassOptions options;
    options.realtime = m_realtime;
    options.decimal = m_decimal;
    options.exportQuotes = m_export;
    options.useWave = m_useWave;
    return options;
}

void CAlertDlg::updateEditColours()
{
    const QPalette windowPalette = palette();
    for (QLineEdit* edit : m_edits) {
        Colour(edit, FieldMark::None, windowPalette);
        edit->setAccessibleDescription(QString());
    }
    // A gain is green, a loss red.
    const auto gain = [&](int id, double value) {
        if (value > 0.001)
            Colour(m_edits.value(id), FieldMark::NotMet, windowPalette);
        else if (value < -0.001)
            Colour(m_edits.value(id), FieldMark::Met, windowPalette);
    };
    gain(IDC_TOTAL_GAIN, m_totalGain);
    const std::optional<TickerEntry> entry = SelectedEntry();
    if (!entry)
        return;
    const AlertFlags flags = EvaluateAlarms(*entry);
    const auto threshold = [&](int id, double field, AlertFlags bit) {
        if (field <= 0)
            return;
        // The colour in words, for a screen reader.
        const bool met = (flags & bit) != 0;
        QLineEdit* edit = m_edits.value(id);
        Colour(edit, met ? FieldMark::Met : FieldMark::NotMet, windowPalette);
        edit->setAccessibleDescription(met ? QStringLiteral("met") : QStringLiteral("not met"));
    };
    threshold(IDC_BID_HIGH, m_bidHigh, ALERT_BID_HIGH);
    threshold(IDC_BID_LOW, m_bidLow, ALERT_BID_LOW);
    threshold(IDC_SPREAD_HIGH, m_spreadHigh, ALERT_SPREAD_HIGH);
    threshold(IDC_SPREAD_LOW, m_spreadLow, ALERT_SPREAD_LOW);
    threshold(IDC_VOLUME, static_cast<double>(m_volume), ALERT_VOLUME);
    threshold(IDC_LAST_HIGH, m_lastHigh, ALERT_LAST_HIGH);
    threshold(IDC_LAST_LOW, m_lastLow, ALERT_LAST_LOW);
    gain(IDC_GAIN, m_gain);
}

void CAlertDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A new palette (a dark desktop theme, say) recolours the edits from it.
    if (event->type() == QEvent::PaletteChange && !m_edits.isEmpty())
        updateEditColours();
}

void CAlertDlg::armTimer(std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

void CAlertDlg::showStatus(const QString& text)
{
    m_statusLine->setText(text);
    m_statusLine->setAccessibleName(text);
}

QString CAlertDlg::nextRefreshText() const
{
    return QTime::currentTime().addMSecs(m_timer.remainingTime()).toString(QStringLiteral("HH:mm:ss"));
}

void CAlertDlg::message(const QString& text)
{
    // Modal to this window alone: the main windows go on while it waits for the user.
    ShowMessage(m_context.dialogs, this, text, MessageModality::Window);
}

void CAlertDlg::onClose()
{
    close();
}

void CAlertDlg::reject()
{
    // Escape closes the window, as Close does.
    close();
}

void CAlertDlg::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    // A refresh under way ends here; its late answer is never shown.
    m_thread.stop();
    // Not QDialog's own closeEvent: it would reject(), which closes, which is this.
    event->accept();
    emit closing();
}

} // namespace orvex::gui
