// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Alarm conditions told when they start and clear, the alarm log, and a day's journal read back.
#include "alerts/AlarmLog.h"
#include "alerts/JournalDay.h"
#include "alerts/NotificationSnooze.h"

#include "../files/NonRegularFiles.h"
#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace orvex;

namespace {

TickerEntry Entry(const char* symbol, const char* last, float lastHigh)
{
    TickerEntry entry = TickerEntry::FromText(symbol);
    entry.MutableQuote().last = last;
    entry.lastHigh = lastHigh;
    return entry;
}

} // namespace

// Guards "cleared at last 0" logged, and a low alarm started, by a refresh that brought no quote.
TEST(AlarmWatch, AQuoteGoneMissingEndsNoAlarmAndStartsNone)
{
    AlarmWatch watch;
    std::vector<TickerEntry> entries{Entry("IBM", "118", 100), Entry("MSFT", "", -1)};
    entries[1].lastLow = 125; // never quoted: not a price of 0
    std::vector<AlarmChange> changes = watch.Observe(entries);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].symbol, "IBM");
    EXPECT_EQ(changes[0].kind, AlarmChange::Kind::Started);

    for (const char* missing : {"", "N/A", "118"}) {
        entries[0].MutableQuote().last = missing;
        EXPECT_TRUE(watch.Observe(entries).empty()) << "last \"" << missing << "\"";
    }
    entries[0].MutableQuote().last = "90";
    changes = watch.Observe(entries);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, AlarmChange::Kind::Ended);
    EXPECT_EQ(changes[0].description, "the last-high alarm 100.00 cleared at last 90");
}

TEST(AlarmWatch, ACrossingIsToldOnceUntilItClears)
{
    AlarmWatch watch;
    std::vector<TickerEntry> entries{Entry("IBM", "118", 118.5f)};
    EXPECT_TRUE(watch.Observe(entries).empty());

    entries[0].MutableQuote().last = "118 5/8";
    std::vector<AlarmChange> changes = watch.Observe(entries);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, AlarmChange::Kind::Started);
    EXPECT_EQ(changes[0].bits, ALERT_LAST_HIGH);
    EXPECT_EQ(changes[0].description, "last 118.625 reached the last-high alarm 118.50");

    // Still holding: nothing new.
    entries[0].MutableQuote().last = "119";
    EXPECT_TRUE(watch.Observe(entries).empty());

    // A second alarm of the same ticker is told as raised, with the new bit alone described.
    entries[0].MutableQuote().volume = "5000";
    entries[0].volumeAlarm = 1000;
    changes = watch.Observe(entries);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, AlarmChange::Kind::Raised);
    EXPECT_EQ(changes[0].added, ALERT_VOLUME);
    EXPECT_EQ(changes[0].description, "volume 5000 reached the volume alarm 1000");

    entries[0].MutableQuote().last = "117";
    entries[0].volumeAlarm = -1;
    changes = watch.Observe(entries);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, AlarmChange::Kind::Ended);
    EXPECT_EQ(changes[0].description,
              "the volume alarm was turned off; the last-high alarm 118.50 cleared at last 117");

    entries[0].MutableQuote().last = "118.5";
    changes = watch.Observe(entries);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, AlarmChange::Kind::Started);
}

TEST(AlarmWatch, LowAlarmsFallToTheirThreshold)
{
    TickerEntry entry = TickerEntry::FromText("KO");
    entry.MutableQuote().bid = "20 1/2";
    entry.bidLow = 21;
    EXPECT_EQ(DescribeAlarm(entry, ALERT_BID_LOW), "bid 20.5 fell to the bid-low alarm 21.00");
}

TEST(AlarmLog, LinesAreAppendedAndReadBackNewestLast)
{
    TestDirectory home;
    AlarmWatch watch;
    std::vector<TickerEntry> entries{Entry("IBM", "119", 118.5f)};
    const std::vector<AlarmChange> changes = watch.Observe(entries);
    std::string problem;
    ASSERT_TRUE(AppendAlarmLog(home.Path(), changes, {2026, 12, 22, 9, 5}, problem)) << problem;
    entries[0].MutableQuote().last = "100";
    ASSERT_TRUE(AppendAlarmLog(home.Path(), watch.Observe(entries), {2026, 12, 22, 23, 59}, problem)) << problem;

    const std::vector<std::string> lines = ReadAlarmLog(home.Path(), 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2026-12-22 09:05\tIBM\tstarted\t0x200\tlast 119 reached the last-high alarm 118.50");
    EXPECT_EQ(lines[1], "2026-12-22 23:59\tIBM\tended\t0x0\tthe last-high alarm 118.50 cleared at last 100");
    EXPECT_EQ(ReadAlarmLog(home.Path(), 1), std::vector<std::string>{lines[1]});
    EXPECT_FALSE(AppendAlarmLog(home.Path() + "/missing", changes, {}, problem));
    EXPECT_NE(problem.find("Cannot write"), std::string::npos);
}

// Guards a Log window that showed the alarms as "0x200": the bits read as the alarms' names, any other
// line as it is.
TEST(AlarmLog, AShownLineNamesTheAlarms)
{
    const struct
    {
        const char* line;
        const char* shown;
    } kCases[] = {
        {"2026-12-22 10:45\tIBM\tstarted\t0x200\tlast 118.625 reached the last-high alarm 118.50",
         "2026-12-22 10:45\tIBM\tstarted\tlast high\tlast 118.625 reached the last-high alarm 118.50"},
        {"2026-12-22 10:45\tKO\traised\t0x201\tbid 20", "2026-12-22 10:45\tKO\traised\tbid low, last high\tbid 20"},
        {"2026-12-22 10:50\tIBM\tended\t0x0\tthe last-high alarm 118.50 cleared",
         "2026-12-22 10:50\tIBM\tended\tnone\tthe last-high alarm 118.50 cleared"},
        {"2026-12-22 10:45\tIBM\tstarted\t0x200", "2026-12-22 10:45\tIBM\tstarted\tlast high"},
        {"2026-12-22 10:45\tIBM\tstarted\tsoon\tx", "2026-12-22 10:45\tIBM\tstarted\tsoon\tx"},
        {"no tabs at all", "no tabs at all"},
    };
    for (const auto& row : kCases)
        EXPECT_EQ(AlarmLogShownLine(row.line), row.shown) << row.line;
    AlarmChange change{AlarmChange::Kind::Started, "IBM", ALERT_LAST_HIGH | ALERT_SPREAD_LOW, 0, "d"};
    EXPECT_EQ(AlarmLogShownLine(AlarmLogLine(change, {2026, 12, 22, 10, 45})),
              "2026-12-22 10:45\tIBM\tstarted\tspread low, last high\td");
}

TEST(JournalDay, PointsFollowTheFileAcrossNoon)
{
    TestDirectory home;
    const std::string path = home.Path() + "/IBM122226.csv";
    {
        std::ofstream file(path, std::ios::binary);
        file << "\"IBM\",123,123.25,122.5,+0.5,123,122,100,\"11:58\", \"12/22/26\"\r\n"
             << "not a journal line\r\n"
             // Not digits: once read as 09:30.
             << "\"IBM\",123,123.25,122.75,+0.5,123,122,100,\"1/:30\", \"12/22/26\"\r\n"
             << "\"IBM\",123,123.25,  123.2500,+0.5,123,122,100,\"12:03\", \"12/22/26\"\r\n"
             << "\"IBM\",123,123.25,124 1/2,+0.5,123,122,100,\"01:15\", \"12/22/26\"\r\n";
    }
    const std::vector<JournalPoint> points = ReadJournalDay(path);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].minute, 11 * 60 + 58);
    EXPECT_DOUBLE_EQ(points[0].last, 122.5);
    EXPECT_EQ(points[1].minute, 12 * 60 + 3);
    EXPECT_DOUBLE_EQ(points[1].last, 123.25);
    EXPECT_EQ(points[2].minute, 13 * 60 + 15);
    EXPECT_DOUBLE_EQ(points[2].last, 124.5);
    EXPECT_TRUE(ReadJournalDay(home.Path() + "/none.csv").empty());
}

class AlarmLogSpecial : public testing::TestWithParam<SpecialFile>
{};

// alarms.log as a FIFO or a link to /dev/zero froze the Log window, which then ignored SIGTERM (with
// /dev/zero it took 1 GB within 2 s): neither is read.
TEST_P(AlarmLogSpecial, IsNotRead)
{
    TestDirectory home;
    const std::string path = home / "alarms.log";
    GetParam().make(path);
    std::vector<std::string> lines{"old"};
    EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), path, [&] { lines = ReadAlarmLog(home.Path(), 10); }));
    EXPECT_TRUE(lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, AlarmLogSpecial, testing::Values(kFifo, kLinkToDevZero, kDirectory),
                         [](const testing::TestParamInfo<SpecialFile>& row) { return std::string(row.param.name); });

// A long log was read whole, on the window's thread, for its last lines; only its end is read now.
TEST(AlarmLog, OnlyTheEndOfALongLogIsRead)
{
    TestDirectory home;
    const std::string path = home / "alarms.log";
    MakeSparseFile(path, std::uintmax_t{64} << 20);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\r\nfirst\r\nsecond\r\n";
    EXPECT_EQ(ReadAlarmLog(home.Path(), 3), (std::vector<std::string>{"first", "second"}));
}

class JournalDaySpecial : public testing::TestWithParam<SpecialFile>
{};

// Today's journal as a FIFO or a link to /dev/zero froze the Chart's window; neither is read, nor a file
// larger than any day's journal (a 1 GB file without a line end took the replay source to 2 GB).
TEST_P(JournalDaySpecial, IsNotRead)
{
    TestDirectory home;
    const std::string path = home / "IBM122226.csv";
    GetParam().make(path);
    bool read = true;
    std::string reason;
    EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), path, [&] {
        const FileResult result = ForEachJournalQuote(path, [](std::string_view, int, double) {});
        read = result.ok();
        reason = result.reason;
    }));
    EXPECT_FALSE(read);
    EXPECT_EQ(reason, GetParam().reason);
    EXPECT_TRUE(ReadJournalDay(path).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, JournalDaySpecial,
                         testing::Values(kFifo, kLinkToDevZero, kDirectory,
                                         SpecialFile{"LargerThan64Megabytes", "it is larger than 67108864 bytes",
                                                     [](const std::string& path) {
                                                         MakeSparseFile(path, (std::uintmax_t{64} << 20) + 1);
                                                     }}),
                         [](const testing::TestParamInfo<SpecialFile>& row) { return std::string(row.param.name); });

namespace {

struct MinutesCase
{
    LocalDateTime from;
    int minutes;
    LocalDateTime to;
};

class AddMinutesCases : public testing::TestWithParam<MinutesCase>
{};

bool Same(const LocalDateTime& a, const LocalDateTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

} // namespace

TEST_P(AddMinutesCases, CrossesDaysMonthsAndYears)
{
    const MinutesCase& c = GetParam();
    EXPECT_TRUE(Same(AddMinutes(c.from, c.minutes), c.to));
}

INSTANTIATE_TEST_SUITE_P(Calendar, AddMinutesCases,
                         testing::Values(MinutesCase{{2026, 12, 22, 10, 45}, 60, {2026, 12, 22, 11, 45}},
                                         MinutesCase{{2026, 12, 22, 23, 30}, 60, {2026, 12, 23, 0, 30}},
                                         MinutesCase{{2026, 12, 31, 23, 59}, 60, {2027, 1, 1, 0, 59}},
                                         MinutesCase{{2028, 2, 28, 23, 0}, 60, {2028, 2, 29, 0, 0}},
                                         MinutesCase{{2027, 2, 28, 23, 0}, 60, {2027, 3, 1, 0, 0}}));

TEST(NotificationSnooze, PutsOffOneTickerForAnHourOnly)
{
    NotificationSnooze snooze;
    const LocalDateTime at{2026, 12, 22, 23, 30};
    EXPECT_FALSE(snooze.Snoozed("IBM", at));
    const LocalDateTime until = snooze.Snooze("IBM", at);
    EXPECT_TRUE(Same(until, {2026, 12, 23, 0, 30}));
    EXPECT_TRUE(snooze.Snoozed("IBM", at));
    EXPECT_TRUE(snooze.Snoozed("IBM", AddMinutes(at, 59)));
    EXPECT_FALSE(snooze.Snoozed("IBM", AddMinutes(at, 60)));
    EXPECT_FALSE(snooze.Snoozed("MSFT", at));
    EXPECT_EQ(SnoozeLogLine("IBM", until, at), "2026-12-22 23:30\tIBM\tsnoozed\t0x0\tno notification until 00:30");
    // A snooze that ends further ahead than an hour (a file edited by hand, a clock set back) silences nothing.
    snooze.SnoozeUntil("KO", AddMinutes(at, 61));
    EXPECT_FALSE(snooze.Snoozed("KO", at));
    EXPECT_TRUE(snooze.Snoozed("KO", AddMinutes(at, 1)));
}
