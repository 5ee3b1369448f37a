// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "YahooChartProvider.h"

#include "DailyAnswers.h"
#include "ProviderJson.h"

namespace orvex::quoted {

namespace {

using nlohmann::json;

// The fields of the chart's meta the reader takes.
constexpr FieldKinds kMetaFields[] = {
    {"regularMarketPrice", kJsonNumber | kJsonNull},  {"previousClose", kJsonNumber | kJsonNull},
    {"chartPreviousClose", kJsonNumber | kJsonNull},  {"regularMarketDayHigh", kJsonNumber | kJsonNull},
    {"regularMarketDayLow", kJsonNumber | kJsonNull}, {"regularMarketVolume", kJsonNumber | kJsonNull},
    {"regularMarketTime", kJsonNumber | kJsonNull},
};

// The day's series of the quote indicator ("open", "high", ...), when the answer has one.
const json* Series(const json& result, const char* name)
{
    const auto indicators = result.find("indicators");
    if (indicators == result.end() || !indicators->is_object()) {
        return nullptr;
    }
    const auto quotes = indicators->find("quote");
    if (quotes == indicators->end() || !quotes->is_array() || quotes->empty() || !quotes->front().is_object()) {
        return nullptr;
    }
    const auto values = quotes->front().find(name);
    return values != quotes->front().end() && values->is_array() ? &*values : nullptr;
}

// The last value of the day's series that is a number, if any: with range=1d&interval=1d the series
// holds the day's one bar.
const json* LastOfSeries(const json& result, const char* name)
{
    const json* values = Series(result, name);
    if (values == nullptr) {
        return nullptr;
    }
    for (auto it = values->rbegin(); it != values->rend(); ++it) {
        if (it->is_number()) {
            return &*it;
        }
    }
    return nullptr;
}

std::optional<std::int64_t> BarPrice(const json& result, const char* name)
{
    const json* value = LastOfSeries(result, name);
    return value == nullptr ? std::nullopt : PriceFromNumber(value->get<double>());
}

} // namespace

ProviderAnswer ReadYahooChart(const std::string& symbol, const std::string& body, const std::string& label)
{
    ProviderAnswer answer;
    SourceQuote& quote = answer.quotes.emplace_back();
    quote.symbol = symbol;
    const std::optional<json> doc = ParseAnswer(body);
    const json* chart = nullptr;
    if (doc && doc->is_object()) {
        if (const auto it = doc->find("chart"); it != doc->end() && it->is_object()) {
            chart = &*it;
        }
    }
    if (chart == nullptr) {
        quote.problem = label + " answered with JSON that is not a chart";
        return answer;
    }
    if (const auto error = chart->find("error"); error != chart->end() && !error->is_null()) {
        // The symbol's own failure ("Not Found: No data found, symbol may be delisted").
        const std::string code = TextAt(*error, "code").value_or("");
        const std::string description =
            error->is_string() ? error->get<std::string>() : TextAt(*error, "description").value_or("");
        quote.problem = label + ": " + code + (code.empty() || description.empty() ? "" : ": ") + description;
        if (code.empty() && description.empty()) {
            quote.problem += "an error it did not put in words";
        }
        return answer;
    }
    const auto results = chart->find("result");
    if (results == chart->end() || !results->is_array() || results->empty() || !results->front().is_object() ||
        !results->front().contains("meta") || !results->front()["meta"].is_object()) {
        quote.problem = label + " answered with a chart without a result";
        return answer;
    }
    const json& result = results->front();
    const json& meta = result["meta"];
    if (const auto misfit = MisfitField(meta, kMetaFields)) {
        quote.problem = label + " answered with a chart of another shape (" + *misfit + ")";
        return answer;
    }
    quote.last = NumberPriceAt(meta, "regularMarketPrice");
    if (!quote.last) {
        quote.problem = label + " has no price for it";
        return answer;
    }
    quote.previousClose = NumberPriceAt(meta, "previousClose");
    if (!quote.previousClose) {
        quote.previousClose = NumberPriceAt(meta, "chartPreviousClose");
    }
    // Older answers, and funds', have no day's high, low and volume in the meta; the day's bar has.
    quote.high = NumberPriceAt(meta, "regularMarketDayHigh");
    if (!quote.high) {
        quote.high = BarPrice(result, "high");
    }
    quote.low = NumberPriceAt(meta, "regularMarketDayLow");
    if (!quote.low) {
        quote.low = BarPrice(result, "low");
    }
    quote.open = BarPrice(result, "open");
    quote.volume = VolumeAt(meta, "regularMarketVolume");
    if (!quote.volume) {
        const json* volume = LastOfSeries(result, "volume");
        quote.volume = volume == nullptr ? std::nullopt : VolumeOf(*volume);
    }
    quote.time = TimeAt(meta, "regularMarketTime").value_or(0);
    return answer;
}

ProviderAnswer YahooChartProvider::fetch(const std::vector<std::string>& symbols)
{
    return FetchEachSymbol(
        symbols, label(),
        [this](const std::string& symbol) {
            return HttpGet(m_base + "/v8/finance/chart/" + UrlPiece(symbol) + "?range=1d&interval=1d",
                           {"Accept: application/json"}, m_http);
        },
        [this](const std::string& symbol, const std::string& body) { return ReadYahooChart(symbol, body, label()); });
}

DailyHistory YahooChartProvider::fetchDaily(const std::string& symbol)
{
    const HttpAnswer http = HttpGet(m_base + "/v8/finance/chart/" + UrlPiece(symbol) + "?range=1y&interval=1d",
                                    {"Accept: application/json"}, m_http);
    if (const auto verdict = CheckAnswer(http, label())) {
        return {{}, verdict->failure};
    }
    return ReadYahooDaily(http.body, label());
}

NameSearch YahooChartProvider::searchNames(const std::string& typed)
{
    const HttpAnswer answer = HttpGet(m_base + "/v1/finance/search?q=" + UrlPiece(typed) +
                                          "&quotesCount=" + std::to_string(kNameSearchLimit) + "&newsCount=0",
                                      {"Accept: application/json"}, m_http);
    return ReadYahooSearch(answer, label());
}

NameSearch ReadYahooSearch(const HttpAnswer& answer, const std::string& label)
{
    return ReadNameList(answer, {"quotes", "symbol", {"longname", "shortname"}}, label);
}

} // namespace orvex::quoted
