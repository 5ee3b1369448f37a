// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// orvex-quoted over an ordered list of live providers, each a loopback stand-in of its own: a symbol the
// first provider refuses, or every symbol while it times out, is quoted by the next; the pages, the CSV
// and the realtime answer keep their shape, and the footer and /status name the providers.

#include "AnswerStandIn.h"
#include "ServiceTesting.h"

#include "net/FetchUrl.h"
#include "quotes/QuoteReaders.h"
#include "quotes/QuoteRequest.h"
#include "quotes/Scanner.h"
#include "support/ProgramRun.h"
#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace orvex;

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "d3test0key0of0the0failover0answers";

class FailoverSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("ORVEX_FINNHUB_KEY", kKey, 1);
        answer = fs::temp_directory_path() / ("orvex-failover-" + std::to_string(getpid()) + ".dat");
    }
    void TearDown() override
    {
        unsetenv("ORVEX_FINNHUB_KEY");
        fs::remove(answer);
    }

    // Starts the service on the list of sources, the first on the first stand-in, the second on the other.
    void Start(const std::string& sources, std::vector<std::string> extra = {})
    {
        std::vector<std::string> words{"--source", sources, "--provider-url", first.base() + "," + second.base()};
        words.insert(words.end(), extra.begin(), extra.end());
        service = std::make_unique<QuoteServiceProcess>(words);
        ASSERT_NE(service->start(), 0) << service->error();
        endpoints.yahooHost = service->hostAndPort();
        endpoints.datekHost = service->baseUrl();
    }

    std::string Get(const std::string& target)
    {
        httplib::Client client = ServiceClient(service->port());
        const auto res = client.Get(target);
        return res && res->status == 200 ? res->body : std::string();
    }

    // The entries as the program's CSV request (or its realtime request) and reader leave them.
    Profile Read(bool realtime)
    {
        Profile profile;
        profile.AddUnique(TickerEntry::FromText("VOD.L"));
        profile.AddUnique(TickerEntry::FromText("AAPL"));
        if (realtime) {
            EXPECT_EQ(FetchUrl(DatekQuoteUrl(endpoints), DatekPostBody(profile.entries), answer), kFetchOk);
            QuoteScanner scanner;
            EXPECT_EQ(ReadRealtimeQuotes(scanner, profile, answer), 2);
        } else {
            EXPECT_EQ(FetchUrl(CsvQuotesUrl(profile.entries, endpoints), "", answer), kFetchOk);
            EXPECT_EQ(ReadCsvQuotes(profile, answer), 2);
        }
        return profile;
    }

    AnswerStandIn first;
    AnswerStandIn second;
    std::unique_ptr<QuoteServiceProcess> service;
    ServiceEndpoints endpoints;
    fs::path answer;
};

// Finnhub refuses a non-US symbol on a free key: Yahoo, next in the list, quotes it, and only it.
TEST_F(FailoverSourceTest, SymbolRefusedByTheFirstProviderIsQuotedByTheNext)
{
    first.set("VOD.L", FixtureAnswer("finnhub-no-access.json", 403));
    first.set("AAPL", FixtureAnswer("finnhub-quote-aapl.json"));
    second.set("VOD.L", FixtureAnswer("yahoo-chart.json"));
    second.set("AAPL", FixtureAnswer("yahoo-chart.json"));
    Start("finnhub,yahoo", {"--cache-seconds", "0"});

    const std::string page = Get("/quotes?symbols=VOD.L+AAPL&detailed=f");
    const auto rows = TableRows(page);
    ASSERT_EQ(rows.size(), 3u) << page;
    EXPECT_EQ(rows[1][0], "VOD.L");
    EXPECT_EQ(rows[1][1], "187.44");
    EXPECT_EQ(rows[2][0], "AAPL");
    EXPECT_EQ(rows[2][1], "135.87");
    EXPECT_EQ(page.find("No quote for"), std::string::npos) << page;
    EXPECT_NE(page.find("Live: Finnhub quote API; Yahoo Finance chart API for 1 symbol."), std::string::npos) << page;
    EXPECT_EQ(second.count("VOD.L"), 1);
    EXPECT_EQ(second.count("AAPL"), 0);

    const Profile csv = Read(false);
    EXPECT_EQ(csv.entries[0].Quote().last, "187.44");
    EXPECT_EQ(csv.entries[0].Quote().volume, "41936200");
    EXPECT_EQ(csv.entries[1].Quote().last, "135.87");
    EXPECT_EQ(csv.entries[1].Quote().volume, "N/A");
    const Profile realtime = Read(true);
    EXPECT_EQ(realtime.entries[0].Quote().last, "187.44");
    EXPECT_EQ(realtime.entries[1].Quote().last, "135.87");

    const std::string status = Get("/status");
    EXPECT_NE(status.find("source: Live: finnhub, then yahoo\n"), std::string::npos) << status;
    EXPECT_NE(status.find("failing-since: 0\n"), std::string::npos) << status;
    EXPECT_NE(status.find("provider: finnhub: asked 2, quoted 1; Finnhub quote API: You don't have access"),
              std::string::npos)
        << status;
    EXPECT_NE(status.find("provider: yahoo: asked 1, quoted 1\n"), std::string::npos) << status;
    EXPECT_NE(status.find("in-use: Live: Finnhub; Yahoo for 1 symbol\n"), std::string::npos) << status;
}

// Yahoo times out as a whole: every symbol goes to Finnhub, at once while Yahoo backs off.
TEST_F(FailoverSourceTest, FirstProviderTimingOutHandsEverySymbolToTheNext)
{
    first.set("VOD.L", FixtureAnswer("yahoo-chart.json"));
    first.set("AAPL", FixtureAnswer("yahoo-chart.json"));
    first.hold("VOD.L");
    first.hold("AAPL");
    second.set("VOD.L", FixtureAnswer("finnhub-quote-aapl.json"));
    second.set("AAPL", FixtureAnswer("finnhub-quote-aapl.json"));
    Start("yahoo,finnhub", {"--cache-seconds", "0", "--provider-timeout", "1"});

    for (int round = 0; round < 2; ++round) {
        const int askedOfYahoo = first.count("VOD.L") + first.count("AAPL");
        const std::string page = Get("/quotes?symbols=VOD.L+AAPL&detailed=f");
        const auto rows = TableRows(page);
        ASSERT_EQ(rows.size(), 3u) << page;
        EXPECT_EQ(rows[1][1], "135.87") << round;
        EXPECT_EQ(rows[2][1], "135.87") << round;
        EXPECT_NE(page.find("Live: Yahoo Finance chart API; Finnhub quote API for 2 symbols."), std::string::npos)
            << page;
        if (round == 1) {
            // Backing off, Yahoo is not asked, so not waited for, again.
            EXPECT_EQ(first.count("VOD.L") + first.count("AAPL"), askedOfYahoo);
        }
    }
    const Profile csv = Read(false);
    EXPECT_EQ(csv.entries[0].Quote().last, "135.87");
    EXPECT_EQ(csv.entries[1].Quote().last, "135.87");

    const std::string status = Get("/status");
    EXPECT_NE(status.find("source: Live: yahoo, then finnhub\n"), std::string::npos) << status;
    EXPECT_NE(status.find("provider: yahoo: asked 2, quoted 0; "), std::string::npos) << status;
    EXPECT_NE(status.find("provider: finnhub: asked 2, quoted 2\n"), std::string::npos) << status;
    EXPECT_NE(status.find("in-use: Live: Yahoo; Finnhub for 2 symbols\n"), std::string::npos) << status;
    first.release("VOD.L");
    first.release("AAPL");
}

// A list is of live providers only: a simulated or replayed quote is never served beside live ones.
TEST(FailoverCommandLineTest, ListWithOtherThanDistinctLiveProvidersIsRefused)
{
    const fs::path dir = fs::temp_directory_path() / ("orvex-failover-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("ORVEX_FINNHUB_KEY", kKey, 1);
    const struct
    {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"--source", "yahoo,simulated"}, "a list of sources holds live providers only, never simulated"},
        {{"--source", "simulated,finnhub"}, "a list of sources holds live providers only, never simulated"},
        {{"--source", "finnhub,replay:" + dir.string()}, "live providers only, never replay:"},
        {{"--source", "yahoo,yahoo"}, "yahoo is named twice"},
        {{"--source", "yahoo,"}, "an empty name"},
        {{"--source", "yahoo,nosuch"}, "unknown source nosuch"},
        {{"--source", "yahoo,finnhub", "--provider-url", "http://127.0.0.1:1,http://127.0.0.1:2,http://127.0.0.1:3"},
         "--provider-url gives 3 addresses for 2 providers"},
        {{"--source", "yahoo,finnhub", "--provider-url", "http://127.0.0.1:1,ftp://127.0.0.1:2"},
         "bad address in --provider-url: ftp://127.0.0.1:2"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words{QuoteServicePath()};
        words.insert(words.end(), c.words.begin(), c.words.end());
        RunOptions options;
        options.deadline = std::chrono::seconds(20);
        const ProgramResult run = RunProgram(words, dir.string(), dir.string(), options);
        EXPECT_EQ(run.exit, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("listening"), std::string::npos);
    }
    unsetenv("ORVEX_FINNHUB_KEY");
    fs::remove_all(dir);
}

} // namespace
