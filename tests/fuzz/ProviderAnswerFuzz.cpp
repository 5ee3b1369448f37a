// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The live providers' answer readers over any body: nothing is thrown, every quote read has prices,
// a volume and a time in range (so the pages can write them), a quote without a price says why, and
// every symbol asked is answered or the whole answer failed. The daily series readers give bars in
// day order with prices in range, or say why there are none, and their chart is drawn. A company's
// figures are in range, or there are none and it says why. The symbol searches give bounded entries
// whose symbols a profile keeps as they are and whose names are one short line, or say why there are
// none; the names' list reads back as it is written.

#include "FuzzSupport.h"

#include "ChartImage.h"
#include "DailyAnswers.h"
#include "FinnhubProvider.h"
#include "PriceText.h"
#include "TwelveDataProvider.h"
#include "YahooChartProvider.h"

#include <cstdlib>
#include <exception>

using namespace orvex::quoted;

namespace {

void CheckPrice(const std::optional<std::int64_t>& units)
{
    if (units) {
        FuzzCheck(*units > -kPriceLimit && *units < kPriceLimit, "a price is within the limit");
        FuzzCheck(!DecimalUnits(*units).empty(), "a price has a text");
    }
}

void CheckRead(const ProviderAnswer& answer, std::size_t asked)
{
    FuzzCheck(!answer.failure.empty() || answer.quotes.size() == asked, "each symbol asked is answered");
    for (const SourceQuote& q : answer.quotes) {
        for (const auto& price : {q.last, q.previousClose, q.open, q.high, q.low, q.bid, q.ask}) {
            CheckPrice(price);
        }
        if (const auto change = q.change()) {
            FuzzCheck(!DecimalUnitsChange(*change).empty(), "a change has a text");
        }
        FuzzCheck(!q.volume || (*q.volume >= 0 && *q.volume < kPriceLimit), "a volume is whole and in range");
        FuzzCheck(q.time >= 0 && q.time <= 253402300799, "a time is one a calendar can print");
        FuzzCheck(q.has() || !q.problem.empty(), "a quote without a price says why");
    }
}

void CheckDaily(const DailyHistory& history)
{
    FuzzCheck(history.has() || !history.problem.empty(), "no chart says why");
    FuzzCheck(history.bars.size() <= kMostDailyBars, "a year of bars is bounded");
    for (std::size_t i = 0; i < history.bars.size(); ++i) {
        FuzzCheck(history.bars[i].close > 0 && history.bars[i].close < kPriceLimit, "a close is a price in range");
        FuzzCheck(i == 0 || history.bars[i - 1].day <= history.bars[i].day, "bars come in day order");
    }
    FuzzCheck(ChartSvg("AAPL", history).ends_with("</svg>\n"), "a chart is drawn");
}

void CheckFigures(const Fundamentals& f)
{
    FuzzCheck(f.has() || !f.problem.empty(), "no figures says why");
    for (const auto& units : {f.eps, f.priceEarnings, f.dividendPerShare}) {
        CheckPrice(units);
    }
    for (const auto& count : {f.marketCapMillions, f.averageVolume}) {
        FuzzCheck(!count || (*count >= 0 && *count < kPriceLimit), "a count is whole and in range");
    }
}

void CheckNames(const NameSearch& search)
{
    FuzzCheck(search.problem.empty() || search.names.empty(), "a failed search finds nothing");
    FuzzCheck(search.names.size() <= kNameSearchLimit, "a search is bounded");
    for (const orvex::SymbolName& entry : search.names) {
        FuzzCheck(!entry.symbol.empty() && orvex::SymbolFromText(entry.symbol) == entry.symbol,
                  "a symbol found is one a profile keeps as it is");
        FuzzCheck(entry.name.size() <= orvex::kMaxCompanyNameBytes, "a name is short");
        FuzzCheck(entry.name.find_first_of("\t\r\n") == std::string::npos, "a name is one line");
    }
    // The service answers with the list's text and the windows read it back.
    FuzzCheck(orvex::ReadSymbolNames(orvex::SymbolNamesText(search.names)) == search.names,
              "the names read back as written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(FuzzText(data, size));
    try {
        CheckRead(ReadYahooChart("AAPL", body, "Yahoo"), 1);
        CheckRead(ReadFinnhubQuote("AAPL", body, "Finnhub"), 1);
        CheckRead(ReadTwelveDataQuotes({"AAPL"}, body, "Twelve Data"), 1);
        CheckRead(ReadTwelveDataQuotes({"AAPL", "MSFT", "SPY"}, body, "Twelve Data"), 3);
        CheckDaily(ReadYahooDaily(body, "Yahoo"));
        CheckDaily(ReadTwelveDataDaily(body, "Twelve Data"));
        CheckFigures(ReadFinnhubMetrics(body, "Finnhub"));
        const HttpAnswer answer{200, body, "application/json", std::chrono::seconds(0), {}};
        CheckNames(ReadFinnhubSearch(answer, "Finnhub"));
        CheckNames(ReadYahooSearch(answer, "Yahoo"));
        CheckNames(ReadTwelveDataSearch(answer, "Twelve Data"));
        // The service's answer and the cache, as the windows read them.
        const std::vector<orvex::SymbolName> listed = orvex::ReadSymbolNames(body);
        FuzzCheck(orvex::ReadSymbolNames(orvex::SymbolNamesText(listed)) == listed, "a list reads back as written");
    } catch (const std::exception&) {
        FuzzCheck(false, "a reader throws nothing");
    }
    return 0;
}
