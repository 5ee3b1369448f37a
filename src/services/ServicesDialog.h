// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/DialogRunner.h"
#include "services/QuoteSourceChoice.h"
#include "threads/WorkerThread.h"

#include <QDialog>
#include <QString>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace orvex::quoted {
struct ProviderRow;
} // namespace orvex::quoted

namespace orvex::gui {

class ProviderKeys;
class ProviderTester;
struct ProviderKeyResult;

// The Services settings: where the quotes come from (simulated, a replayed journal directory, a live
// provider of the provider table with its key, or the other hosts), the proxy, the CA file and the fetch
// time limits. Opens with the stored settings and the keys from the keyring; OK checks the entries (a
// refusal says why and saves nothing), puts changed keys in the keyring, then writes the settings and
// closes; chosenSource() then tells the source chosen. Each provider has a Test, one request with the key
// as typed, and a link to the page where a free key is had.
class ServicesDialog : public QDialog
{
    Q_OBJECT
public:
    ServicesDialog(ProviderKeys& keys, DialogRunner dialogs, QWidget* parent = nullptr);
    ~ServicesDialog() override;

    // Why the entries cannot be saved, or empty when they can.
    QString problem() const;
    // Every provider's key has been read (or failed to be).
    bool keysRead() const { return m_pendingReads == 0; }
    // The quote source the entries choose, as the settings keep it once OK saved them.
    QuoteSourceChoice chosenSource() const;

    // The hosts of the command line are this run's (quoteHost among them): says so and locks the source choice.
    void showHostsInUse(const QString& quoteHost);
    // The run uses this source (the command line's, not the settings'): it is the one selected.
    void showSourceInUse(const QuoteSourceChoice& source);
    // Where Test sends its requests in place of each provider's own address (the tests' stand-in).
    void setTestBase(const QString& base) { m_testBase = base; }

private:
    // A live provider's choice: its button and, when it needs a key, the key's field.
    struct ProviderChoice
    {
        const quoted::ProviderRow* row = nullptr;
        QRadioButton* button = nullptr;
        QLineEdit* key = nullptr;
        QString stored; // the key as read, to write only a changed one
        QPushButton* test = nullptr;
        QLabel* outcome = nullptr; // what the last Test came to
    };

    void buildSourceGroup(QVBoxLayout* layout);
    void buildConnectionGroup(QVBoxLayout* layout);
    void loadSettings();
    void readKeys();
    void keyRead(std::size_t index, const ProviderKeyResult& result);
    void updateEnabled();
    void onOk();
    void keyWritten(const ProviderKeyResult& result);
    void finishSave();
    void saveSettings();
    void testProvider(std::size_t index);
    void providerTested(std::size_t index, const QString& outcome);
    void browseDirectory();
    void browseCaFile();
    void showKeyringNotice(const QString& text);
    QString chosenSourceName() const;
    // The live providers chosen, in order, to answer for the symbols the ones before do not quote; a
    // choice after "No other provider" is not one.
    QStringList chosenFallbacks() const;
    void selectFallback(const QStringList& fallbacks);
    QString chosenProxyMode() const;

    ProviderKeys& m_keys;
    DialogRunner m_dialogs;

    QButtonGroup* m_sources = nullptr;
    QRadioButton* m_simulated = nullptr;
    QRadioButton* m_replay = nullptr;
    QRadioButton* m_hosts = nullptr;
    QLineEdit* m_replayDirectory = nullptr;
    QPushButton* m_browseDirectory = nullptr;
    std::vector<ProviderChoice> m_providers;
    // One for each provider that may come after the chosen one.
    std::vector<QComboBox*> m_fallbacks;
    QCheckBox* m_showKeys = nullptr;
    QLabel* m_keyringNotice = nullptr;
    QLabel* m_hostsInUse = nullptr;
    bool m_sourceLocked = false;
    QLineEdit* m_quoteHost = nullptr;
    QLineEdit* m_realtimeHost = nullptr;
    QLineEdit* m_makerHost = nullptr;

    QButtonGroup* m_proxies = nullptr;
    QRadioButton* m_noProxy = nullptr;
    QRadioButton* m_environmentProxy = nullptr;
    QRadioButton* m_addressProxy = nullptr;
    QLineEdit* m_proxyAddress = nullptr;
    QLineEdit* m_caFile = nullptr;
    QPushButton* m_browseCaFile = nullptr;
    QSpinBox* m_connectLimit = nullptr;
    QSpinBox* m_stallLimit = nullptr;
    QSpinBox* m_totalLimit = nullptr;

    QDialogButtonBox* m_buttons = nullptr;
    int m_pendingReads = 0;
    int m_pendingWrites = 0;
    QString m_writeError;
    bool m_writeSessionOnly = false;

    QString m_testBase;
    // The Tests' requests wait for the network: never on the dialog's thread.
    WorkerThread m_testThread{QStringLiteral("provider test")};
    ProviderTester* m_tester = nullptr;
};

} // namespace orvex::gui
