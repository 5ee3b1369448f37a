// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuotesPage.h"

#include "ChartImage.h"
#include "PageFrame.h"
#include "PriceText.h"
#include "QuoteSource.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orvex::quoted {

namespace {

struct Column
{
    const char* heading;
    // The cell's text (already HTML) for one symbol's quote.
    std::function<std::string(const SourceQuote&)> text;
    // Instead of text, for the chart page's cells: the cell from the symbol's year of daily closes.
    std::function<std::string(const SourceQuote&, const DailyHistory&)> charted = nullptr;
    // Instead of text, for the research and fundamentals pages' cells: the cell from the company's figures.
    std::function<std::string(const SourceQuote&, const Fundamentals&)> figured = nullptr;
};

struct PageKind
{
    const char* code;
    const char* title;
    std::vector<Column> columns;
};

std::string Percent(std::int64_t numerator, std::int64_t denominator)
{
    // Rounded to the nearest hundredth of a percent (4.31 of 131.56 is +3.28 %, not +3.27 %), in
    // floating point: prices below kPriceLimit keep it exact enough, where their product would not fit
    // 64 bits. A previous close near zero makes the ratio unbounded; it is cut at 10^13 %.
    const double ratio =
        denominator == 0 ? 0.0 : static_cast<double>(numerator) * 10000.0 / static_cast<double>(denominator);
    const std::int64_t hundredths = std::llround(std::clamp(ratio, -1e15, 1e15));
    // Sixteenths keep the decimal writer exact; 4 hundredths are not a sixteenth, so write it out here.
    const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    std::string fraction = std::to_string(magnitude % 100);
    fraction.insert(0, 2 - fraction.size(), '0');
    return std::string(hundredths < 0 ? "-" : (hundredths > 0 ? "+" : "")) + std::to_string(magnitude / 100) + "." +
           fraction + "%";
}

// Earnings per share in cents and the figures derived from it; fixed per symbol.
std::int64_t EpsCents(std::uint64_t trait)
{
    return static_cast<std::int64_t>(trait % 900) - 100;
}

std::string Cents(std::int64_t cents)
{
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::string rest = std::to_string(magnitude % 100);
    rest.insert(0, 2 - rest.size(), '0');
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + rest;
}

Column SymbolColumn()
{
    return {"Symbol", nullptr};
}

// A price cell, empty when the source has no such price.
std::string PriceCell(const std::optional<std::int64_t>& units)
{
    return units ? DecimalUnits(*units) : std::string();
}

// A ratio or an amount in ten-thousandths, to the nearest cent ("6.08", "-0.12").
std::string UnitsAsCents(std::int64_t units)
{
    const std::int64_t half = units < 0 ? -50 : 50;
    return Cents((units + half) / 100);
}

// A company's figure: the simulated walk's own (from the symbol's trait), or the live provider's; a
// figure the provider does not give stays empty, never made up.
using TraitText = std::function<std::string(const SourceQuote&, std::uint64_t)>;
using FigureText = std::function<std::string(const SourceQuote&, const Fundamentals&)>;
Column FigureColumn(const char* heading, TraitText trait, FigureText figure = nullptr)
{
    return {heading, nullptr, nullptr, [trait, figure](const SourceQuote& q, const Fundamentals& f) {
                if (!q.has()) {
                    return std::string();
                }
                if (q.trait) {
                    return trait(q, *q.trait);
                }
                return figure ? figure(q, f) : std::string();
            }};
}

// The cell of a figure in ten-thousandths, to the cent; empty without it.
std::string FigureCents(const std::optional<std::int64_t>& units)
{
    return units ? UnitsAsCents(*units) : std::string();
}

std::string EpsCell(const SourceQuote&, const Fundamentals& f)
{
    return FigureCents(f.eps);
}

Column LastColumn()
{
    return {"Last Trade", [](const SourceQuote& q) { return q.has() ? "<B>" + DecimalUnits(*q.last) + "</B>" : ""; }};
}

Column ChangeColumn()
{
    return {"Change", [](const SourceQuote& q) {
                const auto change = q.change();
                return change ? DecimalUnitsChange(*change) + " " + Percent(*change, *q.previousClose) : std::string();
            }};
}

Column VolumeColumn()
{
    return {"Volume", [](const SourceQuote& q) { return q.volume ? WithThousands(*q.volume) : std::string(); }};
}

const std::vector<PageKind>& PageKinds()
{
    static const std::vector<PageKind> kinds{
        {"f", "Basic Quotes", {SymbolColumn(), LastColumn(), ChangeColumn(), VolumeColumn()}},
        {"t",
         "Detailed Quotes",
         {SymbolColumn(),
          LastColumn(),
          ChangeColumn(),
          {"Prev Cls", [](const SourceQuote& q) { return PriceCell(q.previousClose); }},
          VolumeColumn(),
          {"Day's Range",
           [](const SourceQuote& q) {
               return q.low && q.high ? DecimalUnits(*q.low) + " - " + DecimalUnits(*q.high) : std::string();
           }},
          {"Bid", [](const SourceQuote& q) { return PriceCell(q.bid); }},
          {"Ask", [](const SourceQuote& q) { return PriceCell(q.ask); }},
          {"Open", [](const SourceQuote& q) { return PriceCell(q.open); }}}},
        {"r",
         "Research Quotes",
         {SymbolColumn(), LastColumn(), ChangeColumn(),
          FigureColumn(
              "EPS", [](const SourceQuote&, std::uint64_t t) { return Cents(EpsCents(t)); }, EpsCell),
          FigureColumn("Analysts", [](const SourceQuote&, std::uint64_t t) { return std::to_string(t % 17 + 1); }),
          FigureColumn("Rating",
                       [](const SourceQuote&, std::uint64_t t) { return std::string(t % 2 == 0 ? "Buy" : "Hold"); })}},
        {"v4",
         "Fundamentals",
         {SymbolColumn(), LastColumn(), ChangeColumn(), VolumeColumn(),
          FigureColumn(
              "Avg Vol",
              [](const SourceQuote& q, std::uint64_t t) {
                  return WithThousands(q.volume.value_or(0) / 2 + static_cast<std::int64_t>(t % 100000));
              },
              [](const SourceQuote&, const Fundamentals& f) {
                  return f.averageVolume ? WithThousands(*f.averageVolume) : std::string();
              }),
          FigureColumn(
              "EPS", [](const SourceQuote&, std::uint64_t t) { return Cents(EpsCents(t)); }, EpsCell),
          FigureColumn(
              "P/E",
              [](const SourceQuote& q, std::uint64_t t) {
                  const std::int64_t eps = EpsCents(t);
                  return eps <= 0 ? std::string("N/A") : Cents(*q.last / eps);
              },
              [](const SourceQuote&, const Fundamentals& f) {
                  // No ratio is of use over earnings that are none or a loss.
                  if (f.priceEarnings) {
                      return *f.priceEarnings > 0 ? UnitsAsCents(*f.priceEarnings) : std::string("N/A");
                  }
                  return f.eps && *f.eps <= 0 ? std::string("N/A") : std::string();
              }),
          FigureColumn(
              "Div/Shr", [](const SourceQuote&, std::uint64_t t) { return Cents(static_cast<std::int64_t>(t % 300)); },
              [](const SourceQuote&, const Fundamentals& f) { return FigureCents(f.dividendPerShare); }),
          FigureColumn(
              "Mkt Cap",
              [](const SourceQuote& q, std::uint64_t t) {
                  return WithThousands(*q.last * static_cast<std::int64_t>(t % 5000 + 10) / kPriceUnit) + "M";
              },
              [](const SourceQuote&, const Fundamentals& f) {
                  return f.marketCapMillions ? WithThousands(*f.marketCapMillions) + "M" : std::string();
              })}},
        {"1y",
         "Charts",
         {SymbolColumn(),
          LastColumn(),
          ChangeColumn(),
          {"52-wk Low", nullptr,
           [](const SourceQuote&, const DailyHistory& h) { return h.has() ? DecimalUnits(*h.low()) : std::string(); }},
          {"52-wk High", nullptr,
           [](const SourceQuote&, const DailyHistory& h) { return h.has() ? DecimalUnits(*h.high()) : std::string(); }},
          {"1-Year Chart", nullptr,
           [](const SourceQuote& q, const DailyHistory& h) { return ChartCell(q.symbol, h); }}}},
    };
    return kinds;
}

const PageKind& KindOf(const std::string& code)
{
    for (const PageKind& kind : PageKinds()) {
        if (code == kind.code) {
            return kind;
        }
    }
    return PageKinds().front();
}

} // namespace

std::string QuotesPage(QuoteSource& source, const std::vector<std::string>& symbols, const std::string& code)
{
    const PageKind& kind = KindOf(code);
    // A live provider's quotes under the page's own title say whose they are; the title's start stays the page's.
    const std::string from = source.pageSource();
    std::string page =
        PageStart(std::string("Yahoo! Finance - ") + kind.title + (from.empty() ? "" : " (" + from + ")"));
    page += "<TABLE BORDER=0 CELLSPACING=1 CELLPADDING=3 WIDTH=\"100%\">\n<TR BGCOLOR=\"#DCDCDC\">";
    for (const Column& column : kind.columns) {
        page += std::string("<TD><B>") + column.heading + "</B></TD>";
    }
    page += "</TR>\n";
    const std::vector<SourceQuote> quotes = source.quotes(symbols);
    const bool charts = std::ranges::any_of(kind.columns, [](const Column& c) { return c.charted != nullptr; });
    const bool figures = std::ranges::any_of(kind.columns, [](const Column& c) { return c.figured != nullptr; });
    for (const SourceQuote& quote : quotes) {
        const DailyHistory history = charts ? source.dailyBars(quote.symbol) : DailyHistory{};
        // Asked only for a quote of a live provider: the walk has its own figures.
        const Fundamentals figured =
            figures && quote.has() && !quote.trait ? source.fundamentals(quote.symbol) : Fundamentals{};
        page += "<TR BGCOLOR=\"#FFFFFF\">";
        for (const Column& column : kind.columns) {
            const std::string cell = column.charted   ? column.charted(quote, history)
                                     : column.figured ? column.figured(quote, figured)
                                     : column.text    ? column.text(quote)
                                                      : "<B>" + HtmlEscape(quote.symbol) + "</B>";
            page += "<TD>" + cell + "</TD>";
        }
        page += "</TR>\n";
    }
    page += "</TABLE>\n";
    return page + QuoteNotes(quotes) + PageEnd(source.footnoteFor(quotes));
}

} // namespace orvex::quoted
