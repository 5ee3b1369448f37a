// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvex-cli alerts from the outside: the real binary with --home in a temporary directory, against the
// real bundled quote service.

#include "../files/TestDirectory.h"
#include "alerts/LocalClock.h"
#include "alerts/ReceivedQuotes.h"
#include "support/SharedQuoteService.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace {

using CliResult = ProgramResult;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

class AlertsCommand : public SharedQuoteService<AlertsCommand>
{
public:
    static std::vector<std::string> ServiceArguments() { return {"--seed", "3"}; }

protected:
    // Runs orvex-cli --home <temp> with the hosts of the service (or of host), then ARGS; every default
    // data directory of the environment points at another temporary directory.
    CliResult Run(std::vector<std::string> args, const std::string& host = service->hostAndPort())
    {
        std::vector<std::string> words{ORVEX_CLI_PATH, "--home",       m_home.Path(),   "--yahoo-host",
                                       host,           "--datek-host", "http://" + host};
        words.insert(words.end(), args.begin(), args.end());
        RunOptions options;
        // A run that hangs is ended, and fails.
        options.deadline = std::chrono::seconds(30);
        return RunProgram(std::move(words), m_capture.Path(), m_capture.Path(), options);
    }

    void Ok(std::vector<std::string> args)
    {
        const CliResult result = Run(args);
        ASSERT_EQ(result.exit, 0) << result.err;
    }

    TestDirectory m_home;
    TestDirectory m_capture;
};

TEST_F(AlertsCommand, PrintsTheRowsAndTotalsOfOneRefresh)
{
    Ok({"add-tickers", "ALERT", "IBM BRK.B"});
    // A last-high alarm of 1 is met by any price; a position with a cost makes a gain.
    Ok({"set", "ALERT", "IBM", "lastHigh=1", "shares=10", "costPerShare=1"});
    const CliResult result = Run({"alerts", "--decimal"});
    ASSERT_EQ(result.exit, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u) << result.out;

    const std::vector<std::string> ibm = Fields(lines[0]);
    ASSERT_EQ(ibm.size(), 10u);
    EXPECT_EQ(ibm[0], "IBM");
    EXPECT_EQ(ibm[1], "ALARM");
    EXPECT_TRUE(ibm[2] == "0x600" || ibm[2] == "0xa00") << ibm[2]; // last high, and the tick
    EXPECT_EQ(ibm[3].size(), 9u) << ibm[3];                        // the bid as "%9.4f"
    EXPECT_EQ(ibm[3].substr(ibm[3].size() - 5, 1), ".");
    EXPECT_EQ(ibm[9].size(), 8u); // the volume as received

    const std::vector<std::string> brk = Fields(lines[1]);
    EXPECT_EQ(brk[0], "BRK.B");
    EXPECT_TRUE(brk[1] == "UP" || brk[1] == "DOWN") << brk[1];

    EXPECT_EQ(lines[2].rfind("total value\t", 0), 0u);
    EXPECT_EQ(lines[2].size(), std::string("total value\t").size() + 15); // "%-15.2f"
    EXPECT_EQ(lines[3].rfind("total gain\t", 0), 0u);
    EXPECT_GT(lines[3].size(), std::string("total gain\t").size());
}

TEST_F(AlertsCommand, DelayedExportWritesTheJournal)
{
    Ok({"add-tickers", "ALERT", "IBM"});
    const CliResult result = Run({"alerts", "--delayed", "--export", "--decimal"});
    ASSERT_EQ(result.exit, 0) << result.err;
    const std::vector<std::string> ibm = Fields(Lines(result.out)[0]);
    EXPECT_EQ(ibm[3], ""); // no bid from the delayed service, and no decimal display either
    EXPECT_EQ(ibm[5].find(' '), std::string::npos);

    std::vector<std::filesystem::path> journals;
    for (const auto& file : std::filesystem::directory_iterator(m_home / "data")) {
        if (file.path().extension() == ".csv") {
            journals.push_back(file.path());
        }
    }
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_EQ(journals[0].filename().string().substr(0, 3), "IBM");
    const std::string line = ReadFileBytes(journals[0].string());
    EXPECT_EQ(line.rfind("\"IBM\",,,", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
}

// Guards a history that only the window kept: the quotes orvex-cli alerts received join the day's history.
TEST_F(AlertsCommand, TheReceivedQuotesJoinTheDaysHistory)
{
    Ok({"add-tickers", "ALERT", "IBM"});
    const CliResult result = Run({"alerts"});
    ASSERT_EQ(result.exit, 0) << result.err;
    const std::string history = m_home / ("data/" + orvex::ReceivedQuotesFileName(orvex::SystemLocalTime()));
    EXPECT_EQ(orvex::ReadReceivedQuotes(history, "IBM").size(), 1u);
}

TEST_F(AlertsCommand, FailedRefreshStillPrintsAndExitsOne)
{
    Ok({"add-tickers", "ALERT", "IBM"});
    for (const bool delayed : {false, true}) {
        std::vector<std::string> args{"alerts"};
        if (delayed) {
            args.push_back("--delayed");
        }
        const CliResult result = Run(args, "127.0.0.1:1");
        EXPECT_EQ(result.exit, 1);
        EXPECT_NE(result.err.find(delayed ? "Fail to retrieve Yahoo quote\n" : "Fail to retrieve Datek quote\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(Lines(result.out).front(), "IBM\tUNKNOWN\t0x000\t\t\t\t\t\t\t");
    }
}

// Guards low alarms met by a quote that is not there, and positions valued at a price of 0.
TEST_F(AlertsCommand, AMissingQuoteIsUnknownAndLeftOutOfTheTotals)
{
    Ok({"add-tickers", "ALERT", "IBM MSFT"});
    Ok({"set", "ALERT", "IBM", "lastLow=125", "shares=100", "costPerShare=130"});
    Ok({"set", "ALERT", "MSFT", "bidLow=14", "spreadLow=1", "shares=10", "costPerShare=20"});
    // Before any answer: nothing met, nothing counted.
    const CliResult none = Run({"alerts"}, "127.0.0.1:1");
    EXPECT_EQ(none.exit, 1);
    const std::vector<std::string> lines = Lines(none.out);
    ASSERT_EQ(lines.size(), 5u) << none.out;
    EXPECT_EQ(lines[0], "IBM\tUNKNOWN\t0x000\t\t\t\t\t\t\t");
    EXPECT_EQ(lines[1], "MSFT\tUNKNOWN\t0x000\t\t\t\t\t\t\t");
    EXPECT_EQ(lines[2], "total value\t0.00           ");
    EXPECT_EQ(lines[3], "total gain\t");
    EXPECT_EQ(lines[4], "quoted\t0 of 2 quoted");

    // The delayed service gives no bid or ask: no bid-low or spread-low alarm, the long position at the last.
    const CliResult delayed = Run({"alerts", "--delayed"});
    ASSERT_EQ(delayed.exit, 0) << delayed.err;
    const std::vector<std::string> quoted = Lines(delayed.out);
    ASSERT_EQ(quoted.size(), 4u) << delayed.out;
    const std::vector<std::string> msft = Fields(quoted[1]);
    EXPECT_EQ(msft[0], "MSFT");
    EXPECT_NE(msft[1], "ALARM");
    EXPECT_EQ(std::stoul(msft[2], nullptr, 16) & 0x3ffu, 0u) << msft[2];
    EXPECT_EQ(msft[3], "");
    EXPECT_NE(std::stod(Fields(quoted[2])[1]), 0.0) << quoted[2];
}

TEST_F(AlertsCommand, RefusesWithoutAnAlertProfileAndOnUnknownWords)
{
    Ok({"new-profile", "Tech"});
    Ok({"delete-profile", "ALERT"});
    Ok({"select", "Tech"});
    const CliResult missing = Run({"alerts"});
    EXPECT_EQ(missing.exit, 1);
    EXPECT_EQ(missing.err, "You must create a special profile named 'ALERT'\n");
    EXPECT_EQ(Run({"alerts", "--realtime"}).exit, 2);
}

struct OddAnswerFile
{
    const char* name;
    void (*make)(const std::string& path);
    std::filesystem::file_type after; // what the fixed name is after the runs
};

class OddAnswerFiles : public AlertsCommand, public testing::WithParamInterface<OddAnswerFile>
{};

// A FIFO as data/___.dat kept orvex-cli alerts waiting for ever (and a window with the Alerts open ignored
// SIGTERM); a link to /dev/zero was read without end. Each refresh reads an answer file of its own.
TEST_P(OddAnswerFiles, NeitherHoldNorFailARefresh)
{
    Ok({"add-tickers", "ALERT", "IBM"});
    std::filesystem::create_directories(m_home / "data");
    GetParam().make(m_home / "data/___.dat");
    for (const char* mode : {"--delayed", "--decimal"}) {
        const CliResult result = Run({"alerts", mode});
        EXPECT_EQ(result.exit, 0) << mode << ": " << result.err;
        EXPECT_EQ(Lines(result.out).size(), 3u) << mode << ": " << result.out;
    }
    EXPECT_EQ(std::filesystem::symlink_status(m_home / "data/___.dat").type(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddAnswerFiles,
    testing::Values(OddAnswerFile{"Fifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
                                  std::filesystem::file_type::regular},
                    OddAnswerFile{"LinkToDevZero",
                                  [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
                                  std::filesystem::file_type::symlink},
                    OddAnswerFile{"Directory", [](const std::string& path) { std::filesystem::create_directory(path); },
                                  std::filesystem::file_type::directory}),
    [](const testing::TestParamInfo<OddAnswerFile>& row) { return row.param.name; });

} // namespace
