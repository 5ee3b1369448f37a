// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuoteRequest.h"

#include "HtmlEscaping.h"
#include "QuoteFormat.h"
#include "UrlEscaping.h"

#include "files/LocalPages.h"

#include <vector>

namespace orvex {

namespace {

std::vector<std::string> SymbolsOf(std::span<const TickerEntry> entries)
{
    std::vector<std::string> symbols;
    symbols.reserve(entries.size());
    for (const TickerEntry& entry : entries) {
        symbols.push_back(entry.symbol.String());
    }
    return symbols;
}

using Escaper = std::string (*)(std::string_view);

// The symbols, each through escape, joined by the separator (which itself stays literal).
std::string JoinSymbols(std::span<const std::string> symbols, char separator, Escaper escape)
{
    std::string joined;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += escape(symbols[i]);
    }
    return joined;
}

std::string JoinSymbols(std::span<const TickerEntry> entries, char separator, Escaper escape)
{
    const std::vector<std::string> symbols = SymbolsOf(entries);
    return JoinSymbols(std::span<const std::string>(symbols), separator, escape);
}

} // namespace

std::string ComposeQuoteRequest(std::span<const TickerEntry> entries, std::string_view formatName,
                                const ServiceEndpoints& endpoints)
{
    const std::string_view code = ResolveFormatCode(formatName);
    if (code == "Datek") {
        return DatekFormPage(entries, endpoints);
    }
    const std::vector<std::string> symbols = SymbolsOf(entries);
    if (code == "all") {
        return FramesetPage(QuotesPageUrl(symbols, "r", endpoints), QuotesPageUrl(symbols, "f", endpoints), endpoints);
    }
    return QuotesPageUrl(symbols, code, endpoints);
}

std::string ComposeRequest(const QuoteSelection& selection, const ServiceEndpoints& endpoints)
{
    return ComposeQuoteRequest(selection.entries, selection.format, endpoints);
}

std::string QuotesPageUrl(std::span<const std::string> symbols, std::string_view code,
                          const ServiceEndpoints& endpoints)
{
    return HostBaseUrl(endpoints.yahooHost, "http") + "/quotes?symbols=" + JoinSymbols(symbols, '+', UrlEscape) +
           "&detailed=" + UrlEscape(code);
}

std::string CsvQuotesUrl(std::span<const TickerEntry> entries, const ServiceEndpoints& endpoints)
{
    return HostBaseUrl(endpoints.yahooHost, "http") + "/d/quotes.csv?s=" + JoinSymbols(entries, '+', UrlEscape) +
           "&f=sl1d1t1c1ohgv&e=.csv";
}

std::string DatekQuoteUrl(const ServiceEndpoints& endpoints)
{
    return HostBaseUrl(endpoints.datekHost, "https") + "/cgi-bin/trading/datekonline.exe";
}

std::string DatekPostBody(std::span<const TickerEntry> entries)
{
    return "qsymbol=" + JoinSymbols(entries, ',', FormEscape) + "&getquote=Get+Quote";
}

std::string FramesetPage(std::string_view topUrl, std::string_view bottomUrl, const ServiceEndpoints& endpoints)
{
    std::string page = "<html>\n<frameset rows= \"50%, 50%\">";
    page += "<frame name = f1  src=\"" + AttributeUrl(topUrl) + "\" >\n";
    page += "<frame name = f2  src=\"" + AttributeUrl(bottomUrl) + "\" >\n";
    page += "\n</frameset>\n</html>";
    return WriteLocalPage(page, endpoints.homePageUrl);
}

std::string DatekFormPage(std::span<const TickerEntry> entries, const ServiceEndpoints& endpoints)
{
    std::string page = "<html>\n<body>\n<FORM name=getsym ACTION=\"" + DatekQuoteUrl(endpoints) + "\"\n";
    page += " METHOD=\"POST\"  ENCTYPE=\"application/html-form-urlencoded\">\n";
    page += "<INPUT TYPE=\"HIDDEN\" NAME=\"qsymbol\" VALUE=\"" + JoinSymbols(entries, ',', HtmlEscape);
    page += "\" MAXLENGTH=\"1024\" SIZE=12> \n<INPUT TYPE=\"HIDDEN\" VALUE=\"Get Quote\" NAME=\"getquote\">\n"
            "</FORM>\n</body>\n<script language=javascript>document.forms[0].submit();</script></html>";
    return WriteLocalPage(page, endpoints.homePageUrl);
}

} // namespace orvex
