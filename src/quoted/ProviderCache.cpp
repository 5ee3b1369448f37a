// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProviderCache.h"

#include "ProviderTable.h"

#include <algorithm>
#include <ctime>
#include <set>

namespace orvex::quoted {

LiveSource::LiveSource(std::unique_ptr<QuoteProvider> provider, CacheOptions options)
    : m_provider(std::move(provider)), m_options(options)
{
    if (m_options.requestsPerMinute <= 0) {
        m_options.requestsPerMinute = m_provider->requestsPerMinute();
    }
}

std::string LiveSource::footnote() const
{
    return "Live: " + m_provider->label() + ".";
}

std::string LiveSource::title() const
{
    return "Live: " + m_provider->name();
}

std::string LiveSource::pageSource() const
{
    const ProviderRow* row = FindProvider(m_provider->name());
    return row != nullptr ? row->label : m_provider->name();
}

std::size_t LiveSource::waitingRequests() const
{
    const std::lock_guard guard(m_lock);
    return m_waiting;
}

bool LiveSource::fresh(const std::string& symbol, Clock::time_point now) const
{
    const auto it = m_cache.find(symbol);
    return it != m_cache.end() && now - it->second.fetched < m_options.maxAge;
}

std::optional<std::string> LiveSource::reserve(std::size_t count, Clock::time_point now)
{
    if (now < m_backOffUntil) {
        return m_lastFailure + " (asking again in " +
               std::to_string(std::chrono::ceil<std::chrono::seconds>(m_backOffUntil - now).count()) + " s)";
    }
    while (!m_sent.empty() && now - m_sent.front().first >= std::chrono::minutes(1)) {
        m_sent.pop_front();
    }
    int spent = 0;
    for (const auto& sent : m_sent) {
        spent += sent.second;
    }
    const int cost = m_provider->cost(count);
    if (spent + cost > m_options.requestsPerMinute) {
        return m_provider->label() + " takes " + std::to_string(m_options.requestsPerMinute) +
               " requests a minute; the limit is reached";
    }
    m_sent.emplace_back(now, cost);
    return std::nullopt;
}

ProviderAnswer LiveSource::ask(const std::vector<std::string>& batch)
{
    // The readers give their problems as values; anything else thrown stays here, as the provider's
    // failure, and its text with it.
    try {
        return m_provider->fetch(batch);
    } catch (...) {
        ProviderAnswer answer;
        answer.failure = m_provider->label() + " answered with something that could not be read";
        return answer;
    }
}

void LiveSource::take(ProviderAnswer& answer, const std::vector<std::string>& batch, Clock::time_point sent,
                      Problems& problems)
{
    // Told by the answer itself, not by the cache's age: with no caching a quote just had is not
    // fresh, yet it was sent.
    std::set<std::string> answered;
    for (SourceQuote& quote : answer.quotes) {
        if (!quote.has()) {
            problems[quote.symbol] = quote.problem;
            m_cache.erase(quote.symbol);
            continue;
        }
        const auto old = m_cache.find(quote.symbol);
        if (old != m_cache.end()) {
            quote.upTick = *quote.last >= *old->second.quote.last;
        } else if (const auto change = quote.change()) {
            quote.upTick = *change >= 0;
        }
        if (quote.time == 0) {
            // Served later as the last good quote, it says when it was had.
            quote.time = std::time(nullptr);
        }
        const std::string symbol = quote.symbol;
        m_cache[symbol] = Entry{std::move(quote), sent};
        answered.insert(symbol);
    }
    // A symbol the answer left out has no quote either.
    for (const std::string& symbol : batch) {
        if (!answered.contains(symbol) && !problems.contains(symbol)) {
            problems[symbol] = m_provider->label() + " sent no quote for it";
        }
    }
}

void LiveSource::refresh(std::unique_lock<std::mutex>& lock, const std::vector<std::string>& symbols,
                         Problems& problems)
{
    const auto failRest = [&](std::size_t from, const std::string& why) {
        for (std::size_t i = from; i < symbols.size(); ++i) {
            problems[symbols[i]] = why;
        }
    };
    const std::size_t batch = std::max<std::size_t>(1, m_provider->batchSize());
    for (std::size_t from = 0; from < symbols.size(); from += batch) {
        const std::size_t count = std::min(symbols.size(), from + batch) - from;
        const Clock::time_point sent = Clock::now();
        if (const auto refused = reserve(count, sent)) {
            failRest(from, *refused);
            return;
        }
        const std::vector<std::string> part(symbols.begin() + static_cast<std::ptrdiff_t>(from),
                                            symbols.begin() + static_cast<std::ptrdiff_t>(from + count));
        lock.unlock();
        ProviderAnswer answer = ask(part);
        lock.lock();
        if (!answer.failure.empty()) {
            m_lastFailure = answer.failure;
            if (answer.backOff) {
                m_backOff =
                    m_backOff.count() == 0 ? m_options.firstBackOff : std::min(m_backOff * 2, m_options.maxBackOff);
                m_backOff = std::max(m_backOff, std::min(answer.retryAfter, m_options.maxBackOff));
                m_backOffUntil = Clock::now() + m_backOff;
            }
            failRest(from, answer.failure);
            return;
        }
        m_backOff = std::chrono::seconds(0);
        take(answer, part, sent, problems);
    }
}

std::vector<SourceQuote> LiveSource::quotes(const std::vector<std::string>& symbols)
{
    std::unique_lock lock(m_lock);
    const Clock::time_point now = Clock::now();
    // The symbols this request asks for itself, and those another request is asking for already.
    std::vector<std::string> mine;
    std::map<std::string, std::shared_ptr<Flight>> flights;
    std::map<std::string, std::shared_ptr<Flight>> theirs;
    std::set<std::string> seen;
    for (const std::string& symbol : symbols) {
        if (!seen.insert(symbol).second || fresh(symbol, now)) {
            continue;
        }
        if (const auto flight = m_flights.find(symbol); flight != m_flights.end()) {
            theirs.emplace(symbol, flight->second);
            continue;
        }
        mine.push_back(symbol);
        flights.emplace(symbol, m_flights.emplace(symbol, std::make_shared<Flight>()).first->second);
    }
    Problems problems;
    if (!mine.empty()) {
        try {
            refresh(lock, mine, problems);
        } catch (...) {
            // Out of memory, say: the waiters must still learn that the call ended.
            if (!lock.owns_lock()) {
                lock.lock();
            }
            for (const std::string& symbol : mine) {
                problems.try_emplace(symbol, "the quote could not be had");
            }
        }
        for (const auto& [symbol, flight] : flights) {
            flight->landed = true;
            if (const auto problem = problems.find(symbol); problem != problems.end()) {
                flight->problem = problem->second;
            }
            m_flights.erase(symbol);
        }
        m_landed.notify_all();
    }
    if (!theirs.empty()) {
        ++m_waiting;
        m_landed.wait(lock, [&] {
            return std::all_of(theirs.begin(), theirs.end(), [](const auto& flight) { return flight.second->landed; });
        });
        --m_waiting;
        for (const auto& [symbol, flight] : theirs) {
            if (!flight->problem.empty()) {
                problems[symbol] = flight->problem;
            }
        }
    }
    std::vector<SourceQuote> out;
    out.reserve(symbols.size());
    for (const std::string& symbol : symbols) {
        const auto problem = problems.find(symbol);
        const auto cached = m_cache.find(symbol);
        if (cached != m_cache.end()) {
            out.push_back(cached->second.quote);
            if (problem != problems.end()) {
                out.back().stale = true;
                out.back().problem = problem->second;
            }
            continue;
        }
        SourceQuote none;
        none.symbol = symbol;
        none.problem = problem != problems.end() ? problem->second : "no quote";
        out.push_back(std::move(none));
    }
    return out;
}

std::int64_t LiveSource::today() const
{
    const std::time_t now = m_options.wallClock ? m_options.wallClock() : std::time(nullptr);
    return static_cast<std::int64_t>(now / (24 * 60 * 60));
}

template <typename Value>
bool LiveSource::dayFresh(const DayEntry<Value>& entry, Clock::time_point now) const
{
    return entry.value.has() ? entry.day == today() : now - entry.fetched < std::chrono::minutes(1);
}

template <typename Value, typename Fetch>
Value LiveSource::onceADay(DayCache<Value>& cache, const std::string& symbol, Fetch fetch, const char* failed)
{
    // Bounded, so that the cache stays small whatever symbols are asked for.
    constexpr std::size_t kKept = 256;
    std::unique_lock lock(m_lock);
    // The page and then its image ask for the same symbol: the second waits for the first's answer.
    m_landed.wait(lock, [&] { return !cache.flights.contains(symbol); });
    const Clock::time_point now = Clock::now();
    if (const auto cached = cache.entries.find(symbol);
        cached != cache.entries.end() && dayFresh(cached->second, now)) {
        return cached->second.value;
    }
    if (const auto refused = reserve(1, now)) {
        Value none;
        none.problem = *refused;
        return none;
    }
    cache.flights.insert(symbol);
    lock.unlock();
    Value value;
    try {
        value = fetch();
    } catch (...) {
        value = Value{};
        value.problem = failed;
    }
    lock.lock();
    cache.flights.erase(symbol);
    m_landed.notify_all();
    if (cache.entries.size() >= kKept && !cache.entries.contains(symbol)) {
        cache.entries.erase(cache.entries.begin());
    }
    cache.entries[symbol] = DayEntry<Value>{today(), now, value};
    return value;
}

DailyHistory LiveSource::dailyBars(const std::string& symbol)
{
    return onceADay(
        m_daily, symbol, [&] { return m_provider->fetchDaily(symbol); }, "the daily prices could not be had");
}

Fundamentals LiveSource::fundamentals(const std::string& symbol)
{
    return onceADay(
        m_fundamentals, symbol, [&] { return m_provider->fetchFundamentals(symbol); },
        "the company's figures could not be had");
}

NameSearch LiveSource::searchNames(const std::string& typed)
{
    // Bounded, so that the cache stays small whatever is typed.
    constexpr std::size_t kSearchesKept = 256;
    constexpr auto kSearchMaxAge = std::chrono::hours(24);
    const std::string key = SymbolFromText(typed).empty() ? typed : SymbolFromText(typed);
    std::unique_lock lock(m_lock);
    const Clock::time_point now = Clock::now();
    if (const auto cached = m_searches.find(key);
        cached != m_searches.end() && now - cached->second.first < kSearchMaxAge) {
        return cached->second.second;
    }
    if (const auto refused = reserve(1, now)) {
        return {{}, *refused};
    }
    lock.unlock();
    NameSearch search;
    try {
        search = m_provider->searchNames(typed);
    } catch (...) {
        search = {{}, label() + ": the search could not be made"};
    }
    lock.lock();
    // A failure is asked again the next time.
    if (search.problem.empty()) {
        if (m_searches.size() >= kSearchesKept && !m_searches.contains(key)) {
            m_searches.erase(m_searches.begin());
        }
        m_searches[key] = {now, search};
    }
    return search;
}

} // namespace orvex::quoted
