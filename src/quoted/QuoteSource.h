// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DailyBars.h"
#include "Fundamentals.h"
#include "NameSearch.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace orvex::quoted {

// Prices travel in ten-thousandths of a dollar: exact for the walk's sixteenths (625 each) and for the
// cents and tenths of a cent that live providers send.
inline constexpr std::int64_t kPriceUnit = 10000;

// Prices are below a hundred billion dollars: a provider's larger number is no price, and the pages'
// sums and ratios of prices stay far inside 64 bits.
inline constexpr std::int64_t kPriceLimit = 100'000'000'000 * kPriceUnit;

// One symbol's quote as a source has it. A field a source does not have stays empty, and the pages
// leave its cell empty rather than inventing it.
struct SourceQuote
{
    std::string symbol;
    std::optional<std::int64_t> last;
    std::optional<std::int64_t> previousClose;
    std::optional<std::int64_t> open;
    std::optional<std::int64_t> high;
    std::optional<std::int64_t> low;
    std::optional<std::int64_t> bid;
    std::optional<std::int64_t> ask;
    std::optional<std::int64_t> volume;
    bool upTick = true;
    // When the quote was made; 0 when the source does not say (the answer's time is used).
    std::time_t time = 0;
    // Set by the simulated source only: the symbol's unmoving number that the fundamentals come from.
    std::optional<std::uint64_t> trait;
    // Served from the cache after the provider failed; `time` tells how old it is.
    bool stale = false;
    // Why there is no quote (last is then empty), or why a stale one is served.
    std::string problem;
    // The provider that answered for the symbol when the first of a list of live providers did not.
    std::string fallback;

    bool has() const { return last.has_value(); }
    std::optional<std::int64_t> change() const
    {
        if (!last || !previousClose) {
            return std::nullopt;
        }
        return *last - *previousClose;
    }
};

// Where the service's quotes come from. Safe to call from the server's threads at once.
class QuoteSource
{
public:
    virtual ~QuoteSource() = default;

    // One quote per symbol, in the order asked.
    virtual std::vector<SourceQuote> quotes(const std::vector<std::string>& symbols) = 0;

    // What the pages' footer says about the quotes: "Prices are simulated.", "Live: NAME ...".
    virtual std::string footnote() const = 0;
    // The footer under these quotes, which may say which of them came from where.
    virtual std::string footnoteFor(const std::vector<SourceQuote>& /*quotes*/) const { return footnote(); }

    // The source's name as the status line and --help name it ("Simulated quotes", "Live: NAME").
    virtual std::string title() const = 0;

    // The symbol's last year of daily closes, for its chart and 52-week range.
    virtual DailyHistory dailyBars(const std::string& /*symbol*/) { return {{}, "No price history from this source."}; }
    // What the source's provider says of the symbol's company; nothing from a source without such figures.
    virtual Fundamentals fundamentals(const std::string& /*symbol*/) { return {}; }
    // The symbols whose start or company name typed is, with their names, at most kNameSearchLimit.
    virtual NameSearch searchNames(const std::string& /*typed*/) { return {{}, "This source has no names."}; }
    // The source as the quote pages' titles name it after their own words ("Finnhub"); empty where the
    // pages are the source's own.
    virtual std::string pageSource() const { return {}; }
    // Lines for the status route about each provider behind the source; empty for a source of one.
    virtual std::string providerStatus() const { return {}; }
};

// A decimal price text such as "187.44" as ten-thousandths, rounded to the nearest ("767.17999" is
// 767.18); nothing for a text that is no such number or is not below kPriceLimit.
std::optional<std::int64_t> PriceFromText(const std::string& text);

// A number from a JSON answer (a double) as ten-thousandths, rounded to the nearest; nothing for a
// number that is not finite or not below kPriceLimit.
std::optional<std::int64_t> PriceFromNumber(double value);

} // namespace orvex::quoted
