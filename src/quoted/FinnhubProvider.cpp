// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FinnhubProvider.h"

#include "ProviderJson.h"

namespace orvex::quoted {

namespace {

// The fields of a quote as the API documents them: numbers, null where it has none.
constexpr FieldKinds kQuoteFields[] = {
    {"c", kJsonNumber | kJsonNull},  {"d", kJsonNumber | kJsonNull}, {"dp", kJsonNumber | kJsonNull},
    {"h", kJsonNumber | kJsonNull},  {"l", kJsonNumber | kJsonNull}, {"o", kJsonNumber | kJsonNull},
    {"pc", kJsonNumber | kJsonNull}, {"t", kJsonNumber | kJsonNull},
};

} // namespace

ProviderAnswer ReadFinnhubQuote(const std::string& symbol, const std::string& body, const std::string& label)
{
    ProviderAnswer answer;
    SourceQuote& quote = answer.quotes.emplace_back();
    quote.symbol = symbol;
    const std::optional<nlohmann::json> doc = ParseAnswer(body);
    if (!doc || !doc->is_object()) {
        quote.problem = label + " answered with JSON that is not a quote";
        return answer;
    }
    // A refusal is the symbol's own (a plan that does not cover it: HTTP 403, "You don't have access to
    // this resource."), as is a bad key's; "error": null is none.
    if (const auto error = doc->find("error"); error != doc->end() && !error->is_null()) {
        quote.problem = label + ": " + TextAt(*doc, "error").value_or("an error it did not put in words");
        return answer;
    }
    if (const auto misfit = MisfitField(*doc, kQuoteFields)) {
        quote.problem = label + " answered with a quote of another shape (" + *misfit + ")";
        return answer;
    }
    quote.last = NumberPriceAt(*doc, "c");
    const std::optional<std::time_t> time = TimeAt(*doc, "t");
    // An unknown symbol is answered with zeros everywhere.
    if (!quote.last || (*quote.last == 0 && !time)) {
        quote.last.reset();
        quote.problem = label + " has no quote for it";
        return answer;
    }
    quote.previousClose = NumberPriceAt(*doc, "pc");
    quote.open = NumberPriceAt(*doc, "o");
    quote.high = NumberPriceAt(*doc, "h");
    quote.low = NumberPriceAt(*doc, "l");
    quote.time = time.value_or(0);
    return answer;
}

ProviderAnswer FinnhubProvider::fetch(const std::vector<std::string>& symbols)
{
    return FetchEachSymbol(
        symbols, label(),
        [this](const std::string& symbol) {
            return HttpGet(m_base + "/quote?symbol=" + UrlPiece(symbol),
                           {"Accept: application/json", "X-Finnhub-Token: " + m_key}, m_http);
        },
        [this](const std::string& symbol, const std::string& body) { return ReadFinnhubQuote(symbol, body, label()); });
}

NameSearch FinnhubProvider::searchNames(const std::string& typed)
{
    const HttpAnswer answer = HttpGet(m_base + "/search?q=" + UrlPiece(typed),
                                      {"Accept: application/json", "X-Finnhub-Token: " + m_key}, m_http);
    return ReadFinnhubSearch(answer, label());
}

NameSearch ReadFinnhubSearch(const HttpAnswer& answer, const std::string& label)
{
    return ReadNameList(answer, {"result", "symbol", {"description"}}, label);
}

} // namespace orvex::quoted
