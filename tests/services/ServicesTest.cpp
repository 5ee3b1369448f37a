// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServicesTests.h"

#include "gui/app/AppTestKit.h"

#include "app/CMainFrame.h"
#include "app/COrvexApp.h"
#include "browser/PageFetchWorker.h"
#include "commands/CommandIds.h"
#include "net/FetchUrl.h"
#include "quoted/ProviderTable.h"
#include "services/LocalQuoteService.h"
#include "services/NetworkProxy.h"
#include "services/ProviderKeys.h"
#include "services/ServicesDialog.h"
#include "settings/FetchSettings.h"
#include "settings/Settings.h"
#include "support/QuoteServiceProcess.h"

#include "quoted/AnswerStandIn.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>

using namespace orvex;
using namespace orvex::gui;

namespace {

template <typename T = QWidget>
T* Child(QWidget& dialog, const QString& name)
{
    return dialog.findChild<T*>(name);
}

void SetText(QWidget& dialog, const QString& name, const QString& text)
{
    auto* edit = Child<QLineEdit>(dialog, name);
    QVERIFY2(edit != nullptr, qPrintable(name));
    edit->setText(text);
}

void Click(QWidget& dialog, const QString& name)
{
    auto* button = Child<QAbstractButton>(dialog, name);
    QVERIFY2(button != nullptr, qPrintable(name));
    button->click();
}

bool WaitForKeys(ServicesDialog& dialog)
{
    return QTest::qWaitFor([&] { return dialog.keysRead(); }, 10000);
}

// Presses OK and waits until the dialog has ended, as it does after the keyring answered.
bool PressOk(ServicesDialog& dialog)
{
    Click(dialog, QStringLiteral("okButton"));
    return QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 10000);
}

QByteArray SettingsFileBytes()
{
    Settings settings;
    settings.sync();
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every file below HOME that holds text: where a key kept in the clear would end up.
QStringList FilesHolding(const QByteArray& text)
{
    QStringList found;
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.size() > (16 << 20) || !file.open(QIODevice::ReadOnly))
            continue;
        if (file.readAll().contains(text))
            found.append(file.fileName());
    }
    return found;
}

ProviderKeyResult Read(ProviderKeys& keys, const QString& provider)
{
    std::optional<ProviderKeyResult> result;
    keys.read(provider, [&](const ProviderKeyResult& r) { result = r; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result.value_or(ProviderKeyResult{{}, QStringLiteral("no answer"), false, {}});
}

ProviderKeyResult Write(ProviderKeys& keys, const QString& provider, const QString& key)
{
    std::optional<ProviderKeyResult> result;
    keys.write(provider, key, [&](const ProviderKeyResult& r) { result = r; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result.value_or(ProviderKeyResult{{}, QStringLiteral("no answer"), false, {}});
}

bool RealKeyring()
{
    return qEnvironmentVariableIsSet("ORVEX_TEST_KEYRING");
}

QString TempFile(const QTemporaryDir& directory, const QString& name)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("-----BEGIN CERTIFICATE-----\n");
    return path;
}

// A main window of a session whose program runs its own quote service, as a fresh home does.
CMainFrame* StartWithLocalService(AppSession& session)
{
    AppOptions options;
    options.localQuoteService = true;
    options.quoteServiceProgram = QStringLiteral(ORVEX_QUOTED_PATH);
    return session.Start(options);
}

// Takes the addresses the desktop's browser would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// The word of a provider's controls' object names: "finnhub" of "finnhubSignUp", "twelveData" of "twelveDataKey".
QString LowerFirstWord(const quoted::ProviderRow& row)
{
    QString word = QString::fromUtf8(row.label).remove(QLatin1Char(' '));
    word[0] = word[0].toLower();
    return word;
}

constexpr char kTestKey[] = "t3stKeyNeverShownAnywhere";

} // namespace

void ServicesTest::init()
{
    QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication)).clear();
    Settings().sync();
}

void ServicesTest::freshSettingsOpenAsDefaults()
{
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Services"));
    QVERIFY(Child<QRadioButton>(dialog, QStringLiteral("sourceSimulated"))->isChecked());
    QVERIFY(Child<QRadioButton>(dialog, QStringLiteral("proxyEnvironment"))->isChecked());
    QCOMPARE(Child<QSpinBox>(dialog, QStringLiteral("connectLimit"))->value(), 30);
    QCOMPARE(Child<QSpinBox>(dialog, QStringLiteral("stallLimit"))->value(), 60);
    QCOMPARE(Child<QSpinBox>(dialog, QStringLiteral("totalLimit"))->value(), 300);
    QCOMPARE(Child<QLineEdit>(dialog, QStringLiteral("quoteHost"))->text(), QStringLiteral("quote.yahoo.com"));
    for (const char* name : {"finnhubKey", "twelveDataKey"})
        QCOMPARE(Child<QLineEdit>(dialog, QString::fromLatin1(name))->echoMode(), QLineEdit::Password);
    // Only the chosen source's fields take input.
    QVERIFY(!Child<QLineEdit>(dialog, QStringLiteral("replayDirectory"))->isEnabled());
    QVERIFY(!Child<QLineEdit>(dialog, QStringLiteral("finnhubKey"))->isEnabled());
    QVERIFY(!Child<QLineEdit>(dialog, QStringLiteral("proxyAddress"))->isEnabled());
    Click(dialog, QStringLiteral("sourceFinnhub"));
    QVERIFY(Child<QLineEdit>(dialog, QStringLiteral("finnhubKey"))->isEnabled());
}

void ServicesTest::okWritesEveryControl_data()
{
    QTest::addColumn<QString>("sourceButton");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("proxyButton");
    QTest::addColumn<QString>("proxyMode");
    QTest::addColumn<int>("total");
    QTest::newRow("simulated, no proxy") << "sourceSimulated"
                                         << "simulated"
                                         << "proxyNone"
                                         << "none" << 0;
    QTest::newRow("replay, proxy of the environment") << "sourceReplay"
                                                      << "replay"
                                                      << "proxyEnvironment"
                                                      << "environment" << 45;
    QTest::newRow("yahoo, proxy at an address") << "sourceYahoo"
                                                << "yahoo"
                                                << "proxyAddressChoice"
                                                << "address" << 600;
    QTest::newRow("finnhub") << "sourceFinnhub"
                             << "finnhub"
                             << "proxyNone"
                             << "none" << 300;
    QTest::newRow("twelvedata") << "sourceTwelveData"
                                << "twelvedata"
                                << "proxyNone"
                                << "none" << 300;
    QTest::newRow("other hosts") << "sourceHosts"
                                 << "hosts"
                                 << "proxyAddressChoice"
                                 << "address" << 1;
}

void ServicesTest::okWritesEveryControl()
{
    QFETCH(QString, sourceButton);
    QFETCH(QString, source);
    QFETCH(QString, proxyButton);
    QFETCH(QString, proxyMode);
    QFETCH(int, total);
    QTemporaryDir journal;
    const QString caFile = TempFile(journal, QStringLiteral("ca.pem"));
    ProviderKeys keys;
    ScriptedDialogs seam;
    {
        ServicesDialog dialog(keys, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        Click(dialog, sourceButton);
        Click(dialog, proxyButton);
        SetText(dialog, QStringLiteral("replayDirectory"), journal.path());
        SetText(dialog, QStringLiteral("quoteHost"), QStringLiteral("127.0.0.1:8001"));
        SetText(dialog, QStringLiteral("realtimeHost"), QStringLiteral("http://127.0.0.1:8002"));
        SetText(dialog, QStringLiteral("makerHost"), QStringLiteral("maker.example"));
        SetText(dialog, QStringLiteral("proxyAddress"), QStringLiteral("proxy.example:3128"));
        SetText(dialog, QStringLiteral("caFile"), caFile);
        if (source == QLatin1String("finnhub"))
            SetText(dialog, QStringLiteral("finnhubKey"), QStringLiteral("fh-key-1"));
        if (source == QLatin1String("twelvedata"))
            SetText(dialog, QStringLiteral("twelveDataKey"), QStringLiteral("td-key-2"));
        Child<QSpinBox>(dialog, QStringLiteral("connectLimit"))->setValue(7);
        Child<QSpinBox>(dialog, QStringLiteral("stallLimit"))->setValue(8);
        Child<QSpinBox>(dialog, QStringLiteral("totalLimit"))->setValue(total);
        QVERIFY(PressOk(dialog));
        QCOMPARE(seam.messages(), QStringList());
    }
    const Settings settings;
    QCOMPARE(settings.value(Setting::QuoteSource), source);
    QCOMPARE(settings.value(Setting::ReplayDirectory), journal.path());
    QCOMPARE(settings.value(Setting::YahooHost), QStringLiteral("127.0.0.1:8001"));
    QCOMPARE(settings.value(Setting::DatekHost), QStringLiteral("http://127.0.0.1:8002"));
    QCOMPARE(settings.value(Setting::MakerHost), QStringLiteral("maker.example"));
    QCOMPARE(settings.value(Setting::ProxyMode), proxyMode);
    QCOMPARE(settings.value(Setting::ProxyAddress), QStringLiteral("proxy.example:3128"));
    QCOMPARE(settings.value(Setting::CaFile), caFile);
    QCOMPARE(settings.value(Setting::FetchConnectSeconds), 7);
    QCOMPARE(settings.value(Setting::FetchStallSeconds), 8);
    QCOMPARE(settings.value(Setting::FetchTotalSeconds), total);

    // Opened again, the dialog shows what it saved.
    ServicesDialog again(keys, seam.runner());
    QVERIFY(WaitForKeys(again));
    QVERIFY(Child<QRadioButton>(again, sourceButton)->isChecked());
    QVERIFY(Child<QRadioButton>(again, proxyButton)->isChecked());
    QCOMPARE(Child<QLineEdit>(again, QStringLiteral("replayDirectory"))->text(), journal.path());
    QCOMPARE(Child<QLineEdit>(again, QStringLiteral("caFile"))->text(), caFile);
    QCOMPARE(Child<QLineEdit>(again, QStringLiteral("makerHost"))->text(), QStringLiteral("maker.example"));
    QCOMPARE(Child<QSpinBox>(again, QStringLiteral("totalLimit"))->value(), total);
    if (source == QLatin1String("finnhub"))
        QCOMPARE(Child<QLineEdit>(again, QStringLiteral("finnhubKey"))->text(), QStringLiteral("fh-key-1"));
    if (source == QLatin1String("twelvedata"))
        QCOMPARE(Child<QLineEdit>(again, QStringLiteral("twelveDataKey"))->text(), QStringLiteral("td-key-2"));
}

void ServicesTest::refusesBadEntriesAndSavesNothing_data()
{
    QTest::addColumn<QString>("sourceButton");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("replay without a directory") << "sourceReplay"
                                                << "replayDirectory"
                                                << ""
                                                << "Choose the journal directory";
    QTest::newRow("replay of a missing directory") << "sourceReplay"
                                                   << "replayDirectory"
                                                   << "/nonexistent/orvex-journal"
                                                   << "The journal directory /nonexistent/orvex-journal does not exist";
    QTest::newRow("finnhub without a key") << "sourceFinnhub"
                                           << "finnhubKey"
                                           << "   "
                                           << "Finnhub needs a key";
    QTest::newRow("twelvedata without a key") << "sourceTwelveData"
                                              << "twelveDataKey"
                                              << ""
                                              << "Twelve Data needs a key";
    QTest::newRow("other hosts with an empty host") << "sourceHosts"
                                                    << "realtimeHost"
                                                    << " "
                                                    << "Enter the realtime host";
    QTest::newRow("proxy address empty") << "proxyAddressChoice"
                                         << "proxyAddress"
                                         << ""
                                         << "Give the proxy's address";
    QTest::newRow("proxy address with a path") << "proxyAddressChoice"
                                               << "proxyAddress"
                                               << "http://proxy.example:8080/x"
                                               << "is not host:port";
    QTest::newRow("CA file missing") << "sourceSimulated"
                                     << "caFile"
                                     << "/nonexistent/ca.pem"
                                     << "The CA file /nonexistent/ca.pem does not exist";
}

void ServicesTest::refusesBadEntriesAndSavesNothing()
{
    QFETCH(QString, sourceButton);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Settings().setValue(Setting::QuoteSource, QStringLiteral("yahoo"));
    const QByteArray before = SettingsFileBytes();
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    Click(dialog, sourceButton);
    // A key typed for the other provider is not written either.
    Click(dialog, QStringLiteral("sourceTwelveData"));
    SetText(dialog, QStringLiteral("twelveDataKey"), QStringLiteral("td-not-saved"));
    Click(dialog, sourceButton);
    SetText(dialog, field, text);
    Click(dialog, QStringLiteral("okButton"));
    QTest::qWait(100);
    QCOMPARE(seam.messages().size(), 1);
    QVERIFY2(seam.messages().front().contains(message), qPrintable(seam.messages().front()));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(SettingsFileBytes(), before);
    QCOMPARE(Read(keys, QStringLiteral("twelvedata")).key, QString());
}

void ServicesTest::cancelAndEscapeSaveNothing()
{
    ProviderKeys keys;
    ScriptedDialogs seam;
    const QByteArray before = SettingsFileBytes();
    {
        ServicesDialog dialog(keys, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Click(dialog, QStringLiteral("sourceYahoo"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(SettingsFileBytes(), before);
    {
        // Enter in a field presses OK, the default button.
        ServicesDialog dialog(keys, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Click(dialog, QStringLiteral("sourceYahoo"));
        auto* caFile = Child<QLineEdit>(dialog, QStringLiteral("caFile"));
        caFile->setFocus();
        QTest::keyClick(caFile, Qt::Key_Return);
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("yahoo"));
}

void ServicesTest::browseFillsTheFields()
{
    QTemporaryDir directory;
    const QString caFile = TempFile(directory, QStringLiteral("bundle.pem"));
    ProviderKeys keys;
    ScriptedDialogs seam;
    QStringList chooserNames;
    const auto choose = [&chooserNames](const QString& path) {
        return [&chooserNames, path](QDialog& dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            if (chooser == nullptr)
                return int(QDialog::Rejected);
            chooserNames.append(chooser->objectName());
            chooser->selectFile(path);
            return int(QDialog::Accepted);
        };
    };
    seam.Queue(choose(directory.path()));
    seam.Queue(choose(caFile));
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    Click(dialog, QStringLiteral("sourceReplay"));
    Click(dialog, QStringLiteral("browseReplayDirectory"));
    Click(dialog, QStringLiteral("browseCaFile"));
    QCOMPARE(chooserNames, QStringList({QStringLiteral("replayDirectoryChooser"), QStringLiteral("caFileChooser")}));
    QCOMPARE(Child<QLineEdit>(dialog, QStringLiteral("replayDirectory"))->text(), directory.path());
    QCOMPARE(Child<QLineEdit>(dialog, QStringLiteral("caFile"))->text(), caFile);
    // A chooser cancelled keeps the field.
    Click(dialog, QStringLiteral("browseCaFile"));
    QCOMPARE(Child<QLineEdit>(dialog, QStringLiteral("caFile"))->text(), caFile);
}

void ServicesTest::keyIsNeverInTheSettingsFileAndIsReadBack()
{
    const QString secret = QStringLiteral("fh-Secret-7Q2x");
    ProviderKeys keys;
    ScriptedDialogs seam;
    {
        ServicesDialog dialog(keys, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        Click(dialog, QStringLiteral("sourceFinnhub"));
        // Blanks around a pasted key are not part of it.
        SetText(dialog, QStringLiteral("finnhubKey"), QStringLiteral(" ") + secret + QStringLiteral("\t"));
        QVERIFY(PressOk(dialog));
    }
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("finnhub"));
    QVERIFY(!SettingsFileBytes().contains(secret.toUtf8()));
    QVERIFY(!SettingsFileBytes().isEmpty());
    QCOMPARE(FilesHolding(secret.toUtf8()), QStringList());

    ServicesDialog again(keys, seam.runner());
    QVERIFY(WaitForKeys(again));
    QCOMPARE(Child<QLineEdit>(again, QStringLiteral("finnhubKey"))->text(), secret);
    auto* notice = Child<QLabel>(again, QStringLiteral("keyringNotice"));
    if (RealKeyring()) {
        QVERIFY(notice->isHidden());
    } else {
        QVERIFY(!notice->isHidden());
        QCOMPARE(notice->text(), ProviderKeys::SessionOnlyNotice());
    }
}

void ServicesTest::keysWithoutAKeyringLiveInThisRunOnly()
{
    if (RealKeyring())
        QSKIP("a keyring runs");
    ProviderKeys keys;
    ProviderKeyResult written = Write(keys, QStringLiteral("twelvedata"), QStringLiteral("td-run-only"));
    QCOMPARE(written.error, QString());
    QVERIFY(written.sessionOnly);
    QVERIFY(!written.keyringProblem.isEmpty());
    ProviderKeyResult read = Read(keys, QStringLiteral("twelvedata"));
    QCOMPARE(read.key, QStringLiteral("td-run-only"));
    QVERIFY(read.sessionOnly);
    QCOMPARE(Read(keys, QStringLiteral("finnhub")).key, QString());

    // Another run of the program (a new store) has no key: nothing was kept anywhere else.
    ProviderKeys nextRun;
    read = Read(nextRun, QStringLiteral("twelvedata"));
    QCOMPARE(read.key, QString());
    QCOMPARE(read.error, QString());
    QVERIFY(read.sessionOnly);
    QCOMPARE(FilesHolding("td-run-only"), QStringList());

    // An empty key removes it.
    QCOMPARE(Write(keys, QStringLiteral("twelvedata"), QString()).error, QString());
    QCOMPARE(Read(keys, QStringLiteral("twelvedata")).key, QString());
}

void ServicesTest::keysInARealKeyring()
{
    if (!RealKeyring())
        QSKIP("needs a Secret Service: tests/services/with-keyring.sh runs this with one");
    ProviderKeys keys;
    ProviderKeyResult written = Write(keys, QStringLiteral("finnhub"), QStringLiteral("fh-in-the-keyring"));
    QCOMPARE(written.error, QString());
    QVERIFY(!written.sessionOnly);
    // A new store, as the next run of the program, finds it in the keyring.
    ProviderKeys nextRun;
    ProviderKeyResult read = Read(nextRun, QStringLiteral("finnhub"));
    QCOMPARE(read.error, QString());
    QVERIFY(!read.sessionOnly);
    QCOMPARE(read.key, QStringLiteral("fh-in-the-keyring"));
    QVERIFY(!SettingsFileBytes().contains("fh-in-the-keyring"));

    // The dialog fills the field from the keyring and says nothing of a missing one.
    ScriptedDialogs seam;
    {
        ServicesDialog dialog(nextRun, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        QCOMPARE(Child<QLineEdit>(dialog, QStringLiteral("finnhubKey"))->text(), QStringLiteral("fh-in-the-keyring"));
        QVERIFY(Child<QLabel>(dialog, QStringLiteral("keyringNotice"))->isHidden());
    }

    QCOMPARE(Write(keys, QStringLiteral("finnhub"), QString()).error, QString());
    QCOMPARE(Read(nextRun, QStringLiteral("finnhub")).key, QString());
}

void ServicesTest::fetchOptionsFollowTheSettings_data()
{
    QTest::addColumn<QString>("proxyMode");
    QTest::addColumn<QString>("proxyAddress");
    QTest::addColumn<int>("connect");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("bodyMB");
    QTest::addColumn<int>("proxy");
    QTest::addColumn<QString>("expectedAddress");
    QTest::addColumn<int>("expectedTotal");
    QTest::addColumn<quint64>("expectedBody");
    const int environment = int(FetchOptions::Proxy::Environment);
    QTest::newRow("none") << "none"
                          << "127.0.0.1:3128" << 5 << 0 << 1 << int(FetchOptions::Proxy::None) << "" << 0
                          << (quint64(1) << 20);
    QTest::newRow("environment") << "environment"
                                 << "" << 30 << 300 << 256 << environment << "" << 300 << (quint64(256) << 20);
    QTest::newRow("address, trimmed") << "address"
                                      << " 127.0.0.1:3128 " << 1 << 20 << 0 << int(FetchOptions::Proxy::Address)
                                      << "127.0.0.1:3128" << 20 << quint64(0);
    QTest::newRow("negative limits are none") << "environment"
                                              << "" << -3 << -5 << -1 << environment << "" << 0 << quint64(0);
    QTest::newRow("unknown mode is the environment's")
        << "bogus"
        << "127.0.0.1:3128" << 30 << 300 << 256 << environment << "" << 300 << (quint64(256) << 20);
}

void ServicesTest::fetchOptionsFollowTheSettings()
{
    QFETCH(QString, proxyMode);
    QFETCH(QString, proxyAddress);
    QFETCH(int, connect);
    QFETCH(int, total);
    QFETCH(int, bodyMB);
    QFETCH(int, proxy);
    QFETCH(QString, expectedAddress);
    QFETCH(int, expectedTotal);
    QFETCH(quint64, expectedBody);
    Settings settings;
    settings.setValue(Setting::ProxyMode, proxyMode);
    settings.setValue(Setting::ProxyAddress, proxyAddress);
    settings.setValue(Setting::FetchConnectSeconds, connect);
    settings.setValue(Setting::FetchStallSeconds, 9);
    settings.setValue(Setting::FetchTotalSeconds, total);
    settings.setValue(Setting::FetchMaxBodyMB, bodyMB);
    settings.setValue(Setting::CaFile, QStringLiteral("/etc/orvex/ca.pem"));
    const FetchOptions options = FetchOptionsFromSettings(settings);
    QCOMPARE(int(options.proxy), proxy);
    QCOMPARE(QString::fromStdString(options.proxyAddress), expectedAddress);
    QCOMPARE(options.connectTimeout.count(), std::max(0, connect));
    QCOMPARE(options.stallTimeout.count(), 9);
    QCOMPARE(options.totalTimeout.count(), expectedTotal);
    QCOMPARE(quint64(options.maxBodyBytes), expectedBody);
    QCOMPARE(options.caFile, std::string("/etc/orvex/ca.pem"));
}

void ServicesTest::proxyChoiceDecidesTheFetch_data()
{
    QTest::addColumn<QString>("proxyMode");
    QTest::addColumn<QString>("proxyAddress");
    QTest::addColumn<int>("result");
    QTest::newRow("none ignores the environment's dead proxy") << "none"
                                                               << "" << kFetchOk;
    QTest::newRow("environment takes it") << "environment"
                                          << "" << kFetchFailed;
    QTest::newRow("an address of a dead proxy") << "address"
                                                << "127.0.0.1:1" << kFetchFailed;
}

void ServicesTest::proxyChoiceDecidesTheFetch()
{
    QFETCH(QString, proxyMode);
    QFETCH(QString, proxyAddress);
    QFETCH(int, result);
    QuoteServiceProcess service;
    QVERIFY2(service.start() != 0, service.error().c_str());
    const QByteArray noProxy = qgetenv("no_proxy");
    const QByteArray noProxyUpper = qgetenv("NO_PROXY");
    qputenv("http_proxy", "http://127.0.0.1:1");
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    Settings settings;
    settings.setValue(Setting::ProxyMode, proxyMode);
    settings.setValue(Setting::ProxyAddress, proxyAddress);
    settings.setValue(Setting::FetchConnectSeconds, 5);
    QTemporaryDir directory;
    const FetchReport report =
        FetchUrlWithReason(service.baseUrl() + "/echo", "", directory.filePath(QStringLiteral("answer")).toStdString(),
                           FetchOptionsFromSettings(settings));
    // The light browser's pages take the same way.
    PageFetchWorker pages;
    QSignalSpy fetched(&pages, &PageFetchWorker::fetched);
    pages.fetch(1, QUrl(QString::fromStdString(service.baseUrl() + "/echo")), {},
                std::make_shared<const std::atomic<bool>>(false));
    qunsetenv("http_proxy");
    if (!noProxy.isNull())
        qputenv("no_proxy", noProxy);
    if (!noProxyUpper.isNull())
        qputenv("NO_PROXY", noProxyUpper);
    QVERIFY2(report.result == result, report.reason.c_str());
    QCOMPARE(fetched.size(), 1);
    QCOMPARE(fetched.front().at(1).toBool(), result == kFetchOk);
}

void ServicesTest::proxyAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("host and port") << "127.0.0.1:3128" << true << int(QNetworkProxy::HttpProxy) << "127.0.0.1" << 3128;
    QTest::newRow("host alone, libcurl's port")
        << " proxy.example " << true << int(QNetworkProxy::HttpProxy) << "proxy.example" << 1080;
    QTest::newRow("http scheme") << "http://proxy.example:8080" << true << int(QNetworkProxy::HttpProxy)
                                 << "proxy.example" << 8080;
    QTest::newRow("socks") << "socks5h://127.0.0.1:1080" << true << int(QNetworkProxy::Socks5Proxy) << "127.0.0.1"
                           << 1080;
    QTest::newRow("empty") << "" << false << 0 << "" << 0;
    QTest::newRow("credentials kept in the clear") << "http://user:secret@proxy.example:8080" << false << 0 << "" << 0;
    QTest::newRow("unknown scheme") << "ftp://proxy.example:21" << false << 0 << "" << 0;
    QTest::newRow("path") << "proxy.example:8080/x" << false << 0 << "" << 0;
    QTest::newRow("port out of range") << "proxy.example:99999" << false << 0 << "" << 0;
    QTest::newRow("blank inside") << "proxy example:8080" << false << 0 << "" << 0;
}

void ServicesTest::proxyAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QFETCH(int, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    QCOMPARE(ProxyAddressProblem(address).isEmpty(), accepted);
    const std::optional<QNetworkProxy> proxy = ProxyFromAddress(address);
    QCOMPARE(proxy.has_value(), accepted);
    if (proxy) {
        QCOMPARE(int(proxy->type()), type);
        QCOMPARE(proxy->hostName(), host);
        QCOMPARE(int(proxy->port()), port);
    }
}

void ServicesTest::everyControlIsNamedAndReachable()
{
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // A control with a label bears the label's text as its name; every other control its own text.
    QSet<QChar> mnemonics;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == nullptr)
            continue;
        QString expected = QString(label->text()).remove(QLatin1Char('&'));
        expected.chop(1); // the colon
        QCOMPARE(label->buddy()->accessibleName(), expected);
        const qsizetype amp = label->text().indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0, qPrintable(label->text()));
        QVERIFY2(!mnemonics.contains(label->text().at(amp + 1).toLower()), qPrintable(label->text()));
        mnemonics.insert(label->text().at(amp + 1).toLower());
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        QCOMPARE(button->accessibleName(), QString(button->text()).remove(QLatin1Char('&')));
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        if (amp < 0)
            continue; // OK and Cancel: Enter and Escape
        QVERIFY2(!mnemonics.contains(button->text().at(amp + 1).toLower()), qPrintable(button->text()));
        mnemonics.insert(button->text().at(amp + 1).toLower());
    }
    for (QWidget* field : dialog.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) != nullptr || qobject_cast<QSpinBox*>(field) != nullptr) {
            if (field->parentWidget() != nullptr && qobject_cast<QSpinBox*>(field->parentWidget()) != nullptr)
                continue; // a spin box's own line edit
            QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
        }
    }

    // Tab goes in reading order.
    const QStringList expected{QStringLiteral("sourceSimulated"),
                               QStringLiteral("sourceReplay"),
                               QStringLiteral("replayDirectory"),
                               QStringLiteral("browseReplayDirectory"),
                               QStringLiteral("sourceYahoo"),
                               QStringLiteral("sourceFinnhub"),
                               QStringLiteral("finnhubKey"),
                               QStringLiteral("sourceTwelveData"),
                               QStringLiteral("twelveDataKey"),
                               QStringLiteral("fallbackProvider"),
                               QStringLiteral("fallbackProvider2"),
                               QStringLiteral("showKeys"),
                               QStringLiteral("sourceHosts"),
                               QStringLiteral("quoteHost"),
                               QStringLiteral("realtimeHost"),
                               QStringLiteral("makerHost"),
                               QStringLiteral("proxyNone"),
                               QStringLiteral("proxyEnvironment"),
                               QStringLiteral("proxyAddressChoice"),
                               QStringLiteral("proxyAddress"),
                               QStringLiteral("caFile"),
                               QStringLiteral("browseCaFile"),
                               QStringLiteral("connectLimit"),
                               QStringLiteral("stallLimit"),
                               QStringLiteral("totalLimit"),
                               QStringLiteral("okButton"),
                               QStringLiteral("cancelButton")};
    QStringList chain;
    QWidget* start = Child(dialog, expected.front());
    QWidget* widget = start;
    do {
        if (expected.contains(widget->objectName()))
            chain.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != start && chain.size() < 100);
    QCOMPARE(chain, expected);

    // A label's mnemonic reaches its field.
    Click(dialog, QStringLiteral("sourceReplay"));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_J, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), Child(dialog, QStringLiteral("replayDirectory")));
}

// What a row of the provider table gives the dialog: its choice, its key field, its refusal and its
// keyring entry, so that a new provider needs no dialog code.
void ServicesTest::everyProviderOfTheTableIsAChoice()
{
    for (const quoted::ProviderRow& row : quoted::ProviderTable()) {
        const QString name = QString::fromLatin1(row.name);
        const QString label = QString::fromUtf8(row.label);
        ProviderKeys keys;
        ScriptedDialogs seam;
        ServicesDialog dialog(keys, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        QRadioButton* choice = nullptr;
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
            if (button->text() == QString::fromUtf8(row.choiceText))
                choice = button;
        }
        QVERIFY2(choice != nullptr, row.name);
        choice->click();
        QLineEdit* key = nullptr;
        for (QLabel* keyLabel : dialog.findChildren<QLabel*>()) {
            if (row.needsKey && keyLabel->text() == QString::fromUtf8(row.keyText))
                key = qobject_cast<QLineEdit*>(keyLabel->buddy());
        }
        QCOMPARE(key != nullptr, row.needsKey);
        if (key != nullptr) {
            QVERIFY(key->isEnabled());
            QCOMPARE(key->echoMode(), QLineEdit::Password);
            Click(dialog, QStringLiteral("okButton"));
            QCOMPARE(seam.messages(),
                     QStringList{QStringLiteral("%1 needs a key: enter the key of your %1 account.").arg(label)});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            key->setText(QStringLiteral("key-of-") + name);
        }
        QVERIFY(PressOk(dialog));
        QCOMPARE(dialog.chosenSource().name, name);
        QCOMPARE(Settings().value(Setting::QuoteSource), name);
        if (key != nullptr)
            QCOMPARE(Read(keys, name).key, QStringLiteral("key-of-") + name);
    }
}

// The other hosts reach the next requests from the dialog itself, without the service.
void ServicesTest::otherHostsChosenInTheDialogAreTheNextRequestsEndpoints()
{
    AppSession session;
    CMainFrame* frame = StartWithLocalService(session);
    QVERIFY(frame != nullptr);
    QVERIFY(session.app().localQuoteService() != nullptr);
    session.dialogs().Queue([](QDialog& dialog) {
        Click(dialog, QStringLiteral("sourceHosts"));
        SetText(dialog, QStringLiteral("quoteHost"), QStringLiteral(" 127.0.0.1:8001 "));
        SetText(dialog, QStringLiteral("realtimeHost"), QStringLiteral("http://127.0.0.1:8002"));
        SetText(dialog, QStringLiteral("makerHost"), QStringLiteral("http://127.0.0.1:8003"));
        Click(dialog, QStringLiteral("okButton"));
        return dialog.result();
    });
    QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
    QCOMPARE(session.app().localQuoteService()->state(), LocalQuoteService::State::Off);
    const ServiceEndpoints& endpoints = session.app().endpoints();
    QCOMPARE(endpoints.yahooHost, std::string("127.0.0.1:8001"));
    QCOMPARE(endpoints.datekHost, std::string("http://127.0.0.1:8002"));
    QCOMPARE(endpoints.makerHost, std::string("http://127.0.0.1:8003"));
    QCOMPARE(endpoints.homePageUrl, std::string("http://127.0.0.1:8003/"));
}

void ServicesTest::menuCommandSavesAndAppliesTheChoice()
{
    AppSession session;
    // The program's own quote service, which shows the source the command applies.
    CMainFrame* frame = StartWithLocalService(session);
    QVERIFY(frame != nullptr);
    LocalQuoteService* service = session.app().localQuoteService();
    QVERIFY(service != nullptr);
    session.dialogs().Queue([](QDialog& dialog) {
        Click(dialog, QStringLiteral("sourceYahoo"));
        Click(dialog, QStringLiteral("proxyNone"));
        Click(dialog, QStringLiteral("okButton"));
        return dialog.result();
    });
    QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
    QCOMPARE(session.dialogs().seen.size(), 1);
    QCOMPARE(session.dialogs().seen.front().className, QStringLiteral("ServicesDialog"));
    QCOMPARE(session.dialogs().seen.front().title, QStringLiteral("Services"));
    QCOMPARE(service->choice().name, QStringLiteral("yahoo"));
    QTRY_COMPARE_WITH_TIMEOUT(service->state(), LocalQuoteService::State::Running, 10000);
    const qint64 running = service->processId();
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("yahoo"));
    QVERIFY(!QNetworkProxyFactory::usesSystemConfiguration());
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);

    // Cancelled, nothing changes and nothing is applied: the service goes on as it ran.
    QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
    QCOMPARE(service->choice().name, QStringLiteral("yahoo"));
    QCOMPARE(service->processId(), running);

    Settings().setValue(Setting::ProxyMode, QStringLiteral("environment"));
    ApplyProxySettings(Settings());
    QVERIFY(QNetworkProxyFactory::usesSystemConfiguration());
}

// Regression: with the hosts of the command line (as the run command gave them) the dialog showed the
// settings' source as chosen, and a choice was saved but never applied, without a word.
void ServicesTest::hostsOfTheCommandLineAreSaidAndLockTheSource()
{
    AppSession session;
    AppOptions options;
    options.endpoints.yahooHost = "127.0.0.1:8001";
    options.endpoints.datekHost = "http://127.0.0.1:8002";
    options.endpoints.makerHost = "http://127.0.0.1:8003";
    CMainFrame* frame = session.Start(options);
    QVERIFY(frame != nullptr);
    QVERIFY(session.app().localQuoteService() == nullptr);
    bool seen = false;
    session.dialogs().Queue([&seen](QDialog& dialog) {
        auto* note = Child<QLabel>(dialog, QStringLiteral("hostsInUse"));
        [&] {
            QVERIFY(note != nullptr);
            QVERIFY(note->isVisibleTo(&dialog));
            QVERIFY2(note->text().contains(QLatin1String("in use for this run")), qPrintable(note->text()));
            QVERIFY2(note->text().contains(QLatin1String("127.0.0.1:8001")), qPrintable(note->text()));
            for (const QString& name :
                 {QStringLiteral("sourceSimulated"), QStringLiteral("sourceReplay"), QStringLiteral("sourceYahoo"),
                  QStringLiteral("sourceFinnhub"), QStringLiteral("sourceHosts"), QStringLiteral("quoteHost"),
                  QStringLiteral("replayDirectory")})
                QVERIFY2(!Child(dialog, name)->isEnabled(), qPrintable(name));
            // What is not the source stays the user's to change.
            QVERIFY(Child(dialog, QStringLiteral("proxyNone"))->isEnabled());
            QVERIFY(Child(dialog, QStringLiteral("finnhubTest"))->isEnabled());
            seen = true;
        }();
        Click(dialog, QStringLiteral("okButton"));
        return dialog.result();
    });
    QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
    QVERIFY(seen);
    // The run's hosts stay; the settings' source is kept as it was.
    QCOMPARE(session.app().endpoints().yahooHost, std::string("127.0.0.1:8001"));
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("simulated"));

    // The program's own service: no such word, and the choice is free.
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog own(keys, seam.runner());
    QVERIFY(!Child<QLabel>(own, QStringLiteral("hostsInUse"))->isVisibleTo(&own));
    QVERIFY(Child(own, QStringLiteral("sourceYahoo"))->isEnabled());
}

// The source the run command names (--quote-source) is the one the dialog shows, not the settings'.
void ServicesTest::runSourceOfTheCommandLineIsTheOneSelected()
{
    AppSession session;
    AppOptions options;
    options.localQuoteService = true;
    options.quoteServiceProgram = QStringLiteral(ORVEX_QUOTED_PATH);
    options.quoteSource = QStringLiteral("yahoo");
    CMainFrame* frame = session.Start(options);
    QVERIFY(frame != nullptr);
    QCOMPARE(session.app().localQuoteService()->choice().name, QStringLiteral("yahoo"));
    bool chosen = false;
    session.dialogs().Queue([&chosen](QDialog& dialog) {
        chosen = Child<QRadioButton>(dialog, QStringLiteral("sourceYahoo"))->isChecked();
        return int(QDialog::Rejected);
    });
    QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
    QVERIFY(chosen);
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("simulated"));
}

namespace {

void ChooseFallback(QWidget& dialog, const QString& provider, const QString& which = QStringLiteral("fallbackProvider"))
{
    auto* fallback = Child<QComboBox>(dialog, which);
    QVERIFY(fallback != nullptr);
    const int index = fallback->findData(provider);
    QVERIFY2(index >= 0, qPrintable(provider));
    fallback->setCurrentIndex(index);
}

} // namespace

void ServicesTest::fallbackProviderIsRefusedWithoutItsKeyOrWhenChosenAlready_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("finnhubKey");
    QTest::addColumn<QString>("message");
    const QString key = QString::fromLatin1(kTestKey);
    QTest::newRow("finnhub then without its key") << "finnhub" << QString() << QString() << "Finnhub needs a key";
    QTest::newRow("yahoo then yahoo") << "yahoo" << QString() << QString() << "Yahoo is chosen already";
    QTest::newRow("the first fallback again") << "finnhub"
                                              << "finnhub" << key << "Finnhub is chosen already";
    QTest::newRow("the source itself second") << "finnhub"
                                              << "yahoo" << key << "Yahoo is chosen already";
    QTest::newRow("second without its key") << "finnhub"
                                            << "twelvedata" << key << "Twelve Data needs a key";
}

void ServicesTest::fallbackProviderIsRefusedWithoutItsKeyOrWhenChosenAlready()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, finnhubKey);
    QFETCH(QString, message);
    Settings().setValue(Setting::QuoteSource, QStringLiteral("simulated"));
    const QByteArray before = SettingsFileBytes();
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    // Only a live provider has a provider to ask then.
    QVERIFY(!Child(dialog, QStringLiteral("fallbackProvider"))->isEnabled());
    Click(dialog, QStringLiteral("sourceYahoo"));
    QVERIFY(Child(dialog, QStringLiteral("fallbackProvider"))->isEnabled());
    // The second is open only once the first names a provider.
    QVERIFY(!Child(dialog, QStringLiteral("fallbackProvider2"))->isEnabled());
    ChooseFallback(dialog, first);
    if (!second.isEmpty()) {
        QVERIFY(Child(dialog, QStringLiteral("fallbackProvider2"))->isEnabled());
        ChooseFallback(dialog, second, QStringLiteral("fallbackProvider2"));
    }
    // A key a keyring kept from before is not this test's.
    SetText(dialog, QStringLiteral("finnhubKey"), finnhubKey);
    SetText(dialog, QStringLiteral("twelveDataKey"), QString());
    Click(dialog, QStringLiteral("okButton"));
    QTest::qWait(100);
    QCOMPARE(seam.messages().size(), 1);
    QVERIFY2(seam.messages().front().contains(message), qPrintable(seam.messages().front()));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(SettingsFileBytes(), before);
}

// The fallback is kept apart from Source, which older versions go on reading as the one provider; the
// program's own service is started with both, in order, and the key of each.
void ServicesTest::fallbackProviderIsSavedApartAndTheServiceAsksBoth()
{
    AppSession session;
    CMainFrame* frame = StartWithLocalService(session);
    QVERIFY(frame != nullptr);
    LocalQuoteService* service = session.app().localQuoteService();
    QVERIFY(service != nullptr);
    session.dialogs().Queue([](QDialog& dialog) {
        Click(dialog, QStringLiteral("sourceYahoo"));
        ChooseFallback(dialog, QStringLiteral("finnhub"));
        // The fallback's key is asked for although its own choice is not the one selected.
        auto* key = Child<QLineEdit>(dialog, QStringLiteral("finnhubKey"));
        if (key == nullptr || !key->isEnabled())
            return int(QDialog::Rejected);
        key->setText(QString::fromLatin1(kTestKey));
        Click(dialog, QStringLiteral("okButton"));
        // The key is written first; the dialog ends once that is done.
        (void)QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 10000);
        return dialog.result();
    });
    QVERIFY(TriggerCommand(frame, ID_FILE_SERVICES));
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("yahoo"));
    QCOMPARE(Settings().value(Setting::QuoteFallback), QStringLiteral("finnhub"));
    QCOMPARE(service->choice().serviceArgument(), QStringLiteral("yahoo,finnhub"));
    QCOMPARE(service->choice().title(), QStringLiteral("Live: Yahoo, then Finnhub"));
    // Without the Finnhub key in its environment the service would end at once.
    QTRY_COMPARE_WITH_TIMEOUT(service->state(), LocalQuoteService::State::Running, 10000);
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(service->processId()));
    QVERIFY(commandLine.open(QIODevice::ReadOnly));
    const QList<QByteArray> words = commandLine.readAll().split('\0');
    const qsizetype source = words.indexOf("--source");
    QVERIFY(source >= 0 && source + 1 < words.size());
    QCOMPARE(words[source + 1], QByteArray("yahoo,finnhub"));
    QVERIFY(!words.join(' ').contains(kTestKey));

    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog again(keys, seam.runner());
    QVERIFY(WaitForKeys(again));
    QCOMPARE(Child<QComboBox>(again, QStringLiteral("fallbackProvider"))->currentData().toString(),
             QStringLiteral("finnhub"));
}

// The list is kept in the one setting a single fallback was kept in: a stored single provider reads as
// the first, and a longer list reads back in order.
void ServicesTest::fallbackListIsKeptInOrderBesideAStoredSingleOne()
{
    Settings().setValue(Setting::QuoteSource, QStringLiteral("yahoo"));
    Settings().setValue(Setting::QuoteFallback, QStringLiteral("finnhub"));
    {
        ProviderKeys keys;
        ScriptedDialogs seam;
        ServicesDialog dialog(keys, seam.runner());
        QVERIFY(WaitForKeys(dialog));
        QCOMPARE(Child<QComboBox>(dialog, QStringLiteral("fallbackProvider"))->currentData().toString(),
                 QStringLiteral("finnhub"));
        QCOMPARE(Child<QComboBox>(dialog, QStringLiteral("fallbackProvider2"))->currentData().toString(), QString());
        QVERIFY(Child(dialog, QStringLiteral("fallbackProvider2"))->isEnabled());
        QVERIFY(!Child(dialog, QStringLiteral("twelveDataKey"))->isEnabled());
        ChooseFallback(dialog, QStringLiteral("twelvedata"), QStringLiteral("fallbackProvider2"));
        // A provider further down the list needs its key as much as the first.
        QVERIFY(Child(dialog, QStringLiteral("twelveDataKey"))->isEnabled());
        SetText(dialog, QStringLiteral("finnhubKey"), QString::fromLatin1(kTestKey));
        SetText(dialog, QStringLiteral("twelveDataKey"), QString::fromLatin1(kTestKey));
        QCOMPARE(dialog.chosenSource().serviceArgument(), QStringLiteral("yahoo,finnhub,twelvedata"));
        QCOMPARE(dialog.chosenSource().title(), QStringLiteral("Live: Yahoo, then Finnhub, then Twelve Data"));
        QVERIFY(PressOk(dialog));
    }
    QCOMPARE(Settings().value(Setting::QuoteFallback), QStringLiteral("finnhub,twelvedata"));
    QCOMPARE(QuoteSourceFromSettings().serviceArgument(), QStringLiteral("yahoo,finnhub,twelvedata"));

    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog again(keys, seam.runner());
    QVERIFY(WaitForKeys(again));
    QCOMPARE(Child<QComboBox>(again, QStringLiteral("fallbackProvider"))->currentData().toString(),
             QStringLiteral("finnhub"));
    QCOMPARE(Child<QComboBox>(again, QStringLiteral("fallbackProvider2"))->currentData().toString(),
             QStringLiteral("twelvedata"));
    // No first fallback: the second is closed and not kept.
    ChooseFallback(again, QString());
    QVERIFY(!Child(again, QStringLiteral("fallbackProvider2"))->isEnabled());
    QCOMPARE(again.chosenSource().serviceArgument(), QStringLiteral("yahoo"));
    for (const QString& provider : {QStringLiteral("finnhub"), QStringLiteral("twelvedata")})
        QCOMPARE(Write(keys, provider, QString()).error, QString());
}

void ServicesTest::testAsksTheProviderOnceAndSaysTheQuote_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outcome");
    // TZ=UTC: the quote's time 1655841604 is 20:00:04.
    QTest::newRow("quote") << 200
                           << QStringLiteral(R"({"c":135.87,"d":4.31,"dp":3.2761,"h":137.06,"l":133.322,)"
                                             R"("o":133.42,"pc":131.56,"t":1655841604})")
                           << QStringLiteral("OK: AAPL 135.87 at 20:00");
    // A provider that echoes the key in its refusal: the reason is said, the key never.
    QTest::newRow("refused") << 200 << QStringLiteral(R"({"error":"Invalid API key t3stKeyNeverShownAnywhere"})")
                             << QStringLiteral("Finnhub quote API: Invalid API key (the key)");
    QTest::newRow("limit") << 429 << QStringLiteral(R"({"error":"API limit reached."})")
                           << QStringLiteral("Finnhub quote API limits the rate of requests (HTTP 429)");
}

// Test asks the provider through its own adapter, off the dialog's thread, once, with the key as typed.
void ServicesTest::testAsksTheProviderOnceAndSaysTheQuote()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, outcome);
    AnswerStandIn standIn;
    standIn.set("AAPL", {status, body.toStdString(), "application/json"});
    standIn.hold("AAPL");
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    dialog.setTestBase(QString::fromStdString(standIn.base()));
    Click(dialog, QStringLiteral("sourceFinnhub"));
    SetText(dialog, QStringLiteral("finnhubKey"), QString::fromLatin1(kTestKey));
    Click(dialog, QStringLiteral("finnhubTest"));
    // The dialog goes on while the provider is slow to answer.
    QVERIFY(standIn.awaitArrival("AAPL"));
    auto* said = Child<QLabel>(dialog, QStringLiteral("finnhubTestOutcome"));
    QVERIFY(said != nullptr);
    QCOMPARE(said->text(), QStringLiteral("Testing..."));
    QVERIFY(!Child(dialog, QStringLiteral("finnhubTest"))->isEnabled());
    standIn.release("AAPL");
    QTRY_COMPARE_WITH_TIMEOUT(said->text(), outcome, 10000);
    QVERIFY(Child(dialog, QStringLiteral("finnhubTest"))->isEnabled());
    QCOMPARE(standIn.count("AAPL"), 1);
    QCOMPARE(standIn.targets(), std::vector<std::string>{"/quote?symbol=AAPL"});
    QVERIFY(seam.messages().isEmpty());
    // A test is no choice: nothing is saved.
    QVERIFY(!SettingsFileBytes().contains(kTestKey));
    QCOMPARE(Settings().value(Setting::QuoteSource), QStringLiteral("simulated"));
}

void ServicesTest::testWithoutAKeyAsksNothing()
{
    AnswerStandIn standIn;
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QVERIFY(WaitForKeys(dialog));
    dialog.setTestBase(QString::fromStdString(standIn.base()));
    Click(dialog, QStringLiteral("twelveDataTest"));
    QCOMPARE(Child<QLabel>(dialog, QStringLiteral("twelveDataTestOutcome"))->text(),
             QStringLiteral("Enter the key of your Twelve Data account first."));
    QTest::qWait(100);
    QVERIFY(standIn.targets().empty());
}

// Each provider that needs a key links to where a free one is had, opened by the desktop's browser.
void ServicesTest::signUpOpensInTheDesktopsBrowser()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    ProviderKeys keys;
    ScriptedDialogs seam;
    ServicesDialog dialog(keys, seam.runner());
    QList<QUrl> expected;
    for (const quoted::ProviderRow& row : quoted::ProviderTable()) {
        auto* link = Child<QLabel>(dialog, LowerFirstWord(row) + QStringLiteral("SignUp"));
        QCOMPARE(link != nullptr, row.needsKey);
        if (link == nullptr)
            continue;
        QVERIFY(!link->openExternalLinks());
        QVERIFY2(link->text().contains(QLatin1String("Get a free key")), qPrintable(link->text()));
        QVERIFY(!link->accessibleName().isEmpty());
        const QString href = QString::fromUtf8(row.signUp);
        QVERIFY2(link->text().contains(QStringLiteral("href=\"%1\"").arg(href)), qPrintable(link->text()));
        emit link->linkActivated(href);
        expected.append(QUrl(href));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened, expected);
}

#include "ServicesTest.moc"
