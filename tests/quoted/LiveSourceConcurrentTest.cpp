// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The live source on the server's threads at once, against a loopback stand-in whose answers the test
// holds back: no lock is held while a provider is asked, so requests for other symbols go on beside a
// slow one, and requests for one symbol share one upstream call. Ordering is checked by events; the
// waits are bounded only so that a source that holds its lock ends the test instead of hanging it.

#include "AnswerStandIn.h"

#include "FinnhubProvider.h"
#include "ProviderCache.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace orvex::quoted;

namespace {

constexpr auto kBound = std::chrono::seconds(30);

// What happened, in the order it happened, told from several threads.
class Events
{
public:
    void add(const std::string& event)
    {
        {
            const std::lock_guard guard(m_lock);
            m_events.push_back(event);
        }
        m_added.notify_all();
    }
    bool awaitEvent(const std::string& event)
    {
        std::unique_lock lock(m_lock);
        return m_added.wait_for(lock, kBound,
                                [&] { return std::find(m_events.begin(), m_events.end(), event) != m_events.end(); });
    }
    std::vector<std::string> all()
    {
        const std::lock_guard guard(m_lock);
        return m_events;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_added;
    std::vector<std::string> m_events;
};

// Finnhub on the stand-in, without caching: every request asks the provider, unless it shares a call.
std::unique_ptr<LiveSource> SourceOn(const AnswerStandIn& standIn)
{
    HttpOptions http;
    http.timeout = std::chrono::seconds(120);
    CacheOptions cache;
    cache.maxAge = std::chrono::seconds(0);
    return std::make_unique<LiveSource>(std::make_unique<FinnhubProvider>(standIn.base(), "key", http), cache);
}

std::string Outcome(const std::vector<SourceQuote>& quotes)
{
    std::string text;
    for (const SourceQuote& q : quotes) {
        text += q.symbol + (q.has() && !q.stale ? " quoted " : " not quoted ");
    }
    return text;
}

TEST(LiveSourceConcurrentTest, RequestForAnotherSymbolGoesOnBesideASlowOne)
{
    AnswerStandIn standIn;
    standIn.set("SLOW", FixtureAnswer("finnhub-quote.json"));
    standIn.set("FAST", FixtureAnswer("finnhub-quote.json"));
    standIn.hold("SLOW");
    const auto source = SourceOn(standIn);
    Events events;

    std::thread slow([&] { events.add("slow: " + Outcome(source->quotes({"SLOW"}))); });
    ASSERT_TRUE(standIn.awaitArrival("SLOW"));
    std::thread fast([&] { events.add("fast: " + Outcome(source->quotes({"FAST"}))); });
    events.awaitEvent("fast: FAST quoted ");
    events.add("slow released");
    standIn.release("SLOW");
    slow.join();
    fast.join();

    EXPECT_EQ(events.all(), (std::vector<std::string>{"fast: FAST quoted ", "slow released", "slow: SLOW quoted "}));
    EXPECT_EQ(standIn.count("SLOW"), 1);
    EXPECT_EQ(standIn.count("FAST"), 1);
}

TEST(LiveSourceConcurrentTest, ConcurrentRequestsForOneSymbolShareOneUpstreamCall)
{
    AnswerStandIn standIn;
    standIn.set("SAME", FixtureAnswer("finnhub-quote.json"));
    standIn.set("OTHER", FixtureAnswer("finnhub-quote.json"));
    standIn.hold("SAME");
    const auto source = SourceOn(standIn);
    Events events;

    std::thread first([&] { events.add("first: " + Outcome(source->quotes({"SAME"}))); });
    ASSERT_TRUE(standIn.awaitArrival("SAME"));
    std::thread second([&] { events.add("second: " + Outcome(source->quotes({"OTHER", "SAME"}))); });
    // The second request asks for OTHER itself and waits for the first's call for SAME.
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (source->waitingRequests() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    standIn.release("SAME");
    first.join();
    second.join();

    EXPECT_EQ(standIn.count("SAME"), 1);
    EXPECT_EQ(standIn.count("OTHER"), 1);
    const auto all = events.all();
    EXPECT_NE(std::find(all.begin(), all.end(), "first: SAME quoted "), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "second: OTHER quoted SAME quoted "), all.end());
    EXPECT_EQ(source->waitingRequests(), 0u);
}

// A provider that fails leaves no request waiting for ever for a call that ended.
TEST(LiveSourceConcurrentTest, SharedCallThatFailsReleasesItsWaiters)
{
    AnswerStandIn standIn;
    standIn.set("DOWN", {503, "<html>Service Unavailable</html>", "text/html"});
    standIn.hold("DOWN");
    const auto source = SourceOn(standIn);
    Events events;

    std::thread first([&] { events.add("first: " + Outcome(source->quotes({"DOWN"}))); });
    ASSERT_TRUE(standIn.awaitArrival("DOWN"));
    std::thread second([&] { events.add("second: " + Outcome(source->quotes({"DOWN"}))); });
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (source->waitingRequests() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    standIn.release("DOWN");
    first.join();
    second.join();

    EXPECT_EQ(standIn.count("DOWN"), 1);
    const auto all = events.all();
    EXPECT_NE(std::find(all.begin(), all.end(), "second: DOWN not quoted "), all.end());
}

} // namespace

namespace {

TEST(LiveSourceConcurrentTest, AQuoteGoesOnBesideASlowSymbolSearch)
{
    AnswerStandIn standIn;
    standIn.set("search:micro", FixtureAnswer("finnhub-search.json"));
    standIn.set("FAST", FixtureAnswer("finnhub-quote.json"));
    standIn.hold("search:micro");
    const std::unique_ptr<LiveSource> source = SourceOn(standIn);

    NameSearch found;
    std::thread searching([&] { found = source->searchNames("micro"); });
    ASSERT_TRUE(standIn.awaitArrival("search:micro", kBound));
    // The search holds no lock while the provider is asked.
    EXPECT_EQ(Outcome(source->quotes({"FAST"})), "FAST quoted ");
    standIn.release("search:micro");
    searching.join();
    EXPECT_EQ(found.problem, "");
    ASSERT_FALSE(found.names.empty());
    EXPECT_EQ(found.names.front(), (orvex::SymbolName{"MSFT", "MICROSOFT CORP"}));
}

} // namespace
