// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "services/LocalQuoteService.h"

#include "quotes/ListeningLine.h"
#include "services/NetworkProxy.h"
#include "settings/FetchSettings.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace orvex::gui {

namespace {

constexpr char kProgramName[] = "orvex-quoted";
// The service's exit status for options it cannot run with (no key, a replay directory without journals).
constexpr int kUnusableOptions = 2;

// The service asks its provider through libcurl, which takes its proxy from the environment: the
// settings' choice of none or of an address is put there for the child.
void ApplyProxyChoice(QProcessEnvironment& environment, const FetchOptions& fetch)
{
    const QString address = QString::fromStdString(fetch.proxyAddress);
    const bool none = fetch.proxy == FetchOptions::Proxy::None;
    const bool own = fetch.proxy == FetchOptions::Proxy::Address && ProxyAddressProblem(address).isEmpty();
    if (!none && !own)
        return;
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"})
        environment.remove(QString::fromLatin1(name));
    if (none) {
        environment.insert(QStringLiteral("no_proxy"), QStringLiteral("*"));
        return;
    }
    const QString url = address.contains(QLatin1String("://")) ? address : QStringLiteral("http://") + address;
    environment.insert(QStringLiteral("http_proxy"), url);
    environment.insert(QStringLiteral("https_proxy"), url);
    environment.insert(QStringLiteral("no_proxy"), QStringLiteral("localhost,127.0.0.1"));
}

QString LastLine(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back().trimmed();
}

} // namespace

LocalQuoteService::LocalQuoteService(KeyReader keys, Options options, QObject* parent)
    : QObject(parent), m_keys(std::move(keys)), m_options(std::move(options))
{
    m_restartTimer.setSingleShot(true);
    connect(&m_restartTimer, &QTimer::timeout, this, [this] { start(m_choice); });
    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, &LocalQuoteService::onStartTimeout);
    connect(&m_pollTimer, &QTimer::timeout, this, &LocalQuoteService::pollStatus);
}

LocalQuoteService::~LocalQuoteService()
{
    endChild(true);
}

QString LocalQuoteService::FindProgram()
{
    const QString name = QString::fromLatin1(kProgramName);
    QStringList places;
    if (QCoreApplication::instance() != nullptr)
        places << QCoreApplication::applicationDirPath();
    places << QStringLiteral(ORVEX_INSTALL_LIBEXECDIR "/orvex") << QStringLiteral(ORVEX_INSTALL_LIBEXECDIR)
           << QStringLiteral(ORVEX_INSTALL_BINDIR);
    for (const QString& place : places) {
        const QFileInfo candidate(QDir(place).filePath(name));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

qint64 LocalQuoteService::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void LocalQuoteService::start(QuoteSourceChoice choice)
{
    m_restartTimer.stop();
    const bool sameSource = choice.name == m_choice.name && choice.replayDirectory == m_choice.replayDirectory &&
                            choice.liveProviders() == m_choice.liveProviders();
    if (!sameSource || m_state == State::Off || m_state == State::Failed) {
        m_restarts = 0;
        m_quickDeaths = 0;
    }
    m_choice = std::move(choice);
    endChild();
    m_problem.clear();
    m_failingSince = QDateTime();
    m_inUse.clear();
    if (!m_choice.servedLocally()) {
        setState(State::Off);
        return;
    }
    if (!m_choice.known()) {
        fail(QStringLiteral("Unknown quote source \"%1\"; choose one in the Services dialog").arg(m_choice.name));
        return;
    }
    if (m_choice.name == QLatin1String("replay") && m_choice.replayDirectory.isEmpty()) {
        fail(QStringLiteral("No journal directory is set to replay; choose one in the Services dialog"));
        return;
    }
    setState(m_state == State::Restarting ? State::Restarting : State::Starting);
    readKeys(++m_generation, 0, {});
}

void LocalQuoteService::readKeys(int generation, qsizetype index, QMap<QString, QString> keys)
{
    // Each live provider of the list with its own key, one after the other; a source of one provider is
    // its name alone.
    QStringList providers = m_choice.liveProviders();
    if (providers.isEmpty())
        providers << m_choice.name;
    while (index < providers.size()) {
        QuoteSourceChoice one;
        one.name = providers[index];
        const QString variable = one.keyVariable();
        if (!variable.isEmpty() && m_keys)
            break;
        ++index;
    }
    if (index >= providers.size()) {
        launch(keys);
        return;
    }
    QuoteSourceChoice one;
    one.name = providers[index];
    const QString variable = one.keyVariable();
    m_keys(one.name, [this, generation, index, variable, one, keys](const QString& key, const QString& error) mutable {
        if (generation != m_generation)
            return;
        if (key.isEmpty() && !QProcessEnvironment::systemEnvironment().contains(variable)) {
            fail(QStringLiteral("No key for %1: %2")
                     .arg(one.title().mid(6), error.isEmpty() ? QStringLiteral("none is kept") : error));
            return;
        }
        if (!key.isEmpty())
            keys.insert(variable, key);
        readKeys(generation, index + 1, keys);
    });
}

void LocalQuoteService::launch(const QMap<QString, QString>& keys)
{
    const QString program = m_options.program.isEmpty() ? FindProgram() : m_options.program;
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        fail(QStringLiteral("The bundled quote service was not found"));
        return;
    }
    m_process = std::make_unique<QProcess>();
    m_firstLine.clear();
    m_lastError.clear();
    m_unansweredPolls = 0;
    m_endedSilent = false;
    // The proxy and CA file of the windows' own fetches, read as they read them.
    const FetchOptions fetch = FetchOptionsFromSettings(Settings());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ApplyProxyChoice(environment, fetch);
    // The key goes in the child's environment only: a command line is readable by every user.
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        environment.insert(key.key(), key.value());
    m_process->setProcessEnvironment(environment);
    m_process->setProgram(program);
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--source"),
                          m_choice.serviceArgument()};
    if (!fetch.caFile.empty())
        arguments << QStringLiteral("--ca-file") << QString::fromStdString(fetch.caFile);
    m_process->setArguments(arguments + m_options.extraArguments);
    const pid_t parent = ::getpid();
    // The child ends with us even when we crash; one whose parent is already gone ends at once.
    m_process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &LocalQuoteService::onReadyOutput);
    connect(m_process.get(), &QProcess::readyReadStandardError, this, [this] {
        const QString text = QString::fromLocal8Bit(m_process->readAllStandardError());
        if (const QString line = LastLine(text); !line.isEmpty())
            m_lastError = line;
    });
    connect(m_process.get(), &QProcess::finished, this, &LocalQuoteService::onFinished);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("The bundled quote service could not be started: %1").arg(m_process->errorString()));
    });
    m_runTime.start();
    m_process->start(QIODevice::ReadOnly);
    m_startTimer.start(m_options.startTimeoutMs);
}

void LocalQuoteService::onReadyOutput()
{
    const QByteArray data = m_process->readAllStandardOutput();
    if (!m_hostAndPort.isEmpty() || m_state == State::Running)
        return;
    m_firstLine += data;
    const qsizetype end = m_firstLine.indexOf('\n');
    if (end < 0) {
        if (m_firstLine.size() > 4096)
            m_firstLine.clear();
        return;
    }
    const QString line = QString::fromLatin1(m_firstLine.left(end)).trimmed();
    m_firstLine.clear();
    const std::string text = line.toStdString();
    if (!text.starts_with(kListeningPrefix)) {
        fail(QStringLiteral("The bundled quote service said \"%1\" instead of its address").arg(line.left(200)));
        return;
    }
    const int port = ListeningPort(text);
    const QString address = line.mid(int(kListeningPrefix.size()));
    if (port == 0) {
        fail(QStringLiteral("The bundled quote service gave an address of no use: %1").arg(address.left(200)));
        return;
    }
    m_startTimer.stop();
    m_hostAndPort = address;
    setState(State::Running);
    emit listening(m_hostAndPort);
    if (m_options.statusPollMs > 0)
        m_pollTimer.start(m_options.statusPollMs);
}

void LocalQuoteService::onFinished(int exitCode, QProcess::ExitStatus status)
{
    m_startTimer.stop();
    m_pollTimer.stop();
    const bool wasListening = !m_hostAndPort.isEmpty();
    m_hostAndPort.clear();
    // Read what it said last before the process object goes.
    if (m_process) {
        if (const QString line = LastLine(QString::fromLocal8Bit(m_process->readAllStandardError())); !line.isEmpty())
            m_lastError = line;
    }
    const QString said = m_lastError;
    const bool silent = m_endedSilent;
    const QString how = status == QProcess::CrashExit ? QStringLiteral("was killed")
                                                      : QStringLiteral("ended with status %1").arg(exitCode);
    if (silent)
        m_problem = QStringLiteral("The quote service does not answer (%1)").arg(said);
    else
        m_problem = said.isEmpty() ? QStringLiteral("The quote service %1").arg(how)
                                   : QStringLiteral("The quote service %1: %2").arg(how, said);
    if (m_process) {
        m_process->disconnect(this);
        m_process.release()->deleteLater();
    }
    if (!wasListening && status == QProcess::NormalExit && exitCode == kUnusableOptions) {
        // Options it cannot run with stay so however often it starts.
        fail(said.isEmpty() ? m_problem : QStringLiteral("The quote service cannot run: %1").arg(said));
        return;
    }
    scheduleRestart(silent);
}

void LocalQuoteService::scheduleRestart(bool silent)
{
    // A run that never answered is no run, however long it was waited for.
    const bool quick = silent || !m_runTime.isValid() || m_runTime.elapsed() < m_options.quickRunMs;
    m_quickDeaths = quick ? m_quickDeaths + 1 : 0;
    if (m_quickDeaths > m_options.quickDeathLimit) {
        const QString keeps = silent ? QStringLiteral("and does not answer") : QStringLiteral("and keeps ending");
        fail(QStringLiteral("%1; it was started %2 times %3, so it is not started again")
                 .arg(m_problem)
                 .arg(m_quickDeaths)
                 .arg(keeps));
        return;
    }
    ++m_restarts;
    int wait = m_options.firstBackOffMs;
    for (int i = 1; i < m_quickDeaths && wait < m_options.maxBackOffMs; ++i)
        wait *= 2;
    setState(State::Restarting);
    m_restartTimer.start(std::min(wait, m_options.maxBackOffMs));
}

void LocalQuoteService::onStartTimeout()
{
    if (m_state == State::Running || !m_process)
        return;
    endSilentChild(QStringLiteral("no address after %1 s").arg(m_options.startTimeoutMs / 1000.0));
}

void LocalQuoteService::endSilentChild(const QString& why)
{
    m_lastError = why;
    m_endedSilent = true;
    // Its end comes through onFinished, which starts it again or gives up.
    m_process->kill();
}

bool LocalQuoteService::waitUntilRunning(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (m_process && m_state != State::Running && m_state != State::Failed && waited.elapsed() < ms) {
        if (!m_process->waitForReadyRead(int(std::max<qint64>(1, ms - waited.elapsed()))))
            break;
    }
    return m_state == State::Running;
}

void LocalQuoteService::stop()
{
    m_restartTimer.stop();
    ++m_generation;
    endChild();
    setState(State::Off);
}

void LocalQuoteService::endChild(bool deleteNow)
{
    m_startTimer.stop();
    m_pollTimer.stop();
    m_hostAndPort.clear();
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    // This may run inside one of the process's own signals, which must not delete it.
    if (deleteNow)
        m_process.reset();
    else
        m_process.release()->deleteLater();
}

void LocalQuoteService::fail(const QString& why)
{
    m_startTimer.stop();
    m_pollTimer.stop();
    m_problem = why;
    endChild();
    setState(State::Failed);
}

void LocalQuoteService::setState(State state)
{
    m_state = state;
    emit statusChanged();
}

void LocalQuoteService::pollStatus()
{
    if (m_state != State::Running || m_hostAndPort.isEmpty())
        return;
    if (m_network == nullptr) {
        m_network = new QNetworkAccessManager(this);
        // The service is on this machine; no proxy of the environment must see its requests.
        m_network->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request(QUrl(QStringLiteral("http://%1/status").arg(m_hostAndPort)));
    request.setTransferTimeout(m_options.statusTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    const int generation = m_generation;
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
        reply->deleteLater();
        if (generation != m_generation || m_state != State::Running)
            return;
        if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
            // Listening but not answering: said at once, ended after a few polls.
            if (++m_unansweredPolls >= m_options.unansweredPollLimit && m_process)
                endSilentChild(QStringLiteral("no answer to %1 requests").arg(m_unansweredPolls));
            else if (m_unansweredPolls == 1)
                emit statusChanged();
            return;
        }
        if (reply->error() != QNetworkReply::NoError)
            return;
        if (m_unansweredPolls > 0) {
            m_unansweredPolls = 0;
            emit statusChanged();
        }
        QDateTime since;
        QString problem;
        QString inUse;
        const QList<QByteArray> lines = reply->read(64 * 1024).split('\n');
        for (const QByteArray& line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "failing-since" && value.toLongLong() > 0)
                since = QDateTime::fromSecsSinceEpoch(value.toLongLong());
            else if (name == "problem")
                problem = QString::fromUtf8(value).left(300);
            else if (name == "in-use" && value.startsWith("Live:"))
                inUse = QString::fromUtf8(value).left(300);
        }
        if (inUse != m_inUse) {
            m_inUse = inUse;
            if (!since.isValid())
                emit statusChanged();
        }
        if (since != m_failingSince || (since.isValid() && problem != m_problem)) {
            m_failingSince = since;
            m_problem = since.isValid() ? problem : QString();
            emit statusChanged();
        }
    });
}

QString LocalQuoteService::statusText() const
{
    const QString title = m_choice.title();
    switch (m_state) {
    case State::Off:
        return m_choice.servedLocally() ? QStringLiteral("%1 (quote service stopped)").arg(title) : title;
    case State::Starting:
        return QStringLiteral("%1 (starting the quote service\u2026)").arg(title);
    case State::Restarting:
        return QStringLiteral("%1 (quote service down, starting it again\u2026)").arg(title);
    case State::Failed:
        return QStringLiteral("%1: %2").arg(title, m_problem);
    case State::Running:
        break;
    }
    if (m_unansweredPolls > 0)
        return QStringLiteral("%1 (the quote service does not answer)").arg(title);
    if (m_failingSince.isValid())
        return QStringLiteral("%1, failing since %2")
            .arg(title, m_failingSince.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
    return m_inUse.isEmpty() ? title : m_inUse;
}

} // namespace orvex::gui
