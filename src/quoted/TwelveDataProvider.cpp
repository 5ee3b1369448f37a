// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TwelveDataProvider.h"

#include "DailyAnswers.h"
#include "ProviderJson.h"

#include <cstdio>

namespace orvex::quoted {

namespace {

using nlohmann::json;

// The fields of a quote the reader takes: the API writes its numbers as texts ("187.44") and its
// times as whole numbers.
constexpr unsigned kPrice = kJsonText | kJsonNumber | kJsonNull;
constexpr FieldKinds kQuoteFields[] = {
    {"status", kJsonText},
    {"message", kJsonText | kJsonNull},
    {"close", kPrice},
    {"open", kPrice},
    {"high", kPrice},
    {"low", kPrice},
    {"previous_close", kPrice},
    {"volume", kPrice},
    {"timestamp", kJsonNumber | kJsonNull},
    {"last_quote_at", kJsonNumber | kJsonNull},
    {"datetime", kJsonText | kJsonNull},
};

bool IsError(const json& object)
{
    return TextAt(object, "status") == "error";
}

std::string ErrorText(const json& object)
{
    return TextAt(object, "message").value_or("an error without a message");
}

// "2020-11-17" or "2021-01-20 15:59:00", the exchange's own date and time, as this machine's.
std::optional<std::time_t> TimeOfDateText(const std::string& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    if ((read != 3 && read < 5) || year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    return time > 0 ? std::optional(time) : std::nullopt;
}

// When the quote was made: its last trade's time; before the answers had that, the timestamp was
// it; the oldest answers have only their datetime. The timestamp beside last_quote_at is the opening
// of the day's bar.
std::time_t QuoteTime(const json& object)
{
    if (const auto time = TimeAt(object, "last_quote_at")) {
        return *time;
    }
    if (const auto time = TimeAt(object, "timestamp")) {
        return *time;
    }
    const auto text = TextAt(object, "datetime");
    return text ? TimeOfDateText(*text).value_or(0) : 0;
}

SourceQuote ReadOne(const std::string& symbol, const json& object, const std::string& label)
{
    SourceQuote quote;
    quote.symbol = symbol;
    if (!object.is_object()) {
        quote.problem = label + " sent no quote for it";
        return quote;
    }
    if (IsError(object)) {
        quote.problem = label + ": " + ErrorText(object);
        return quote;
    }
    if (const auto misfit = MisfitField(object, kQuoteFields)) {
        quote.problem = label + " sent a quote of another shape (" + *misfit + ")";
        return quote;
    }
    if (!(quote.last = PriceAt(object, "close"))) {
        quote.problem = label + " sent no price for it";
        return quote;
    }
    quote.previousClose = PriceAt(object, "previous_close");
    quote.open = PriceAt(object, "open");
    quote.high = PriceAt(object, "high");
    quote.low = PriceAt(object, "low");
    quote.volume = VolumeAt(object, "volume");
    quote.time = QuoteTime(object);
    return quote;
}

} // namespace

ProviderAnswer ReadTwelveDataQuotes(const std::vector<std::string>& symbols, const std::string& body,
                                    const std::string& label)
{
    ProviderAnswer answer;
    const std::optional<json> doc = ParseAnswer(body);
    if (!doc || !doc->is_object()) {
        answer.failure = label + " answered with JSON that is not a quote";
        return answer;
    }
    if (IsError(*doc)) {
        // A bad key, the credits of the minute spent (sent as code 429, even with HTTP 200), or a
        // single symbol it does not know.
        const std::int64_t code = IntegerAt(*doc, "code").value_or(0);
        if (symbols.size() == 1 && code == 404) {
            answer.quotes.push_back(ReadOne(symbols.front(), *doc, label));
            return answer;
        }
        answer.failure = label + ": " + ErrorText(*doc);
        answer.backOff = code == 429 || code >= 500;
        return answer;
    }
    if (symbols.size() == 1) {
        answer.quotes.push_back(ReadOne(symbols.front(), *doc, label));
        return answer;
    }
    for (const std::string& symbol : symbols) {
        const auto it = doc->find(symbol);
        if (it == doc->end()) {
            SourceQuote none;
            none.symbol = symbol;
            none.problem = label + " sent no quote for it";
            answer.quotes.push_back(std::move(none));
        } else {
            answer.quotes.push_back(ReadOne(symbol, *it, label));
        }
    }
    return answer;
}

ProviderAnswer TwelveDataProvider::fetch(const std::vector<std::string>& symbols)
{
    std::string list;
    for (const std::string& symbol : symbols) {
        list += (list.empty() ? "" : ",") + UrlPiece(symbol);
    }
    const HttpAnswer http = HttpGet(m_base + "/quote?symbol=" + list,
                                    {"Accept: application/json", "Authorization: apikey " + m_key}, m_http);
    if (auto verdict = CheckAnswer(http, label())) {
        return *verdict;
    }
    return ReadTwelveDataQuotes(symbols, http.body, label());
}

DailyHistory TwelveDataProvider::fetchDaily(const std::string& symbol)
{
    const HttpAnswer http =
        HttpGet(m_base + "/time_series?symbol=" + UrlPiece(symbol) + "&interval=1day&outputsize=252",
                {"Accept: application/json", "Authorization: apikey " + m_key}, m_http);
    if (const auto verdict = CheckAnswer(http, label())) {
        return {{}, verdict->failure};
    }
    return ReadTwelveDataDaily(http.body, label());
}

NameSearch TwelveDataProvider::searchNames(const std::string& typed)
{
    const HttpAnswer answer =
        HttpGet(m_base + "/symbol_search?symbol=" + UrlPiece(typed) + "&outputsize=" + std::to_string(kNameSearchLimit),
                {"Accept: application/json", "Authorization: apikey " + m_key}, m_http);
    return ReadTwelveDataSearch(answer, label());
}

NameSearch ReadTwelveDataSearch(const HttpAnswer& answer, const std::string& label)
{
    return ReadNameList(answer, {"data", "symbol", {"instrument_name"}}, label);
}

} // namespace orvex::quoted
