// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "services/ServicesDialog.h"

#include "dialogs/MessageBox.h"
#include "quoted/ProviderTable.h"
#include "services/NetworkProxy.h"
#include "services/ProviderKeys.h"
#include "services/ProviderTest.h"
#include "settings/FetchSettings.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace orvex::gui {

namespace {

// A control's accessible name: its label's text as read, without the mnemonic or the colon.
QString PlainText(const QString& text)
{
    QString plain = QString(text).remove(QLatin1Char('&'));
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain;
}

template <typename Button>
Button* MakeButton(QWidget* parent, const QString& text, const QString& name)
{
    auto* button = new Button(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(PlainText(text));
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, QLabel* label, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(PlainText(label->text()));
    label->setBuddy(edit);
    return edit;
}

QSpinBox* MakeSeconds(QWidget* parent, QLabel* label, const QString& name, int minimum, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setAccessibleName(PlainText(label->text()));
    label->setBuddy(spin);
    return spin;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The provider's word in its controls' object names: its label without blanks ("sourceFinnhub", "finnhubKey").
QString ObjectWord(const quoted::ProviderRow& row)
{
    return QString::fromUtf8(row.label).remove(QLatin1Char(' '));
}

QString LowerFirst(QString word)
{
    if (!word.isEmpty())
        word[0] = word[0].toLower();
    return word;
}

} // namespace

ServicesDialog::ServicesDialog(ProviderKeys& keys, DialogRunner dialogs, QWidget* parent)
    : QDialog(parent), m_keys(keys), m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("servicesDialog"));
    setWindowTitle(tr("Services"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    buildSourceGroup(layout);
    buildConnectionGroup(layout);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ServicesDialog::onOk);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);

    // Reading order, as the user sees the controls; within a group of radio buttons the arrows move.
    QList<QWidget*> order{m_simulated, m_replay, m_replayDirectory, m_browseDirectory};
    for (const ProviderChoice& provider : m_providers) {
        order << provider.button << provider.test;
        if (provider.key != nullptr)
            order << provider.key;
    }
    for (QComboBox* fallback : m_fallbacks)
        order << fallback;
    order << m_showKeys << m_hosts << m_quoteHost << m_realtimeHost << m_makerHost << m_noProxy << m_environmentProxy
          << m_addressProxy << m_proxyAddress << m_caFile << m_browseCaFile << m_connectLimit << m_stallLimit
          << m_totalLimit << ok << cancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_tester = m_testThread.start(std::make_unique<ProviderTester>());
    connect(m_tester, &ProviderTester::tested, this, &ServicesDialog::providerTested);

    loadSettings();
    updateEnabled();
    readKeys();
}

ServicesDialog::~ServicesDialog() = default;

void ServicesDialog::buildSourceGroup(QVBoxLayout* layout)
{
    auto* group = new QGroupBox(tr("Quote source"), this);
    group->setObjectName(QStringLiteral("sourceGroup"));
    auto* grid = new QGridLayout(group);
    m_sources = new QButtonGroup(this);
    int row = 0;
    const auto addSource = [&](QRadioButton* button) {
        m_sources->addButton(button);
        grid->addWidget(button, row++, 0, 1, 3);
        connect(button, &QRadioButton::toggled, this, &ServicesDialog::updateEnabled);
    };
    const auto addField = [&](QLabel* label, QWidget* field, QWidget* button = nullptr) {
        label->setIndent(20);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, button != nullptr ? 1 : 2);
        if (button != nullptr)
            grid->addWidget(button, row, 2);
        ++row;
    };

    m_simulated = MakeButton<QRadioButton>(group, tr("&Simulated quotes"), QStringLiteral("sourceSimulated"));
    addSource(m_simulated);

    m_replay = MakeButton<QRadioButton>(group, tr("Re&play a journal directory"), QStringLiteral("sourceReplay"));
    addSource(m_replay);
    QLabel* directoryLabel = MakeLabel(group, tr("&Journal directory:"), QStringLiteral("replayDirectoryLabel"));
    m_replayDirectory = MakeEdit(group, directoryLabel, QStringLiteral("replayDirectory"));
    m_replayDirectory->setMinimumWidth(280);
    m_browseDirectory = MakeButton<QPushButton>(group, tr("&Browse..."), QStringLiteral("browseReplayDirectory"));
    m_browseDirectory->setAutoDefault(false);
    connect(m_browseDirectory, &QPushButton::clicked, this, &ServicesDialog::browseDirectory);
    addField(directoryLabel, m_replayDirectory, m_browseDirectory);

    for (const quoted::ProviderRow& entry : quoted::ProviderTable()) {
        const QString word = ObjectWord(entry);
        const QString lower = LowerFirst(word);
        ProviderChoice provider;
        provider.row = &entry;
        provider.button = MakeButton<QRadioButton>(group, tr(entry.choiceText), QStringLiteral("source") + word);
        m_sources->addButton(provider.button);
        connect(provider.button, &QRadioButton::toggled, this, &ServicesDialog::updateEnabled);
        grid->addWidget(provider.button, row, 0, 1, 2);
        provider.test = MakeButton<QPushButton>(group, tr("Test"), lower + QStringLiteral("Test"));
        provider.test->setAccessibleDescription(
            tr("Asks %1 for one quote with the key given").arg(QString::fromUtf8(entry.label)));
        provider.test->setAutoDefault(false);
        const std::size_t index = m_providers.size();
        connect(provider.test, &QPushButton::clicked, this, [this, index] { testProvider(index); });
        grid->addWidget(provider.test, row++, 2);
        if (entry.needsKey) {
            QLabel* keyLabel = MakeLabel(group, tr(entry.keyText), lower + QStringLiteral("KeyLabel"));
            provider.key = MakeEdit(group, keyLabel, lower + QStringLiteral("Key"));
            provider.key->setEchoMode(QLineEdit::Password);
            // A key is a secret: no prediction or input-method history keeps it.
            provider.key->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
            QLabel* signUp = nullptr;
            if (*entry.signUp != '\0') {
                signUp = MakeLabel(group,
                                   QStringLiteral("<a href=\"%1\">%2</a>")
                                       .arg(QString::fromUtf8(entry.signUp).toHtmlEscaped(), tr("Get a free key")),
                                   lower + QStringLiteral("SignUp"));
                signUp->setAccessibleName(tr("Get a free %1 key").arg(QString::fromUtf8(entry.label)));
                signUp->setToolTip(QString::fromUtf8(entry.signUp));
                signUp->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
                // The desktop's browser opens it: the sign-up pages need far more than the quote browser gives.
                connect(signUp, &QLabel::linkActivated, this,
                        [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
            }
            addField(keyLabel, provider.key, signUp);
        }
        provider.outcome = MakeLabel(group, QString(), lower + QStringLiteral("TestOutcome"));
        provider.outcome->setIndent(20);
        provider.outcome->setWordWrap(true);
        provider.outcome->setTextFormat(Qt::PlainText);
        provider.outcome->setVisible(false);
        grid->addWidget(provider.outcome, row++, 0, 1, 3);
        m_providers.push_back(provider);
    }
    // The next providers in line, for the symbols the ones before refuse or do not quote, and for all
    // while those fail as a whole: as many as the table has beside the chosen one.
    for (std::size_t i = 0; i + 1 < quoted::ProviderTable().size(); ++i) {
        const bool first = i == 0;
        QLabel* fallbackLabel =
            MakeLabel(group, first ? tr("Then, where it has no q&uote:") : tr("Failin&g those, then:"),
                      QStringLiteral("fallbackProviderLabel") + (first ? QString() : QString::number(i + 1)));
        auto* fallback = new QComboBox(group);
        fallback->setObjectName(QStringLiteral("fallbackProvider") + (first ? QString() : QString::number(i + 1)));
        fallbackLabel->setBuddy(fallback);
        fallback->setAccessibleName(first ? tr("Then, where it has no quote") : tr("Failing those, then"));
        fallback->addItem(tr("No other provider"), QString());
        for (const quoted::ProviderRow& entry : quoted::ProviderTable())
            fallback->addItem(QString::fromUtf8(entry.label), QString::fromLatin1(entry.name));
        connect(fallback, &QComboBox::currentIndexChanged, this, &ServicesDialog::updateEnabled);
        addField(fallbackLabel, fallback);
        m_fallbacks.push_back(fallback);
    }

    m_showKeys = MakeButton<QCheckBox>(group, tr("S&how keys"), QStringLiteral("showKeys"));
    connect(m_showKeys, &QCheckBox::toggled, this, [this](bool shown) {
        for (const ProviderChoice& provider : m_providers) {
            if (provider.key != nullptr)
                provider.key->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        }
    });
    grid->addWidget(m_showKeys, row++, 1, 1, 2);

    m_keyringNotice = MakeLabel(group, QString(), QStringLiteral("keyringNotice"));
    m_keyringNotice->setWordWrap(true);
    m_keyringNotice->setVisible(false);
    grid->addWidget(m_keyringNotice, row++, 0, 1, 3);

    m_hostsInUse = MakeLabel(group, QString(), QStringLiteral("hostsInUse"));
    m_hostsInUse->setWordWrap(true);
    m_hostsInUse->setTextFormat(Qt::PlainText);
    m_hostsInUse->setVisible(false);
    grid->addWidget(m_hostsInUse, row++, 0, 1, 3);

    m_hosts = MakeButton<QRadioButton>(group, tr("&Other hosts"), QStringLiteral("sourceHosts"));
    addSource(m_hosts);
    QLabel* quoteLabel = MakeLabel(group, tr("&Quote host:"), QStringLiteral("quoteHostLabel"));
    m_quoteHost = MakeEdit(group, quoteLabel, QStringLiteral("quoteHost"));
    addField(quoteLabel, m_quoteHost);
    QLabel* realtimeLabel = MakeLabel(group, tr("&Realtime host:"), QStringLiteral("realtimeHostLabel"));
    m_realtimeHost = MakeEdit(group, realtimeLabel, QStringLiteral("realtimeHost"));
    addField(realtimeLabel, m_realtimeHost);
    QLabel* makerLabel = MakeLabel(group, tr("&Maker's host:"), QStringLiteral("makerHostLabel"));
    m_makerHost = MakeEdit(group, makerLabel, QStringLiteral("makerHost"));
    addField(makerLabel, m_makerHost);

    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
}

void ServicesDialog::buildConnectionGroup(QVBoxLayout* layout)
{
    auto* group = new QGroupBox(tr("Connection"), this);
    group->setObjectName(QStringLiteral("connectionGroup"));
    auto* grid = new QGridLayout(group);
    m_proxies = new QButtonGroup(this);
    int row = 0;

    m_noProxy = MakeButton<QRadioButton>(group, tr("&No proxy"), QStringLiteral("proxyNone"));
    m_environmentProxy =
        MakeButton<QRadioButton>(group, tr("Proxy from the en&vironment"), QStringLiteral("proxyEnvironment"));
    m_addressProxy = MakeButton<QRadioButton>(group, tr("Proxy at an &address"), QStringLiteral("proxyAddressChoice"));
    for (QRadioButton* button : {m_noProxy, m_environmentProxy, m_addressProxy}) {
        m_proxies->addButton(button);
        grid->addWidget(button, row++, 0, 1, 3);
        connect(button, &QRadioButton::toggled, this, &ServicesDialog::updateEnabled);
    }
    QLabel* addressLabel = MakeLabel(group, tr("Pro&xy address:"), QStringLiteral("proxyAddressLabel"));
    addressLabel->setIndent(20);
    m_proxyAddress = MakeEdit(group, addressLabel, QStringLiteral("proxyAddress"));
    m_proxyAddress->setPlaceholderText(QStringLiteral("host:port"));
    grid->addWidget(addressLabel, row, 0);
    grid->addWidget(m_proxyAddress, row++, 1, 1, 2);

    QLabel* caLabel = MakeLabel(group, tr("&CA file:"), QStringLiteral("caFileLabel"));
    m_caFile = MakeEdit(group, caLabel, QStringLiteral("caFile"));
    m_caFile->setPlaceholderText(tr("the system's"));
    m_browseCaFile = MakeButton<QPushButton>(group, tr("Bro&wse..."), QStringLiteral("browseCaFile"));
    m_browseCaFile->setAutoDefault(false);
    connect(m_browseCaFile, &QPushButton::clicked, this, &ServicesDialog::browseCaFile);
    grid->addWidget(caLabel, row, 0);
    grid->addWidget(m_caFile, row, 1);
    grid->addWidget(m_browseCaFile, row++, 2);

    QLabel* connectLabel = MakeLabel(group, tr("Connect l&imit (seconds):"), QStringLiteral("connectLimitLabel"));
    m_connectLimit = MakeSeconds(group, connectLabel, QStringLiteral("connectLimit"), 1, 3600);
    QLabel* stallLabel = MakeLabel(group, tr("Sta&ll limit (seconds):"), QStringLiteral("stallLimitLabel"));
    // 0 waits for a silent server as long as the total limit lets it, as a stored 0 always did.
    m_stallLimit = MakeSeconds(group, stallLabel, QStringLiteral("stallLimit"), 0, 3600);
    m_stallLimit->setSpecialValueText(tr("No limit"));
    QLabel* totalLabel = MakeLabel(group, tr("&Total limit (seconds):"), QStringLiteral("totalLimitLabel"));
    m_totalLimit = MakeSeconds(group, totalLabel, QStringLiteral("totalLimit"), 0, 86400);
    m_totalLimit->setSpecialValueText(tr("No limit"));
    for (auto [label, spin] : {std::pair{connectLabel, m_connectLimit}, std::pair{stallLabel, m_stallLimit},
                               std::pair{totalLabel, m_totalLimit}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(spin, row++, 1);
    }

    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
}

void ServicesDialog::loadSettings()
{
    const Settings settings;
    const QString source = settings.value(Setting::QuoteSource);
    QRadioButton* chosen = m_simulated;
    if (source == QLatin1String("replay"))
        chosen = m_replay;
    else if (source == QLatin1String("hosts"))
        chosen = m_hosts;
    for (const ProviderChoice& provider : m_providers) {
        if (source == QLatin1String(provider.row->name))
            chosen = provider.button;
    }
    chosen->setChecked(true);
    m_replayDirectory->setText(settings.value(Setting::ReplayDirectory));
    selectFallback(settings.value(Setting::QuoteFallback).split(QLatin1Char(','), Qt::SkipEmptyParts));
    m_quoteHost->setText(settings.value(Setting::YahooHost));
    m_realtimeHost->setText(settings.value(Setting::DatekHost));
    m_makerHost->setText(settings.value(Setting::MakerHost));

    const QString proxy = settings.value(Setting::ProxyMode);
    if (proxy == QLatin1String(kProxyNone))
        m_noProxy->setChecked(true);
    else if (proxy == QLatin1String(kProxyAddress))
        m_addressProxy->setChecked(true);
    else
        m_environmentProxy->setChecked(true);
    m_proxyAddress->setText(settings.value(Setting::ProxyAddress));
    m_caFile->setText(settings.value(Setting::CaFile));
    m_connectLimit->setValue(settings.value(Setting::FetchConnectSeconds));
    m_stallLimit->setValue(settings.value(Setting::FetchStallSeconds));
    m_totalLimit->setValue(settings.value(Setting::FetchTotalSeconds));
}

void ServicesDialog::readKeys()
{
    QPointer<ServicesDialog> self(this);
    for (std::size_t i = 0; i < m_providers.size(); ++i) {
        if (m_providers[i].key == nullptr)
            continue;
        ++m_pendingReads;
        m_keys.read(QString::fromLatin1(m_providers[i].row->name), [self, i](const ProviderKeyResult& result) {
            if (self)
                self->keyRead(i, result);
        });
    }
}

void ServicesDialog::keyRead(std::size_t index, const ProviderKeyResult& result)
{
    ProviderChoice& provider = m_providers[index];
    provider.stored = result.key;
    // A key typed while the keyring was asked is the user's word.
    if (!provider.key->isModified())
        provider.key->setText(result.key);
    if (!result.error.isEmpty())
        showKeyringNotice(result.error);
    else if (result.sessionOnly)
        showKeyringNotice(ProviderKeys::SessionOnlyNotice());
    --m_pendingReads;
}

void ServicesDialog::showKeyringNotice(const QString& text)
{
    m_keyringNotice->setText(text);
    m_keyringNotice->setAccessibleName(text);
    m_keyringNotice->setVisible(true);
}

void ServicesDialog::showHostsInUse(const QString& quoteHost)
{
    m_sourceLocked = true;
    const QString text = tr("The hosts given on the command line (quote host %1) are in use for this run. Start "
                            "Corvane without --yahoo-host, --datek-host and --maker-host to use the source "
                            "chosen here.")
                             .arg(quoteHost);
    m_hostsInUse->setText(text);
    m_hostsInUse->setAccessibleName(text);
    m_hostsInUse->setVisible(true);
    updateEnabled();
}

void ServicesDialog::showSourceInUse(const QuoteSourceChoice& source)
{
    if (source.name == QLatin1String("replay")) {
        m_replay->setChecked(true);
        m_replayDirectory->setText(source.replayDirectory);
    } else if (source.name == QLatin1String("simulated")) {
        m_simulated->setChecked(true);
    }
    for (const ProviderChoice& provider : m_providers) {
        if (source.name == QLatin1String(provider.row->name)) {
            provider.button->setChecked(true);
            selectFallback(source.fallbacks);
        }
    }
}

void ServicesDialog::selectFallback(const QStringList& fallbacks)
{
    for (std::size_t i = 0; i < m_fallbacks.size(); ++i) {
        const qsizetype at = qsizetype(i);
        const int index = at < fallbacks.size() ? m_fallbacks[i]->findData(fallbacks[at].trimmed().toLower()) : 0;
        m_fallbacks[i]->setCurrentIndex(index < 0 ? 0 : index);
    }
}

QStringList ServicesDialog::chosenFallbacks() const
{
    QStringList chosen;
    for (const QComboBox* fallback : m_fallbacks) {
        const QString name = fallback->currentData().toString();
        if (name.isEmpty())
            break;
        chosen << name;
    }
    return chosen;
}

void ServicesDialog::testProvider(std::size_t index)
{
    ProviderChoice& provider = m_providers[index];
    const QString key = provider.key != nullptr ? provider.key->text().trimmed() : QString();
    provider.outcome->setVisible(true);
    if (provider.row->needsKey && key.isEmpty()) {
        provider.outcome->setText(
            tr("Enter the key of your %1 account first.").arg(QString::fromUtf8(provider.row->label)));
        return;
    }
    provider.test->setEnabled(false);
    provider.outcome->setText(tr("Testing..."));
    const QString base = m_testBase;
    ProviderTester* tester = m_tester;
    m_testThread.post([tester, index, base, key] { tester->test(index, base, key); });
}

void ServicesDialog::providerTested(std::size_t index, const QString& outcome)
{
    ProviderChoice& provider = m_providers[index];
    provider.test->setEnabled(true);
    provider.outcome->setText(outcome);
    provider.outcome->setAccessibleName(outcome);
}

void ServicesDialog::updateEnabled()
{
    for (QAbstractButton* button : m_sources->buttons())
        button->setEnabled(!m_sourceLocked);
    const bool replay = m_replay->isChecked() && !m_sourceLocked;
    m_replayDirectory->setEnabled(replay);
    m_browseDirectory->setEnabled(replay);
    bool live = false;
    for (const ProviderChoice& provider : m_providers)
        live = live || provider.button->isChecked();
    const QStringList fallbacks = live ? chosenFallbacks() : QStringList();
    // Each is open once the one before it names a provider.
    for (std::size_t i = 0; i < m_fallbacks.size(); ++i)
        m_fallbacks[i]->setEnabled(live && !m_sourceLocked && qsizetype(i) <= fallbacks.size());
    for (const ProviderChoice& provider : m_providers) {
        if (provider.key != nullptr)
            provider.key->setEnabled(provider.button->isChecked() || m_sourceLocked ||
                                     fallbacks.contains(QLatin1String(provider.row->name)));
    }
    const bool hosts = m_hosts->isChecked() && !m_sourceLocked;
    m_quoteHost->setEnabled(hosts);
    m_realtimeHost->setEnabled(hosts);
    m_makerHost->setEnabled(hosts);
    m_proxyAddress->setEnabled(m_addressProxy->isChecked());
}

QString ServicesDialog::chosenSourceName() const
{
    if (m_replay->isChecked())
        return QStringLiteral("replay");
    if (m_hosts->isChecked())
        return QStringLiteral("hosts");
    for (const ProviderChoice& provider : m_providers) {
        if (provider.button->isChecked())
            return QString::fromLatin1(provider.row->name);
    }
    return QStringLiteral("simulated");
}

QuoteSourceChoice ServicesDialog::chosenSource() const
{
    QuoteSourceChoice choice;
    choice.name = chosenSourceName();
    choice.replayDirectory = m_replayDirectory->text().trimmed();
    choice.fallbacks = chosenFallbacks();
    choice.quoteHost = m_quoteHost->text().trimmed();
    choice.realtimeHost = m_realtimeHost->text().trimmed();
    choice.makerHost = m_makerHost->text().trimmed();
    return choice;
}

QString ServicesDialog::chosenProxyMode() const
{
    if (m_noProxy->isChecked())
        return QString::fromLatin1(kProxyNone);
    if (m_addressProxy->isChecked())
        return QString::fromLatin1(kProxyAddress);
    return QString::fromLatin1(kProxyEnvironment);
}

QString ServicesDialog::problem() const
{
    const QString source = chosenSourceName();
    if (source == QLatin1String("replay")) {
        const QString directory = m_replayDirectory->text().trimmed();
        if (directory.isEmpty())
            return tr("Choose the journal directory to replay.");
        if (!QFileInfo(directory).isDir())
            return tr("The journal directory %1 does not exist.").arg(directory);
    }
    const QuoteSourceChoice chosen = chosenSource();
    const QStringList live = chosen.liveProviders();
    if (!live.isEmpty()) {
        // A provider named twice would be asked once: the first one named again is the one to say.
        QStringList seen{chosen.name};
        for (qsizetype i = 0; i < chosen.fallbacks.size(); ++i) {
            if (seen.contains(chosen.fallbacks[i]))
                return tr("%1 is chosen already; choose another provider to ask then, or none.")
                    .arg(m_fallbacks[std::size_t(i)]->currentText());
            seen << chosen.fallbacks[i];
        }
    }
    for (const ProviderChoice& provider : m_providers) {
        if (provider.key != nullptr && live.contains(QLatin1String(provider.row->name)) &&
            provider.key->text().trimmed().isEmpty())
            return tr("%1 needs a key: enter the key of your %1 account.").arg(QString::fromUtf8(provider.row->label));
    }
    if (source == QLatin1String("hosts")) {
        for (const QLineEdit* host : {m_quoteHost, m_realtimeHost, m_makerHost}) {
            const QString text = host->text().trimmed();
            if (text.isEmpty())
                return tr("Enter the %1 of the other hosts.").arg(host->accessibleName().toLower());
            if (text.contains(QLatin1Char(' ')))
                return tr("The %1 \"%2\" has a blank in it.").arg(host->accessibleName().toLower(), text);
        }
    }
    if (m_addressProxy->isChecked()) {
        const QString problem = ProxyAddressProblem(m_proxyAddress->text());
        if (!problem.isEmpty())
            return problem;
    }
    const QString caFile = m_caFile->text().trimmed();
    if (!caFile.isEmpty() && !QFileInfo(caFile).isFile())
        return tr("The CA file %1 does not exist.").arg(caFile);
    return QString();
}

void ServicesDialog::onOk()
{
    if (m_pendingWrites > 0)
        return;
    const QString why = problem();
    if (!why.isEmpty()) {
        ShowMessage(m_dialogs, this, why);
        return;
    }
    // The keys first: when the keyring refuses one, nothing of the settings changes either.
    m_writeError.clear();
    m_writeSessionOnly = false;
    QPointer<ServicesDialog> self(this);
    QList<std::size_t> changed;
    for (std::size_t i = 0; i < m_providers.size(); ++i) {
        if (m_providers[i].key != nullptr && m_providers[i].key->text().trimmed() != m_providers[i].stored)
            changed.append(i);
    }
    if (changed.isEmpty()) {
        finishSave();
        return;
    }
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_pendingWrites = static_cast<int>(changed.size());
    for (std::size_t i : changed) {
        const QString key = m_providers[i].key->text().trimmed();
        m_keys.write(QString::fromLatin1(m_providers[i].row->name), key,
                     [self, i, key](const ProviderKeyResult& result) {
                         if (!self)
                             return;
                         if (result.error.isEmpty())
                             self->m_providers[i].stored = key;
                         self->keyWritten(result);
                     });
    }
}

void ServicesDialog::keyWritten(const ProviderKeyResult& result)
{
    if (!result.error.isEmpty())
        m_writeError = result.error;
    if (result.sessionOnly)
        m_writeSessionOnly = true;
    if (--m_pendingWrites > 0)
        return;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
    if (!m_writeError.isEmpty()) {
        ShowMessage(m_dialogs, this, m_writeError);
        return;
    }
    finishSave();
}

void ServicesDialog::finishSave()
{
    if (m_writeSessionOnly && m_keyringNotice->isHidden())
        ShowMessage(m_dialogs, this, ProviderKeys::SessionOnlyNotice());
    saveSettings();
    accept();
}

void ServicesDialog::saveSettings()
{
    const QuoteSourceChoice source = chosenSource();
    Settings settings;
    settings.setValue(Setting::QuoteSource, source.name);
    settings.setValue(Setting::ReplayDirectory, source.replayDirectory);
    settings.setValue(Setting::QuoteFallback, source.fallbacks.join(QLatin1Char(',')));
    settings.setValue(Setting::YahooHost, source.quoteHost);
    settings.setValue(Setting::DatekHost, source.realtimeHost);
    settings.setValue(Setting::MakerHost, source.makerHost);
    settings.setValue(Setting::ProxyMode, chosenProxyMode());
    settings.setValue(Setting::ProxyAddress, m_proxyAddress->text().trimmed());
    settings.setValue(Setting::CaFile, m_caFile->text().trimmed());
    settings.setValue(Setting::FetchConnectSeconds, m_connectLimit->value());
    settings.setValue(Setting::FetchStallSeconds, m_stallLimit->value());
    settings.setValue(Setting::FetchTotalSeconds, m_totalLimit->value());
    settings.sync();
}

void ServicesDialog::browseDirectory()
{
    QFileDialog chooser(this, tr("Journal directory"), m_replayDirectory->text());
    chooser.setObjectName(QStringLiteral("replayDirectoryChooser"));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    if (m_dialogs.Run(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_replayDirectory->setText(QDir::toNativeSeparators(chooser.selectedFiles().constFirst()));
}

void ServicesDialog::browseCaFile()
{
    const QString current = m_caFile->text().trimmed();
    QFileDialog chooser(this, tr("CA file"), current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
    chooser.setObjectName(QStringLiteral("caFileChooser"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setNameFilters({tr("Certificates (*.pem *.crt)"), tr("All files (*)")});
    if (m_dialogs.Run(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_caFile->setText(QDir::toNativeSeparators(chooser.selectedFiles().constFirst()));
}

} // namespace orvex::gui
