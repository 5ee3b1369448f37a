// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvex-cli alerts --watch from the outside: the real binary with --home in a temporary directory, against the
// real bundled quote service, stopped by signals as systemd and a terminal stop it. A notify-send of the
// test's own records the desktop notifications.

#include "../files/TestDirectory.h"
#include "alerts/AlarmLog.h"
#include "alerts/AlarmLogWatcher.h"
#include "alerts/AlertCycle.h"
#include "alerts/LocalClock.h"
#include "alerts/ReceivedQuotes.h"
#include "alerts/SnoozeFile.h"
#include "support/ProgramRun.h"
#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool IsClock(const std::string& text)
{
    return text.size() == 8 && text[2] == ':' && text[5] == ':' && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[7]));
}

// A watcher running in the background, its output in files of the capture directory.
class Watcher
{
public:
    Watcher(std::vector<std::string> words, const TestDirectory& capture) : m_capture(capture)
    {
        m_pid = fork();
        if (m_pid != 0) {
            return;
        }
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "ORVEX_HOME"}) {
            setenv(name, capture.Path().c_str(), 1);
        }
        // The test's notify-send comes first.
        const std::string path = capture.Path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
        setenv("PATH", path.c_str(), 1);
        const int out = open((capture / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open((capture / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~Watcher()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    std::string Out() const { return ReadFileBytes(m_capture / "out"); }
    std::string Err() const { return ReadFileBytes(m_capture / "err"); }

    // Whether the watcher printed count status lines within the time.
    bool WaitForLines(std::size_t count, std::chrono::milliseconds within) const
    {
        const auto until = std::chrono::steady_clock::now() + within;
        while (Lines(Out()).size() < count) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // Sends the signal and waits for the end; the exit status, or -1 when it did not end normally within the time.
    int Stop(int signal, std::chrono::milliseconds within)
    {
        const auto start = std::chrono::steady_clock::now();
        kill(m_pid, signal);
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - start > within) {
                return -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        m_ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    const TestDirectory& m_capture;
    pid_t m_pid = -1;
    bool m_ended = false;
};

class AlertsWatch : public testing::Test
{
protected:
    void SetUp() override
    {
        // The notification server of the test: every call's words, one line each, written at once so that
        // notifications sent side by side never interleave.
        const std::string script = m_capture / "notify-send";
        std::ofstream(script) << "#!/bin/sh\nline=$(printf '%s|' \"$@\")\nprintf '%s\\n' \"$line\" >> \""
                              << (m_capture / "notifications") << "\"\n";
        chmod(script.c_str(), 0700);
    }

    std::vector<std::string> Words(const QuoteServiceProcess& service, std::vector<std::string> args) const
    {
        std::vector<std::string> words{ORVEX_CLI_PATH,        "--home",       m_home.Path(),    "--yahoo-host",
                                       service.hostAndPort(), "--datek-host", service.baseUrl()};
        words.insert(words.end(), args.begin(), args.end());
        return words;
    }

    void Ok(const QuoteServiceProcess& service, std::vector<std::string> args)
    {
        RunOptions options;
        options.deadline = 30s;
        const ProgramResult result =
            RunProgram(Words(service, std::move(args)), m_capture.Path(), m_capture.Path(), options);
        ASSERT_EQ(result.exit, 0) << result.err;
    }

    std::vector<std::string> AlarmLog() const { return Lines(ReadFileBytes(m_home / "data/alarms.log")); }

    // Files of data/ left by a refresh that did not end ("___.dat.tmp.PID.N").
    std::vector<std::string> TemporaryFiles() const
    {
        std::vector<std::string> found;
        for (const auto& file : std::filesystem::directory_iterator(m_home / "data")) {
            if (file.path().filename().string().find(".tmp.") != std::string::npos) {
                found.push_back(file.path().filename().string());
            }
        }
        return found;
    }

    TestDirectory m_home;
    TestDirectory m_capture;
};

TEST_F(AlertsWatch, TwoCyclesPrintTwoLinesJournalLogAndNotifyOnce)
{
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM MSFT"});
    // A last-high alarm of 1 is met by any price, and keeps holding.
    Ok(service, {"set", "ALERT", "IBM", "lastHigh=1"});

    Watcher watcher(Words(service, {"alerts", "--watch", "--delayed", "--export", "--interval", "1"}), m_capture);
    ASSERT_TRUE(watcher.WaitForLines(2, 15s)) << watcher.Out() << watcher.Err();
    ASSERT_EQ(watcher.Stop(SIGTERM, 5s), 0) << watcher.Err();

    const std::vector<std::string> lines = Lines(watcher.Out());
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsClock(line.substr(0, 8))) << line;
        const std::string said = " updated 2 of 2 quoted, 1 in alarm \u00b7 next at ";
        EXPECT_EQ(line.substr(8, said.size()), said) << line;
        EXPECT_TRUE(IsClock(line.substr(line.size() - 8))) << line;
    }

    // The condition holds over both passes: one log line, one notification, as the window gives them.
    const std::vector<std::string> log = AlarmLog();
    ASSERT_EQ(log.size(), 1u) << ReadFileBytes(m_home / "data/alarms.log");
    EXPECT_NE(log[0].find("\tIBM\tstarted\t"), std::string::npos) << log[0];
    const std::vector<std::string> notes = Lines(ReadFileBytes(m_capture / "notifications"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].find("--app-name=Corvane|Corvane alert|IBM: last "), 0u) << notes[0];

    // The journal and the day's history, as orvex-cli alerts --export writes them.
    bool journal = false;
    for (const auto& file : std::filesystem::directory_iterator(m_home / "data")) {
        journal = journal || file.path().filename().string().rfind("IBM", 0) == 0;
    }
    EXPECT_TRUE(journal);
    const std::string history = m_home / ("data/" + orvex::ReceivedQuotesFileName(orvex::SystemLocalTime()));
    EXPECT_GE(orvex::ReadReceivedQuotes(history, "IBM").size(), 2u);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(AlertsWatch, SigtermMidRefreshEndsPromptlyWithoutTemporaryFiles)
{
    QuoteServiceProcess service({"--fault", "stall"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM"});

    Watcher watcher(Words(service, {"alerts", "--watch"}), m_capture);
    // The answer stalls for far longer than this: the refresh is under way.
    std::this_thread::sleep_for(1500ms);
    // Far sooner than the stalled answer or its fetch's time limit would end the refresh.
    EXPECT_EQ(watcher.Stop(SIGTERM, 5s), 0) << watcher.Err();
    // A refresh that did not end prints no line and keeps no answer cut short.
    EXPECT_EQ(watcher.Out(), "");
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(m_home / "data/___.dat"));
}

TEST_F(AlertsWatch, SigintDuringThePauseEndsPromptly)
{
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM"});

    Watcher watcher(Words(service, {"alerts", "--watch"}), m_capture);
    ASSERT_TRUE(watcher.WaitForLines(1, 15s)) << watcher.Err();
    // Far sooner than the 90-second pause would end.
    EXPECT_EQ(watcher.Stop(SIGINT, 5s), 0) << watcher.Err();
    EXPECT_EQ(Lines(watcher.Out()).size(), 1u);
}

TEST_F(AlertsWatch, AFailedRefreshSaysWhyAndTheWatchGoesOn)
{
    QuoteServiceProcess service({"--fault", "500"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM"});

    Watcher watcher(Words(service, {"alerts", "--watch", "--interval", "1"}), m_capture);
    ASSERT_TRUE(watcher.WaitForLines(2, 15s)) << watcher.Err();
    EXPECT_EQ(watcher.Stop(SIGTERM, 5s), 0);
    for (const std::string& line : Lines(watcher.Out())) {
        EXPECT_EQ(line.substr(8, 9), " failed: ") << line;
    }
}

TEST_F(AlertsWatch, ASecondWatcherOfTheDirectoryIsRefused)
{
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM"});
    Watcher watcher(Words(service, {"alerts", "--watch"}), m_capture);
    ASSERT_TRUE(watcher.WaitForLines(1, 15s)) << watcher.Err();

    RunOptions options;
    options.deadline = 30s;
    const ProgramResult second =
        RunProgram(Words(service, {"alerts", "--watch"}), m_capture.Path(), m_capture.Path(), options);
    EXPECT_EQ(second.exit, 1);
    EXPECT_NE(second.err.find("another orvex-cli alerts --watch runs"), std::string::npos) << second.err;
    EXPECT_EQ(watcher.Stop(SIGTERM, 5s), 0);
}

// The window's pass beside a watcher: both see the change, and only the watcher logs it. Once the watcher
// has ended, the window logs its own.
TEST_F(AlertsWatch, TheAlarmLogHoldsOneLinePerChangeWithAWindowBeside)
{
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM"});
    Ok(service, {"set", "ALERT", "IBM", "lastHigh=1"});
    Watcher watcher(Words(service, {"alerts", "--watch"}), m_capture);
    ASSERT_TRUE(watcher.WaitForLines(1, 15s)) << watcher.Err();
    ASSERT_EQ(AlarmLog().size(), 1u);
    const std::string dataDir = m_home / "data";
    EXPECT_TRUE(orvex::AlertWatcherRuns(dataDir));

    // What the window's worker does with its own store and watch over the same alarm.
    TestDirectory window;
    orvex::ProfileStore store(window / "profiles.dat");
    auto profile = std::make_shared<orvex::Profile>();
    profile->name = "ALERT";
    orvex::TickerEntry ibm;
    ibm.symbol = "IBM";
    ibm.lastHigh = 1;
    ibm.MutableQuote().last = "120";
    ibm.MutableQuote().tick = "U";
    profile->entries = {ibm};
    store.Lock().Put(profile);
    orvex::AlarmWatch alarms;
    const orvex::AlertCyclePass beside = orvex::PassAndWatchAlarms(store, profile, {}, dataDir, orvex::SystemLocalTime,
                                                                   alarms, orvex::AlarmLogging::UnlessWatched);
    ASSERT_EQ(beside.changes.size(), 1u);
    EXPECT_EQ(AlarmLog().size(), 1u);

    ASSERT_EQ(watcher.Stop(SIGTERM, 5s), 0);
    EXPECT_FALSE(orvex::AlertWatcherRuns(dataDir));
    orvex::AlarmWatch reopened;
    orvex::PassAndWatchAlarms(store, profile, {}, dataDir, orvex::SystemLocalTime, reopened,
                              orvex::AlarmLogging::UnlessWatched);
    EXPECT_EQ(AlarmLog().size(), 2u);
}

// The snoozes of a window of the program directory hold in the watcher; a snooze file it cannot read puts nothing
// off, and the watcher says why.
TEST_F(AlertsWatch, TheWindowsSnoozesHoldInTheWatcher)
{
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM MSFT"});
    Ok(service, {"set", "ALERT", "IBM", "lastHigh=1"});
    Ok(service, {"set", "ALERT", "MSFT", "lastHigh=1"});
    const std::string dataDir = m_home / "data";
    std::filesystem::create_directories(dataDir);
    struct Case
    {
        const char* name;
        std::function<void()> snooze;
        std::vector<std::string> notified;
        const char* said;
    };
    const std::vector<Case> cases{
        {"snoozed in a window",
         [&] {
             std::string problem;
             orvex::SharedSnoozes(dataDir).Snooze("IBM", orvex::SystemLocalTime(), problem);
             ASSERT_EQ(problem, "");
         },
         {"MSFT"},
         ""},
        {"malformed",
         [&] { WriteFileBytes(m_home / "data/snoozed.txt", "IBM\tsoon\r\n"); },
         {"IBM", "MSFT"},
         "snoozed.txt is not read: line 1 "},
    };
    for (const Case& test : cases) {
        for (const char* name : {"notifications", "out", "err"}) {
            std::filesystem::remove(m_capture / name);
        }
        test.snooze();
        Watcher watcher(Words(service, {"alerts", "--watch", "--interval", "1"}), m_capture);
        // A cycle after the one that notified, whose notify-sends have long ended.
        ASSERT_TRUE(watcher.WaitForLines(2, 15s)) << test.name << ": " << watcher.Err();
        ASSERT_EQ(watcher.Stop(SIGTERM, 5s), 0) << test.name;
        std::vector<std::string> notified;
        for (const std::string& note : Lines(ReadFileBytes(m_capture / "notifications"))) {
            notified.push_back(note.substr(note.find("alert|") + 6, note.find(':') - note.find("alert|") - 6));
        }
        std::sort(notified.begin(), notified.end());
        EXPECT_EQ(notified, test.notified) << test.name;
        const std::string err = watcher.Err();
        if (*test.said == '\0') {
            EXPECT_EQ(err.find("snoozed.txt"), std::string::npos) << test.name << ": " << err;
        } else {
            EXPECT_NE(err.find(test.said), std::string::npos) << test.name << ": " << err;
            EXPECT_EQ(err.find(test.said), err.rfind(test.said)) << test.name << ": " << err;
        }
    }
    // Each watcher logged both alarms as ever.
    EXPECT_EQ(AlarmLog().size(), 4u);
}

// "Snooze 1 hour" chosen in the watcher's notification: notify-send prints the button's name when it ends.
TEST_F(AlertsWatch, ASnoozeChosenInTheWatchersNotificationIsSharedAndLogged)
{
    const std::string script = m_capture / "notify-send";
    std::ofstream(script) << "#!/bin/sh\ncase \"$3\" in IBM:*) echo snooze ;; esac\n";
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    Ok(service, {"add-tickers", "ALERT", "IBM MSFT"});
    Ok(service, {"set", "ALERT", "IBM", "lastHigh=1"});
    Ok(service, {"set", "ALERT", "MSFT", "lastHigh=1"});
    Watcher watcher(Words(service, {"alerts", "--watch", "--interval", "1"}), m_capture);
    const std::string snoozed = m_home / "data/snoozed.txt";
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (!std::filesystem::exists(snoozed) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(watcher.WaitForLines(2, 15s)) << watcher.Err();
    ASSERT_EQ(watcher.Stop(SIGTERM, 5s), 0);
    const std::vector<std::string> lines = Lines(ReadFileBytes(snoozed));
    ASSERT_EQ(lines.size(), 1u) << ReadFileBytes(snoozed);
    EXPECT_EQ(lines[0].rfind("IBM\t", 0), 0u) << lines[0];
    orvex::SharedSnoozes window(m_home / "data");
    std::string problem;
    window.Reload(problem);
    EXPECT_TRUE(window.Snoozed("IBM", orvex::SystemLocalTime()));
    EXPECT_FALSE(window.Snoozed("MSFT", orvex::SystemLocalTime()));
    std::size_t logged = 0;
    for (const std::string& line : AlarmLog()) {
        logged += line.find("\tIBM\tsnoozed\t") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(logged, 1u);
}

// A notification server that never answers leaves no notify-send behind the watcher, however many alarms it had.
TEST_F(AlertsWatch, NotifySendsWaitingForAnAnswerEndWithTheWatcher)
{
    const std::string script = m_capture / "notify-send";
    std::ofstream(script) << "#!/bin/sh\necho $$ >> \"" << (m_capture / "pids") << "\"\nexec sleep 600\n";
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    std::string tickers;
    for (int i = 0; i < 20; ++i) {
        tickers += "T" + std::to_string(i) + " ";
    }
    Ok(service, {"add-tickers", "ALERT", tickers});
    for (int i = 0; i < 20; ++i) {
        Ok(service, {"set", "ALERT", "T" + std::to_string(i), "lastHigh=1"});
    }
    Watcher watcher(Words(service, {"alerts", "--watch"}), m_capture);
    ASSERT_TRUE(watcher.WaitForLines(1, 15s)) << watcher.Err();
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (Lines(ReadFileBytes(m_capture / "pids")).size() < 20 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(watcher.Stop(SIGTERM, 5s), 0);
    const std::vector<std::string> pids = Lines(ReadFileBytes(m_capture / "pids"));
    ASSERT_EQ(pids.size(), 20u);
    for (const std::string& pid : pids) {
        EXPECT_NE(kill(std::stoi(pid), 0), 0) << pid << " still runs";
    }
}

} // namespace

namespace {

TEST(AlertsWatchUsage, APauseThatIsNoWholeNumberOfSecondsOrWithoutTheWatchIsAUsageError)
{
    TestDirectory home;
    TestDirectory capture;
    const std::vector<std::vector<std::string>> cases{
        {"--watch", "--interval"},
        {"--watch", "--interval", "0"},
        {"--watch", "--interval", "1.5"},
        {"--watch", "--interval", "ninety"},
        {"--interval", "5"},
    };
    for (const std::vector<std::string>& words : cases) {
        std::vector<std::string> run{ORVEX_CLI_PATH, "--home", home.Path(), "alerts"};
        run.insert(run.end(), words.begin(), words.end());
        RunOptions options;
        options.deadline = 30s;
        const ProgramResult result = RunProgram(run, capture.Path(), capture.Path(), options);
        EXPECT_EQ(result.exit, 2) << words.back();
        EXPECT_EQ(result.out, "") << words.back();
    }
}

} // namespace
