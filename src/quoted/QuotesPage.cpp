#include "QuotesPage.h"

#include "PageFrame.h"
#include "PriceText.h"

#include <functional>

namespace orvex::quoted {

namespace {

struct Column
{
    const char* heading;
    // The cell's text (already HTML) for one symbol's quote and its unmoving trait.
    std::function<std::string(const WalkQuote&, std::uint64_t trait)> text;
};

struct PageKind
{
    const char* code;
    const char* title;
    std::vector<Column> columns;
};

std::string Percent(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t hundredths = denominator == 0 ? 0 : numerator * 10000 / denominator;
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

Column LastColumn()
{
    return {"Last Trade", [](const WalkQuote& q, std::uint64_t) { return "<B>" + DecimalPrice(q.last) + "</B>"; }};
}

Column ChangeColumn()
{
    return {"Change", [](const WalkQuote& q, std::uint64_t) {
                return DecimalChange(q.change()) + " " + Percent(q.change(), q.previousClose);
            }};
}

Column VolumeColumn()
{
    return {"Volume", [](const WalkQuote& q, std::uint64_t) { return WithThousands(q.volume); }};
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
          {"Prev Cls", [](const WalkQuote& q, std::uint64_t) { return DecimalPrice(q.previousClose); }},
          VolumeColumn(),
          {"Day's Range",
           [](const WalkQuote& q, std::uint64_t) { return DecimalPrice(q.low) + " - " + DecimalPrice(q.high); }},
          {"Bid", [](const WalkQuote& q, std::uint64_t) { return DecimalPrice(q.bid); }},
          {"Ask", [](const WalkQuote& q, std::uint64_t) { return DecimalPrice(q.ask); }},
          {"Open", [](const WalkQuote& q, std::uint64_t) { return DecimalPrice(q.open); }}}},
        {"r",
         "Research Quotes",
         {SymbolColumn(),
          LastColumn(),
          ChangeColumn(),
          {"EPS", [](const WalkQuote&, std::uint64_t t) { return Cents(EpsCents(t)); }},
          {"Analysts", [](const WalkQuote&, std::uint64_t t) { return std::to_string(t % 17 + 1); }},
          {"Rating", [](const WalkQuote&, std::uint64_t t) { return std::string(t % 2 == 0 ? "Buy" : "Hold"); }}}},
        {"v4",
         "Fundamentals",
         {SymbolColumn(),
          LastColumn(),
          ChangeColumn(),
          VolumeColumn(),
          {"Avg Vol", [](const WalkQuote& q, std::uint64_t t) { return WithThousands(q.volume / 2 + t % 100000); }},
          {"EPS", [](const WalkQuote&, std::uint64_t t) { return Cents(EpsCents(t)); }},
          {"P/E",
           [](const WalkQuote& q, std::uint64_t t) {
               const std::int64_t eps = EpsCents(t);
               return eps <= 0 ? std::string("N/A") : Cents(q.last * 100 * 100 / 16 / eps);
           }},
          {"Div/Shr", [](const WalkQuote&, std::uint64_t t) { return Cents(static_cast<std::int64_t>(t % 300)); }},
          {"Mkt Cap",
           [](const WalkQuote& q, std::uint64_t t) {
               return WithThousands(q.last * static_cast<std::int64_t>(t % 5000 + 10) / 16) + "M";
           }}}},
        {"1y",
         "Charts",
         {SymbolColumn(),
          LastColumn(),
          ChangeColumn(),
          {"52-wk Low", [](const WalkQuote& q, std::uint64_t t) { return DecimalPrice(q.low * 3 / 4 - t % 32); }},
          {"52-wk High", [](const WalkQuote& q, std::uint64_t t) { return DecimalPrice(q.high * 5 / 4 + t % 32); }}}},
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

std::string QuotesPage(PriceWalk& walk, const std::vector<std::string>& symbols, const std::string& code)
{
    const PageKind& kind = KindOf(code);
    std::string page = PageStart(std::string("Yahoo! Finance - ") + kind.title);
    page += "<TABLE BORDER=0 CELLSPACING=1 CELLPADDING=3 WIDTH=\"100%\">\n<TR BGCOLOR=\"#DCDCDC\">";
    for (const Column& column : kind.columns) {
        page += std::string("<TD><B>") + column.heading + "</B></TD>";
    }
    page += "</TR>\n";
    for (const std::string& symbol : symbols) {
        const WalkQuote quote = walk.next(symbol);
        const std::uint64_t trait = walk.traitOf(symbol);
        page += "<TR BGCOLOR=\"#FFFFFF\">";
        for (const Column& column : kind.columns) {
            page += "<TD>" + (column.text ? column.text(quote, trait) : "<B>" + HtmlEscape(symbol) + "</B>") + "</TD>";
        }
        page += "</TR>\n";
    }
    page += "</TABLE>\n";
    return page + PageEnd();
}

} // namespace orvex::quoted
