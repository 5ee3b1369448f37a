// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerStandIn.h"
#include "ServiceTesting.h"

#include "DailyAnswers.h"
#include "FinnhubProvider.h"
#include "ProviderCache.h"
#include "TwelveDataProvider.h"
#include "YahooChartProvider.h"
#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

using namespace orvex::quoted;

namespace {

constexpr const char* kKey = "d3test0key0of0the0daily0charts";

// A price in the integer units of a bar's close. Adding a half before the cast rounds to the
// nearest unit, where the cast alone would drop a whole unit from a product that lands just below
// it. This holds for prices of zero and above, which is all the tests pass.
std::int64_t Units(double price)
{
    return static_cast<std::int64_t>(price * kPriceUnit + 0.5);
}

// One reader with what it should make of its fixture. The closes are not listed, because both
// fixtures must give the same first and last close.
struct ReadCase
{
    const char* name;
    const char* fixture;
    // Takes the answer's body and the provider's name for the problem text. Both readers have this
    // signature, so one test body serves them.
    DailyHistory (*read)(const std::string&, const std::string&);
    std::size_t bars;
    // In Unix seconds. The two cases name the same day differently: 1766016000 is its midnight
    // UTC, and 1766068200 is 52,200 seconds or 14.5 hours later.
    std::time_t firstDay;
};

class DailyReadTest : public testing::TestWithParam<ReadCase>
{};

TEST_P(DailyReadTest, FixtureIsReadIntoBarsOldestFirst)
{
    const ReadCase& c = GetParam();
    const DailyHistory history = c.read(FixtureText(c.fixture), "Provider");
    // Comes before front(), back(), low() and high() are used, since a history without bars has
    // nothing for them to give.
    ASSERT_TRUE(history.has()) << history.problem;
    EXPECT_EQ(history.bars.size(), c.bars);
    EXPECT_EQ(history.bars.front().day, c.firstDay);
    EXPECT_EQ(history.bars.front().close, Units(183.55));
    EXPECT_EQ(history.bars.back().close, Units(188.73));
    // Strictly rising, so a day that came twice would fail as well as a wrong order.
    for (std::size_t i = 1; i < history.bars.size(); ++i) {
        EXPECT_LT(history.bars[i - 1].day, history.bars[i].day);
    }
    EXPECT_EQ(*history.low(), Units(183.55));
    EXPECT_EQ(*history.high(), Units(188.73));
}

// The answer lists the later date first, so the reader must turn the order round. Both days lie
// past 4,294,967,295 seconds, the most that 32 bits hold, so the day has to stay 64 bits wide all
// the way through.
TEST(DailyAnswers, DatesUpToTheYear9999AreRead)
{
    const DailyHistory history = ReadTwelveDataDaily(
        R"({"values":[{"datetime":"9999-12-31","close":"2"},{"datetime":"3323-01-01","close":"1"}]})", "Provider");
    ASSERT_EQ(history.bars.size(), 2u);
    EXPECT_EQ(history.bars.front().day, 42696547200);
    EXPECT_EQ(history.bars.back().day, 253402214400);
}

// The Yahoo fixture's sixth day has no bar (nulls); Twelve Data's dates are midnight UTC.
INSTANTIATE_TEST_SUITE_P(Providers, DailyReadTest,
                         testing::Values(ReadCase{"yahoo", "yahoo-chart-1y.json", ReadYahooDaily, 5, 1766068200},
                                         ReadCase{"twelvedata", "twelvedata-time-series.json", ReadTwelveDataDaily, 5,
                                                  1766016000}),
                         [](const auto& test) { return std::string(test.param.name); });

// Answers the providers really gave (fixtures/README.md): their closes as the APIs write them, a float's
// 129.0399932861328 and a text's "169.67999", are the cents they stand for.
struct RecordedCase
{
    const char* name;
    const char* fixture;
    DailyHistory (*read)(const std::string&, const std::string&);
    std::size_t bars;
    std::time_t firstDay;
    // The prices are written as decimals here and go through Units before they are compared.
    double firstClose;
    double low;
    double high;
};

class RecordedDailyTest : public testing::TestWithParam<RecordedCase>
{};

TEST_P(RecordedDailyTest, RecordedAnswerIsReadIntoRoundedBarsOldestFirst)
{
    const RecordedCase& c = GetParam();
    const DailyHistory history = c.read(FixtureText(c.fixture), "Provider");
    ASSERT_TRUE(history.has()) << history.problem;
    EXPECT_EQ(history.bars.size(), c.bars);
    EXPECT_EQ(history.bars.front().day, c.firstDay);
    // Yahoo's 129.0399932861328 must equal Units(129.04), which it does only if the reader rounds;
    // cutting off the fraction would give one unit less.
    EXPECT_EQ(history.bars.front().close, Units(c.firstClose));
    for (std::size_t i = 1; i < history.bars.size(); ++i) {
        EXPECT_LT(history.bars[i - 1].day, history.bars[i].day);
    }
    EXPECT_EQ(*history.low(), Units(c.low));
    EXPECT_EQ(*history.high(), Units(c.high));
}

// Yahoo's first close, 129.04, is neither its low nor its high, so the range has to come from
// looking through the bars. Twelve Data's two bars are the low and the high themselves.
INSTANTIATE_TEST_SUITE_P(Providers, RecordedDailyTest,
                         testing::Values(RecordedCase{"yahoo", "yahoo-chart-aapl-daily-2020.json", ReadYahooDaily, 49,
                                                      1598880600, 129.04, 106.84, 134.18},
                                         RecordedCase{"twelvedata", "twelvedata-time-series-aapl-2023.json",
                                                      ReadTwelveDataDaily, 2, 1682553600, 168.41, 168.41, 169.68}),
                         [](const auto& test) { return std::string(test.param.name); });

// An answer from which no bar can be taken. A body with even one good bar does not belong here,
// since the readers skip bad days and keep the rest.
struct HostileCase
{
    const char* name;
    DailyHistory (*read)(const std::string&, const std::string&);
    const char* body;
};

class HostileDailyTest : public testing::TestWithParam<HostileCase>
{};

// The reader must return normally for each body, with no bars and a reason that begins with the
// provider's name it was given.
TEST_P(HostileDailyTest, IsNoChartWithAReason)
{
    const DailyHistory history = GetParam().read(GetParam().body, "Provider");
    EXPECT_FALSE(history.has());
    EXPECT_TRUE(history.problem.starts_with("Provider")) << history.problem;
}

// The bodies fail at different depths: no JSON at all, a wrong type at some level, or a
// well-formed value out of range. In YahooTimesAsText and YahooClosesAsText the numbers are good
// and only their type is wrong. In YahooCloseTooLarge, 1e300 fits a double but not a 64-bit count
// of price units, while 1e999 does not even fit a double. TwelveDataBadDates pairs good closes
// with an impossible date, a number for a date and no date.
const HostileCase kHostile[] = {
    {"YahooEmpty", ReadYahooDaily, ""},
    {"YahooArray", ReadYahooDaily, "[]"},
    {"YahooNoResult", ReadYahooDaily, R"({"chart":{"result":null,"error":null}})"},
    {"YahooError", ReadYahooDaily, R"({"chart":{"result":null,"error":{"code":"Not Found","description":"No data"}}})"},
    {"YahooTimesAsText", ReadYahooDaily,
     R"({"chart":{"result":[{"timestamp":"1766068200","indicators":{"quote":[{"close":[183.55]}]}}]}})"},
    {"YahooClosesAsText", ReadYahooDaily,
     R"({"chart":{"result":[{"timestamp":[1766068200],"indicators":{"quote":[{"close":"183.55"}]}}]}})"},
    {"YahooCloseTooLarge", ReadYahooDaily,
     R"({"chart":{"result":[{"timestamp":[1766068200,1766154600],"indicators":{"quote":[{"close":[1e300,1e999]}]}}]}})"},
    {"YahooTimeOutOfRange", ReadYahooDaily,
     R"({"chart":{"result":[{"timestamp":[100000000000000000],"indicators":{"quote":[{"close":[183.55]}]}}]}})"},
    {"YahooNegative", ReadYahooDaily,
     R"({"chart":{"result":[{"timestamp":[1766068200],"indicators":{"quote":[{"close":[-5]}]}}]}})"},
    {"TwelveDataEmpty", ReadTwelveDataDaily, ""},
    {"TwelveDataError", ReadTwelveDataDaily,
     R"({"code":404,"message":"**symbol** not found: NOPE.","status":"error"})"},
    {"TwelveDataValuesAsText", ReadTwelveDataDaily, R"({"values":"none","status":"ok"})"},
    {"TwelveDataNoValues", ReadTwelveDataDaily, R"({"values":[],"status":"ok"})"},
    {"TwelveDataNonFinite", ReadTwelveDataDaily,
     R"({"values":[{"datetime":"2026-12-24","close":"inf"},{"datetime":"2026-12-23","close":"NaN"},)"
     R"({"datetime":"2026-12-22","close":1e999}],"status":"ok"})"},
    {"TwelveDataBadDates", ReadTwelveDataDaily,
     R"({"values":[{"datetime":"2026-13-45","close":"1.5"},{"datetime":42,"close":"1.5"},{"close":"1.5"}]})"},
    {"TwelveDataValueNotObject", ReadTwelveDataDaily, R"({"values":[1,"x",null,[]]})"},
};

INSTANTIATE_TEST_SUITE_P(Answers, HostileDailyTest, testing::ValuesIn(kHostile),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DailyAnswers, NoMoreThanTheMostBarsAreKept)
{
    std::string times;
    std::string closes;
    // One bar a day, 50 more than are kept, with closes counting up from 10 so that a close tells
    // which bar it is. The last index is kMostDailyBars + 49. The comma goes before each item but
    // the first, as JSON allows none at the end.
    for (std::size_t i = 0; i < kMostDailyBars + 50; ++i) {
        times += (i == 0 ? "" : ",") + std::to_string(1700000000 + i * 86400);
        closes += (i == 0 ? "" : ",") + std::to_string(10 + i);
    }
    const DailyHistory history = ReadYahooDaily(R"({"chart":{"result":[{"timestamp":[)" + times +
                                                    R"(],"indicators":{"quote":[{"close":[)" + closes + "]}]}}]}}",
                                                "Provider");
    // Checked before back(), and it shows that exactly 50 bars were dropped.
    ASSERT_EQ(history.bars.size(), kMostDailyBars);
    // The latest days are the ones kept.
    EXPECT_EQ(history.bars.back().close, static_cast<std::int64_t>(10 + kMostDailyBars + 49) * kPriceUnit);
}

TEST(DailyCache, AsksTheProviderOnceADay)
{
    AnswerStandIn standIn;
    standIn.set("daily:AAPL", FixtureAnswer("yahoo-chart-1y.json"));
    // The test's own clock, moved by hand. It is declared before the source because the lambda
    // holds a reference to it, and it is atomic so that the source may read it from another
    // thread.
    std::atomic<std::time_t> now{1766500000};
    CacheOptions cache;
    // With no age allowed here, the bars must still be kept for the day, so their keeping cannot
    // hang on this setting.
    cache.maxAge = std::chrono::seconds(0);
    cache.wallClock = [&now] { return now.load(); };
    LiveSource source(std::make_unique<YahooChartProvider>(standIn.base(), HttpOptions{}), cache);
    EXPECT_TRUE(source.dailyBars("AAPL").has());
    EXPECT_TRUE(source.dailyBars("AAPL").has());
    // An hour on is still the same UTC day, so the kept bars answer.
    now += 3600;
    EXPECT_TRUE(source.dailyBars("AAPL").has());
    EXPECT_EQ(standIn.count("daily:AAPL"), 1);
    // Now 25 hours after the first request, which is a new day whether days are counted by the
    // calendar or as 24 hours.
    now += 24 * 3600;
    EXPECT_TRUE(source.dailyBars("AAPL").has());
    EXPECT_EQ(standIn.count("daily:AAPL"), 2);
    // The bars are asked for on their own; no quote was asked for with them.
    EXPECT_EQ(standIn.count("AAPL"), 0);
}

TEST(DailyCache, FailureIsNotKeptForTheDay)
{
    AnswerStandIn standIn;
    standIn.set("daily:AAPL", {200, "{}"});
    CacheOptions cache;
    LiveSource source(std::make_unique<YahooChartProvider>(standIn.base(), HttpOptions{}), cache);
    EXPECT_FALSE(source.dailyBars("AAPL").has());
    // Asked again within the minute, the failure is served from the cache.
    EXPECT_FALSE(source.dailyBars("AAPL").has());
    EXPECT_EQ(standIn.count("daily:AAPL"), 1);
}

class DailyChartServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set for every source, whether or not it needs a key, and before Start so that the
        // service can find them.
        setenv("ORVEX_FINNHUB_KEY", kKey, 1);
        setenv("ORVEX_TWELVEDATA_KEY", kKey, 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole test program, so the keys are taken out again for
        // the tests that follow.
        unsetenv("ORVEX_FINNHUB_KEY");
        unsetenv("ORVEX_TWELVEDATA_KEY");
    }

    void Start(const std::string& source)
    {
        const std::string path = source == "twelvedata" ? "/td" : "";
        service = std::make_unique<QuoteServiceProcess>(
            std::vector<std::string>{"--source", source, "--provider-url", standIn.base() + path});
        ASSERT_NE(service->start(), 0) << service->error();
    }

    httplib::Result Get(const std::string& target)
    {
        httplib::Client client = ServiceClient(service->port());
        return client.Get(target);
    }

    // Declared before the service, so it is destroyed after it and the service never outlives its
    // provider.
    AnswerStandIn standIn;
    std::unique_ptr<QuoteServiceProcess> service;
};

TEST_F(DailyChartServiceTest, LiveChartPageDrawsTheGoodSymbolAndSaysNoChartForTheHostileOne)
{
    for (const std::string source : {"yahoo", "twelvedata"}) {
        SCOPED_TRACE(source);
        standIn.set("daily:GOOD",
                    FixtureAnswer(source == "yahoo" ? "yahoo-chart-1y.json" : "twelvedata-time-series.json"));
        // Valid JSON whose members have the wrong types, so it gets past the parser and has to be
        // turned down by the reader.
        standIn.set("daily:BAD", {200, source == "yahoo" ? R"({"chart":{"result":[{"timestamp":1,"indicators":7}]}})"
                                                         : R"({"values":[{"datetime":5,"close":true}],"status":7})"});
        const int before = standIn.count("daily:GOOD");
        Start(source);
        const httplib::Result res = Get("/quotes?symbols=BAD+GOOD&detailed=1y");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        const auto rows = TableRows(res->body);
        ASSERT_EQ(rows.size(), 3u) << res->body;
        // The rows keep the order asked for, BAD before GOOD. The bad symbol has an empty low and
        // its reason in the chart column, and it does not spoil the row after it.
        EXPECT_EQ(rows[1][3], "");
        EXPECT_TRUE(rows[1][5].starts_with("No chart: ")) << rows[1][5];
        EXPECT_EQ(rows[2][3], "183.55");
        EXPECT_EQ(rows[2][4], "188.73");
        EXPECT_NE(res->body.find("<IMG SRC=\"/chart?s=GOOD\""), std::string::npos);
        const httplib::Result chart = Get("/chart?s=GOOD");
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->status, 200);
        EXPECT_NE(chart->body.find("<path"), std::string::npos);
        const httplib::Result none = Get("/chart?s=BAD");
        ASSERT_TRUE(none);
        // A chart without bars is still answered 200 with an image, which carries the reason as
        // its text.
        EXPECT_EQ(none->status, 200);
        EXPECT_NE(none->body.find("No chart: "), std::string::npos);
        // The page and its image shared the day's one request.
        EXPECT_EQ(standIn.count("daily:GOOD") - before, 1);
        // Ends this provider's service before the answers are replaced, so the next pass starts
        // with a new one that holds no bars from this pass.
        service.reset();
    }
}

// The Chart page over the recorded answers: the 52-week range is the bars' own, to the cent.
TEST_F(DailyChartServiceTest, RecordedDailyAnswersGiveTheChartPagesRange)
{
    struct Recorded
    {
        const char* source;
        const char* fixture;
        // Kept as text, because the cells are compared as printed: 134.2 or 134.180 would fail.
        const char* low;
        const char* high;
    };
    for (const Recorded& r : {Recorded{"yahoo", "yahoo-chart-aapl-daily-2020.json", "106.84", "134.18"},
                              Recorded{"twelvedata", "twelvedata-time-series-aapl-2023.json", "168.41", "169.68"}}) {
        SCOPED_TRACE(r.source);
        // Both providers use the same symbol, so this replaces the answer of the pass before.
        standIn.set("daily:AAPL", FixtureAnswer(r.fixture));
        Start(r.source);
        const httplib::Result res = Get("/quotes?symbols=AAPL&detailed=1y");
        ASSERT_TRUE(res);
        const auto rows = TableRows(res->body);
        ASSERT_EQ(rows.size(), 2u) << res->body;
        EXPECT_EQ(rows[1][3], r.low);
        EXPECT_EQ(rows[1][4], r.high);
        // The image's text must name the same range as the cells, as in "52-wk range 106.84 -
        // 134.18".
        EXPECT_NE(res->body.find(std::string("52-wk range ") + r.low + " - " + r.high), std::string::npos);
        const httplib::Result chart = Get("/chart?s=AAPL");
        ASSERT_TRUE(chart);
        EXPECT_NE(chart->body.find("<path"), std::string::npos);
        service.reset();
    }
}

TEST_F(DailyChartServiceTest, FinnhubSaysItHasNoFreeHistory)
{
    // Only the quote is set. The row therefore has a last trade while its chart column gives the
    // reason.
    standIn.set("GOOD", FixtureAnswer("finnhub-quote.json"));
    Start("finnhub");
    const httplib::Result res = Get("/quotes?symbols=GOOD&detailed=1y");
    ASSERT_TRUE(res);
    const auto rows = TableRows(res->body);
    ASSERT_EQ(rows.size(), 2u) << res->body;
    EXPECT_NE(rows[1][1], "");
    EXPECT_EQ(rows[1][5], "No chart: Finnhub quote API has no free price history") << rows[1][5];
    EXPECT_EQ(standIn.count("daily:GOOD"), 0);
}

} // namespace
