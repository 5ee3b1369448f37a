// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuoteProvider.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace orvex::quoted {

struct CacheOptions
{
    // A symbol's quote younger than this is served without asking the provider.
    std::chrono::seconds maxAge{15};
    // Requests a minute at most; 0: the provider's own published limit.
    int requestsPerMinute = 0;
    // The first wait after a 429, a 5xx or no answer; each further failure doubles it up to the most.
    std::chrono::seconds firstBackOff{2};
    std::chrono::seconds maxBackOff{300};
    // The clock whose date decides when a symbol's daily bars are a day old; the system's when empty.
    std::function<std::time_t()> wallClock;
};

// A live provider behind a per-symbol cache: the symbols whose quotes are not fresh are asked for in
// batches of the provider's size, within its rate limit, and not at all while backing off after a
// failure. When the provider fails, a symbol's last good quote is served with its time and marked stale.
// The lock is never held while the provider is asked: requests for other symbols go on meanwhile, and a
// request for a symbol already being asked for waits for that call instead of making its own.
class LiveSource final : public QuoteSource
{
public:
    LiveSource(std::unique_ptr<QuoteProvider> provider, CacheOptions options);

    std::vector<SourceQuote> quotes(const std::vector<std::string>& symbols) override;
    std::string footnote() const override;
    std::string title() const override;
    // Asked of the provider once a day for each symbol; a failure is asked again after a minute.
    DailyHistory dailyBars(const std::string& symbol) override;
    // Asked of the provider once a day for each symbol, as the daily bars are.
    Fundamentals fundamentals(const std::string& symbol) override;
    // Asked of the provider within its rate limit; an answer is kept for a day.
    NameSearch searchNames(const std::string& typed) override;
    std::string pageSource() const override;
    // The provider's name in the table ("yahoo") and as the pages name it ("Yahoo Finance chart API").
    std::string name() const { return m_provider->name(); }
    std::string label() const { return m_provider->label(); }

    // The requests now waiting for another request's upstream call for a symbol both asked for.
    std::size_t waitingRequests() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Entry
    {
        SourceQuote quote;
        Clock::time_point fetched;
    };
    // One upstream call under way for a symbol; the requests that want the symbol too wait for it.
    struct Flight
    {
        bool landed = false;
        // Why the symbol got no fresh quote from the call; empty when it got one.
        std::string problem;
    };
    using Problems = std::map<std::string, std::string>;
    // What is asked once a day for a symbol: its daily bars, its company's figures.
    template <typename Value>
    struct DayEntry
    {
        // The day (since 1970, UTC) the value was had; a failure's time instead, to ask again soon.
        std::int64_t day = 0;
        Clock::time_point fetched;
        Value value;
    };
    template <typename Value>
    struct DayCache
    {
        std::map<std::string, DayEntry<Value>> entries;
        // The symbols being asked for now.
        std::set<std::string> flights;
    };
    std::int64_t today() const;
    template <typename Value>
    bool dayFresh(const DayEntry<Value>& entry, Clock::time_point now) const;
    // The cache's value for the symbol when it is today's, else fetch's, asked with the lock released;
    // failed says why there is none when fetch throws.
    template <typename Value, typename Fetch>
    Value onceADay(DayCache<Value>& cache, const std::string& symbol, Fetch fetch, const char* failed);

    // Asks the provider for the symbols, in batches, releasing the lock while each is asked; the reason
    // for each symbol left without a fresh quote goes into problems.
    void refresh(std::unique_lock<std::mutex>& lock, const std::vector<std::string>& symbols, Problems& problems);
    // Counts a batch of so many symbols against the minute's requests; when it may not go now, why
    // (backing off, or the minute's requests spent).
    std::optional<std::string> reserve(std::size_t count, Clock::time_point now);
    ProviderAnswer ask(const std::vector<std::string>& batch);
    void take(ProviderAnswer& answer, const std::vector<std::string>& batch, Clock::time_point sent,
              Problems& problems);
    bool fresh(const std::string& symbol, Clock::time_point now) const;

    std::unique_ptr<QuoteProvider> m_provider;
    CacheOptions m_options;
    mutable std::mutex m_lock;
    std::condition_variable m_landed;
    std::map<std::string, Entry> m_cache;
    std::map<std::string, std::shared_ptr<Flight>> m_flights;
    std::size_t m_waiting = 0;
    DayCache<DailyHistory> m_daily;
    DayCache<Fundamentals> m_fundamentals;
    // Each search's answer and when it came, by the typed text in upper case.
    std::map<std::string, std::pair<Clock::time_point, NameSearch>> m_searches;
    // When each request of the last minute went, and what it counted against the limit.
    std::deque<std::pair<Clock::time_point, int>> m_sent;
    Clock::time_point m_backOffUntil{};
    std::chrono::seconds m_backOff{0};
    std::string m_lastFailure;
};

} // namespace orvex::quoted
