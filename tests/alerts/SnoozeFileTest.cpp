// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The snoozes that the Alerts window and the watcher of one program directory share through data/snoozed.txt.

#include "alerts/SnoozeFile.h"
#include "../files/NonRegularFiles.h"
#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

namespace {

using namespace orvex;
using namespace std::chrono_literals;

const LocalDateTime kAt{2026, 12, 22, 23, 30};

bool Same(const LocalDateTime& a, const LocalDateTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

std::vector<std::string> SortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(SharedSnoozes, ASnoozeOfOneProcessHoldsInAnotherAndNeitherLosesTheOthers)
{
    TestDirectory data;
    SharedSnoozes window(data.Path());
    SharedSnoozes watcher(data.Path());
    std::string problem;
    watcher.Reload(problem);
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(watcher.Snoozed("IBM", kAt));

    EXPECT_TRUE(Same(window.Snooze("IBM", kAt, problem), {2026, 12, 23, 0, 30}));
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(watcher.Snoozed("IBM", kAt)); // until the file is read again
    watcher.Reload(problem);
    EXPECT_TRUE(watcher.Snoozed("IBM", kAt));
    EXPECT_FALSE(watcher.Snoozed("MSFT", kAt));
    EXPECT_FALSE(watcher.Snoozed("IBM", AddMinutes(kAt, 60)));

    // A second writer adds its own to the file's, which it had not read.
    SharedSnoozes other(data.Path());
    other.Snooze("MSFT", AddMinutes(kAt, 10), problem);
    EXPECT_EQ(SortedLines(ReadFileBytes(data / "snoozed.txt")),
              (std::vector<std::string>{"IBM\t2026-12-23 00:30\r", "MSFT\t2026-12-23 00:40\r"}));
    watcher.Reload(problem);
    EXPECT_TRUE(watcher.Snoozed("IBM", kAt));
    EXPECT_TRUE(watcher.Snoozed("MSFT", AddMinutes(kAt, 10)));

    // Snoozes that ended are not written again.
    other.Snooze("KO", AddMinutes(kAt, 65), problem);
    EXPECT_EQ(SortedLines(ReadFileBytes(data / "snoozed.txt")),
              (std::vector<std::string>{"KO\t2026-12-23 01:35\r", "MSFT\t2026-12-23 00:40\r"}));
}

// Each a line after a good one: the whole file then counts as holding none.
class MalformedSnoozeLine : public testing::TestWithParam<const char*>
{};

TEST_P(MalformedSnoozeLine, MeansNoSnoozesAndIsSaidOnce)
{
    TestDirectory data;
    WriteFileBytes(data / "snoozed.txt", std::string("MSFT\t2026-12-23 00:00\r\n") + GetParam() + "\r\n");
    SharedSnoozes snoozes(data.Path());
    std::string problem;
    snoozes.Reload(problem);
    EXPECT_NE(problem.find("snoozed.txt is not read: line 2 "), std::string::npos) << problem;
    EXPECT_FALSE(snoozes.Snoozed("MSFT", kAt));
    std::string again;
    snoozes.Reload(again);
    EXPECT_EQ(again, "");
    EXPECT_FALSE(snoozes.Snoozed("MSFT", kAt));
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedSnoozeLine,
                         testing::Values("IBM", "IBM 2026-12-23 00:30", "\t2026-12-23 00:30", "IBM\t2026-12-23 0:30",
                                         "IBM\t2026-12-23 00:30 ", "IBM\t2026-13-01 00:30", "IBM\t2026-02-30 00:30",
                                         "IBM\t2026-12-23 24:00", "IBM\t2026-12-23 00:60", "IBM\t2026-12-23T00:30",
                                         "I M\t2026-12-23 00:30", "IBM\t-026-12-23 00:30",
                                         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\t2026-12-23 00:30"));

TEST(SharedSnoozes, AFileMendedIsReadAndBrokenAgainIsSaidAgain)
{
    TestDirectory data;
    SharedSnoozes snoozes(data.Path());
    std::string problem;
    WriteFileBytes(data / "snoozed.txt", "MSFT\r\n");
    snoozes.Reload(problem);
    EXPECT_NE(problem, "");
    WriteFileBytes(data / "snoozed.txt", "MSFT\t2026-12-23 00:00\r\n");
    problem.clear();
    snoozes.Reload(problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(snoozes.Snoozed("MSFT", kAt));
    WriteFileBytes(data / "snoozed.txt", "MSFT\r\n");
    snoozes.Reload(problem);
    EXPECT_NE(problem, "");
    EXPECT_FALSE(snoozes.Snoozed("MSFT", kAt));
}

// What is no regular file of bounded size is refused without a byte read, and never waited for.
TEST(SharedSnoozes, NoRegularFileOrTooLargeAFileHoldsNone)
{
    for (const SpecialFile& special : {kFifo, kLinkToDevZero, kDirectory}) {
        TestDirectory data;
        const std::string path = data / "snoozed.txt";
        special.make(path);
        SharedSnoozes snoozes(data.Path());
        std::string problem;
        ASSERT_TRUE(EndsWithin(10s, path, [&] { snoozes.Reload(problem); })) << special.name;
        EXPECT_NE(problem.find(special.reason), std::string::npos) << special.name << ": " << problem;
    }
    TestDirectory data;
    MakeSparseFile(data / "snoozed.txt", kMaxSnoozeFileBytes + 1);
    SharedSnoozes snoozes(data.Path());
    std::string problem;
    snoozes.Reload(problem);
    EXPECT_NE(problem.find("larger than"), std::string::npos) << problem;
}

} // namespace
