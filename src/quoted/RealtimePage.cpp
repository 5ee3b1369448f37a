#include "RealtimePage.h"

#include "PageFrame.h"
#include "PriceText.h"

#include <array>

namespace orvex::quoted {

namespace {

// How a row writes its prices; chosen per symbol, so a page mixes them as the brokerage's did.
enum class PriceStyle
{
    PlainFraction,  // <TD>118</TD><TD>5/8</TD>
    TaggedFraction, // <TD>118</TD><TD><SUP>5</SUP>/<SUB>8</SUB></TD>
    Decimal,        // <TD>118.625</TD><TD>&nbsp;</TD>
};

std::string Cell(const std::string& content)
{
    return "<TD ALIGN=right>" + (content.empty() ? std::string("&nbsp;") : content) + "</TD>";
}

// The two cells of a price in the row's style.
std::string PriceCells(std::int64_t sixteenths, PriceStyle style)
{
    if (style == PriceStyle::Decimal) {
        return Cell(DecimalPrice(sixteenths)) + Cell("");
    }
    const PriceParts parts = FractionParts(sixteenths);
    std::string fraction = parts.fraction;
    if (style == PriceStyle::TaggedFraction && !fraction.empty()) {
        const std::size_t slash = fraction.find('/');
        fraction = "<SUP>" + fraction.substr(0, slash) + "</SUP>/<SUB>" + fraction.substr(slash + 1) + "</SUB>";
    }
    return Cell(parts.whole) + Cell(fraction);
}

std::string ChangeCell(std::int64_t sixteenths, PriceStyle style)
{
    const std::string text = style == PriceStyle::Decimal ? DecimalChange(sixteenths) : FractionChange(sixteenths);
    const char* color = sixteenths < 0 ? "#CC0000" : "#008800";
    return "<TD ALIGN=right><FONT COLOR=\"" + std::string(color) + "\">" + text + "</FONT></TD>";
}

std::string HeadingRow()
{
    static constexpr std::array<const char*, 15> kHeadings{"Symbol", "",     "Bid", "",    "Ask", "",       "Last", "",
                                                           "Change", "High", "",    "Low", "",    "Volume", "Tick"};
    std::string row = "<TR BGCOLOR=\"#000080\">";
    for (const char* heading : kHeadings) {
        row += *heading == '\0' ? "<TD>&nbsp;</TD>"
                                : std::string("<TD><FONT COLOR=white><B>") + heading + "</B></FONT></TD>";
    }
    return row + "</TR>\n";
}

std::string QuoteRow(const std::string& symbol, const WalkQuote& q, PriceStyle style)
{
    std::string row = "<TR>";
    row += "<TD><B>" + HtmlEscape(symbol) + "</B></TD>" + Cell("");
    row += PriceCells(q.bid, style) + PriceCells(q.ask, style) + PriceCells(q.last, style);
    row += ChangeCell(q.change(), style);
    row += PriceCells(q.high, style) + PriceCells(q.low, style);
    row += Cell(WithThousands(q.volume)) + "<TD ALIGN=center>" + (q.upTick ? "U" : "D") + "</TD>";
    return row + "</TR>\n";
}

} // namespace

std::string RealtimePage(PriceWalk& walk, const std::vector<std::string>& symbols)
{
    std::string page = PageStart("Datek Online - Real-Time Quotes");
    page += "<FORM METHOD=POST ACTION=\"/cgi-bin/trading/datekonline.exe\">\n"
            "Symbols: <INPUT NAME=qsymbol SIZE=30> <INPUT TYPE=submit NAME=getquote VALUE=\"Get Quote\">\n"
            "</FORM>\n";
    page += "<TABLE BORDER=1 CELLPADDING=2 CELLSPACING=0>\n";
    page += HeadingRow();
    for (const std::string& symbol : symbols) {
        const auto style = static_cast<PriceStyle>(walk.traitOf(symbol) % 3);
        page += QuoteRow(symbol, walk.next(symbol), style);
    }
    page += "</TABLE>\n";
    return page + PageEnd();
}

} // namespace orvex::quoted
