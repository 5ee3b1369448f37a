// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimulatedSource.h"

#include "TickerList.h"

#include <ctime>

namespace orvex::quoted {

std::vector<SourceQuote> SimulatedSource::quotes(const std::vector<std::string>& symbols)
{
    constexpr std::int64_t kSixteenth = kPriceUnit / 16;
    std::vector<SourceQuote> out;
    out.reserve(symbols.size());
    for (const std::string& symbol : symbols) {
        const WalkQuote q = m_walk.next(symbol);
        SourceQuote s;
        s.symbol = symbol;
        s.last = q.last * kSixteenth;
        s.previousClose = q.previousClose * kSixteenth;
        s.open = q.open * kSixteenth;
        s.high = q.high * kSixteenth;
        s.low = q.low * kSixteenth;
        s.bid = q.bid * kSixteenth;
        s.ask = q.ask * kSixteenth;
        s.volume = q.volume;
        s.upTick = q.upTick;
        s.trait = m_walk.traitOf(symbol);
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace orvex::quoted

namespace orvex::quoted {

DailyHistory SimulatedSource::dailyBars(const std::string& symbol)
{
    constexpr std::size_t kTradingDays = 252;
    constexpr std::time_t kDay = 24 * 60 * 60;
    std::vector<std::time_t> days;
    std::time_t day = std::time(nullptr) / kDay * kDay;
    while (days.size() < kTradingDays) {
        day -= kDay;
        // 1 January 1970 was a Thursday: day 2 and day 3 of each week are Saturday and Sunday.
        const std::time_t weekday = (day / kDay) % 7;
        if (weekday != 2 && weekday != 3) {
            days.push_back(day);
        }
    }
    const std::vector<std::int64_t> closes = m_walk.pastCloses(symbol, kTradingDays);
    DailyHistory history;
    for (std::size_t i = 0; i < kTradingDays; ++i) {
        history.bars.push_back({days[kTradingDays - 1 - i], closes[i] * (kPriceUnit / 16)});
    }
    return history;
}

NameSearch SimulatedSource::searchNames(const std::string& typed)
{
    return {MatchSymbolNames(NamedTickerList(), typed, kNameSearchLimit), {}};
}

} // namespace orvex::quoted
