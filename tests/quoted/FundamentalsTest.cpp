// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A company's figures from Finnhub's basic metrics on the research and fundamentals pages: read from a
// recorded answer, cached for the day, and left empty wherever the provider gives none.

#include "AnswerStandIn.h"
#include "ServiceTesting.h"

#include "FinnhubProvider.h"
#include "ProviderCache.h"
#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

using namespace orvex::quoted;

namespace {

constexpr const char* kKey = "d3test0key0of0the0company0figures";

TEST(FinnhubMetrics, RecordedAnswerGivesEachFigureFromItsOwnName)
{
    // This answer has no epsTTM or peTTM: the basic figures without extra items stand for them.
    const Fundamentals f = ReadFinnhubMetrics(FixtureText("finnhub-metric-aapl.json"), "Finnhub");
    ASSERT_TRUE(f.has()) << f.problem;
    EXPECT_EQ(f.eps, 60772);
    EXPECT_EQ(f.priceEarnings, 290070);
    EXPECT_EQ(f.dividendPerShare, 8500);
    EXPECT_EQ(f.marketCapMillions, 2775774);
    EXPECT_EQ(f.averageVolume, 85818570);
}

struct MetricCase
{
    const char* name;
    const char* body;
    // What of the figures is read: the EPS, or none (then `problem` starts with problemStart).
    std::optional<std::int64_t> eps;
    const char* problemStart;
};

class FinnhubMetricsCase : public testing::TestWithParam<MetricCase>
{};

TEST_P(FinnhubMetricsCase, IsReadOrSaysWhyNot)
{
    const MetricCase& c = GetParam();
    const Fundamentals f = ReadFinnhubMetrics(c.body, "Finnhub");
    EXPECT_EQ(f.eps, c.eps);
    if (c.problemStart != nullptr) {
        EXPECT_FALSE(f.has());
        EXPECT_TRUE(f.problem.starts_with(c.problemStart)) << f.problem;
    }
}

const MetricCase kMetricCases[] = {
    {"epsTTM_first", R"({"metric":{"epsTTM":6.1139,"epsBasicExclExtraItemsTTM":6.07716}})", 61139, nullptr},
    {"text_is_no_figure", R"({"metric":{"epsTTM":"6.1","epsBasicExclExtraItemsTTM":-0.125}})", -1250, nullptr},
    {"loss_is_kept", R"({"metric":{"epsTTM":-2.5}})", -25000, nullptr},
    {"out_of_range", R"({"metric":{"epsTTM":1e300}})", std::nullopt, "Finnhub has no figures"},
    {"empty_metric", R"({"metric":{},"metricType":"all","symbol":"ZZZZ"})", std::nullopt, "Finnhub has no figures"},
    {"metric_of_another_type", R"({"metric":[1,2]})", std::nullopt, "Finnhub has no figures"},
    {"refused", R"({"error":"You don't have access to this resource."})", std::nullopt,
     "Finnhub: You don't have access"},
    {"not_json", "<html>", std::nullopt, "Finnhub answered with JSON that is not"},
};

INSTANTIATE_TEST_SUITE_P(Answers, FinnhubMetricsCase, testing::ValuesIn(kMetricCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FinnhubMetrics, NegativeOrOutOfRangeAmountsAreNone)
{
    const Fundamentals f = ReadFinnhubMetrics(
        R"({"metric":{"marketCapitalization":-5,"10DayAverageTradingVolume":1e200,"dividendPerShareAnnual":-1,"peTTM":12.5}})",
        "Finnhub");
    EXPECT_FALSE(f.marketCapMillions);
    EXPECT_FALSE(f.averageVolume);
    EXPECT_FALSE(f.dividendPerShare);
    EXPECT_EQ(f.priceEarnings, 125000);
}

TEST(FundamentalsCache, AsksTheProviderOnceADay)
{
    AnswerStandIn standIn;
    standIn.set("metric:AAPL", FixtureAnswer("finnhub-metric-aapl.json"));
    std::atomic<std::time_t> now{1766500000};
    CacheOptions cache;
    cache.maxAge = std::chrono::seconds(0);
    cache.wallClock = [&now] { return now.load(); };
    LiveSource source(std::make_unique<FinnhubProvider>(standIn.base(), kKey, HttpOptions{}), cache);
    EXPECT_TRUE(source.fundamentals("AAPL").has());
    now += 3600;
    EXPECT_TRUE(source.fundamentals("AAPL").has());
    EXPECT_EQ(standIn.count("metric:AAPL"), 1);
    now += 24 * 3600;
    EXPECT_TRUE(source.fundamentals("AAPL").has());
    EXPECT_EQ(standIn.count("metric:AAPL"), 2);
    // The key went in its header, never in the address.
    for (const std::string& target : standIn.targets()) {
        EXPECT_EQ(target.find(kKey), std::string::npos) << target;
    }
}

class FundamentalsServiceTest : public testing::Test
{
protected:
    void SetUp() override { setenv("ORVEX_FINNHUB_KEY", kKey, 1); }
    void TearDown() override { unsetenv("ORVEX_FINNHUB_KEY"); }

    void Start(const std::string& source, const std::string& urls)
    {
        service = std::make_unique<QuoteServiceProcess>(
            std::vector<std::string>{"--source", source, "--provider-url", urls, "--cache-seconds", "0"});
        ASSERT_NE(service->start(), 0) << service->error();
    }

    std::vector<std::vector<std::string>> Rows(const std::string& code, const std::string& symbols)
    {
        httplib::Client client = ServiceClient(service->port());
        const httplib::Result res = client.Get("/quotes?symbols=" + symbols + "&detailed=" + code);
        if (!res || res->status != 200) {
            ADD_FAILURE() << "no page for " << code;
            return {};
        }
        return TableRows(res->body);
    }

    AnswerStandIn standIn;
    std::unique_ptr<QuoteServiceProcess> service;
};

// AAPL has figures; NONE has a quote but Finnhub gives no figures for it: its cells stay empty.
TEST_F(FundamentalsServiceTest, FinnhubFiguresFillTheResearchAndFundamentalsCells)
{
    standIn.set("AAPL", FixtureAnswer("finnhub-quote-aapl.json"));
    standIn.set("NONE", FixtureAnswer("finnhub-quote-aapl.json"));
    standIn.set("metric:AAPL", FixtureAnswer("finnhub-metric-aapl.json"));
    standIn.set("metric:NONE", {200, R"({"metric":{},"metricType":"all","symbol":"NONE"})"});
    Start("finnhub", standIn.base());

    const auto fundamentals = Rows("v4", "AAPL+NONE");
    ASSERT_EQ(fundamentals.size(), 3u);
    EXPECT_EQ(fundamentals[1], (std::vector<std::string>{"AAPL", "135.87", fundamentals[1][2], "", "85,818,570", "6.08",
                                                         "29.01", "0.85", "2,775,774M"}));
    EXPECT_EQ(fundamentals[2],
              (std::vector<std::string>{"NONE", "135.87", fundamentals[2][2], "", "", "", "", "", ""}));

    const auto research = Rows("r", "AAPL+NONE");
    ASSERT_EQ(research.size(), 3u);
    // Finnhub's free figures have no analysts or rating.
    EXPECT_EQ(research[1], (std::vector<std::string>{"AAPL", "135.87", research[1][2], "6.08", "", ""}));
    EXPECT_EQ(research[2], (std::vector<std::string>{"NONE", "135.87", research[2][2], "", "", ""}));
    // Both pages had the day's one answer.
    EXPECT_EQ(standIn.count("metric:AAPL"), 1);
    // The quote pages without such cells ask for none.
    Rows("t", "IBM");
    EXPECT_EQ(standIn.count("metric:IBM"), 0);
}

// Yahoo's chart answer has none of these figures; listed after it, Finnhub gives them.
TEST_F(FundamentalsServiceTest, ListAsksTheNextProviderForFiguresTheFirstHasNot)
{
    AnswerStandIn yahoo;
    yahoo.set("AAPL", FixtureAnswer("yahoo-chart.json"));
    standIn.set("metric:AAPL", FixtureAnswer("finnhub-metric-aapl.json"));
    Start("yahoo", yahoo.base());
    const auto alone = Rows("v4", "AAPL");
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone[1][5], "");
    EXPECT_EQ(alone[1][8], "");
    service.reset();

    Start("yahoo,finnhub", yahoo.base() + "," + standIn.base());
    const auto listed = Rows("v4", "AAPL");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1][1], "187.44");
    EXPECT_EQ(listed[1][5], "6.08");
    EXPECT_EQ(listed[1][8], "2,775,774M");
    // The quote stayed Yahoo's: Finnhub was asked for figures only.
    EXPECT_EQ(standIn.count("AAPL"), 0);
}

} // namespace
