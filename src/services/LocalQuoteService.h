// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "services/QuoteSourceChoice.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace orvex::gui {

// The bundled quote service run as a child of the program: started on a free loopback port with the
// chosen source, started again when it ends on its own (after a short wait; a service that keeps dying
// at once is given up on and said so), asked now and then whether its provider fails, and ended with
// the program. A child that does not answer (no address within the start timeout, or status polls
// unanswered) is ended and counts as one that died at once. A provider's key reaches the child through its environment
// only.
class LocalQuoteService : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Off,        // no source of ours, or stopped
        Starting,   // waiting for the key or for the listening line
        Running,    // listening on hostAndPort()
        Restarting, // ended on its own; started again after a wait
        Failed,     // cannot run: problem() says why
    };

    // Reads a provider's key (by its name, "finnhub") and calls done with it, or with why there is none.
    using KeyReader = std::function<void(const QString& provider,
                                         std::function<void(const QString& key, const QString& error)> done)>;

    struct Options
    {
        // The service's program; found beside the program, in the installed paths or on PATH when empty.
        QString program;
        // Words after the service's own (tests point a live provider at loopback with --provider-url).
        QStringList extraArguments;
        // Started again at most this many times in a row when each run ends within quickRun.
        int quickDeathLimit = 5;
        int quickRunMs = 5000;
        // The first wait before starting again; doubled for each quick death, up to maxBackOffMs.
        int firstBackOffMs = 300;
        int maxBackOffMs = 8000;
        // How long the listening line may take.
        int startTimeoutMs = 10000;
        // How often the service is asked whether its provider fails; 0 never.
        int statusPollMs = 15000;
        // How long a status poll may take, and how many in a row may go unanswered before the child
        // is taken for hung.
        int statusTimeoutMs = 5000;
        int unansweredPollLimit = 2;
    };

    LocalQuoteService(KeyReader keys, Options options, QObject* parent = nullptr);
    // Ends the child.
    ~LocalQuoteService() override;

    // Where to find the bundled service: beside the program, in the installed paths, on PATH; empty if nowhere.
    static QString FindProgram();

    // (Re)starts the child with the source; a source of other hosts only stops it.
    void start(QuoteSourceChoice choice);
    // Ends the child: asked to end, waited for, killed if it will not.
    void stop();
    // Waits up to ms for a start under way to reach Running (or fail); true when running.
    bool waitUntilRunning(int ms);

    State state() const { return m_state; }
    const QuoteSourceChoice& choice() const { return m_choice; }
    // "127.0.0.1:PORT" while running.
    QString hostAndPort() const { return m_hostAndPort; }
    qint64 processId() const;
    // How many times the child was started again after ending on its own.
    int restarts() const { return m_restarts; }
    // Why the service cannot run (Failed), or why it ended the last time.
    QString problem() const { return m_problem; }
    // When the provider began to fail, as the service says; invalid while it does not fail.
    QDateTime failingSince() const { return m_failingSince; }
    // What the service says its last quotes came from, for a list of live providers: "Live: Yahoo;
    // Finnhub for 2 symbols"; empty until it says.
    QString inUse() const { return m_inUse; }
    // The status bar's words for all of the above.
    QString statusText() const;

    // Asks the service for its status now (the poll does this on its own).
    void pollStatus();

signals:
    // The child listens on a new address: the endpoints are to point at it.
    void listening(const QString& hostAndPort);
    // State, problem or failure changed; statusText() has the new words.
    void statusChanged();

private:
    // Reads the keys of the live providers from the index on into keys (by environment variable), then launches.
    void readKeys(int generation, qsizetype index, QMap<QString, QString> keys);
    void launch(const QMap<QString, QString>& keys);
    void onReadyOutput();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onStartTimeout();
    void setState(State state);
    void fail(const QString& why);
    // silent: the run ended because the child did not answer.
    void scheduleRestart(bool silent);
    // The child does not answer (why): ended, to be started again or given up on.
    void endSilentChild(const QString& why);
    void endChild(bool deleteNow = false);

    KeyReader m_keys;
    Options m_options;
    QuoteSourceChoice m_choice;
    State m_state = State::Off;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_firstLine;
    QString m_lastError;
    QString m_hostAndPort;
    QString m_problem;
    QDateTime m_failingSince;
    QString m_inUse;
    int m_restarts = 0;
    int m_quickDeaths = 0;
    int m_unansweredPolls = 0;
    bool m_endedSilent = false; // the running child was ended for not answering
    // Starts of the child, so that an answer for an older choice (a key read late) is dropped.
    int m_generation = 0;
    QElapsedTimer m_runTime;
    QTimer m_restartTimer;
    QTimer m_startTimer;
    QTimer m_pollTimer;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace orvex::gui
