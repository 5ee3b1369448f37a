// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FinnhubProvider.h"
#include "ProviderJson.h"

#include <cmath>
#include <initializer_list>

namespace orvex::quoted {

namespace {

// The first of the keys whose value is a number in range, as ten-thousandths. Answers name some figures
// differently over the years: the twelve months' EPS is epsTTM in some, only epsBasicExclExtraItemsTTM
// in others.
std::optional<std::int64_t> FirstFigure(const nlohmann::json& metric, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (const auto units = NumberPriceAt(metric, key)) {
            return units;
        }
    }
    return std::nullopt;
}

// A figure the answer gives in millions, as a whole number of what it counts (read from the number
// itself: ten-thousandths of a million would cut 85.81857 million shares to 85.8186); none when it is
// negative or past any such figure.
std::optional<std::int64_t> Millions(const nlohmann::json& metric, const char* key, double scale)
{
    const auto value = metric.find(key);
    if (value == metric.end() || !value->is_number()) {
        return std::nullopt;
    }
    const double count = std::round(value->get<double>() * scale);
    if (!std::isfinite(count) || count < 0 || count >= static_cast<double>(kPriceLimit)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(count);
}

} // namespace

Fundamentals ReadFinnhubMetrics(const std::string& body, const std::string& label)
{
    Fundamentals out;
    const std::optional<nlohmann::json> doc = ParseAnswer(body);
    if (!doc || !doc->is_object()) {
        out.problem = label + " answered with JSON that is not a company's figures";
        return out;
    }
    if (const auto error = doc->find("error"); error != doc->end() && !error->is_null()) {
        out.problem = label + ": " + TextAt(*doc, "error").value_or("an error it did not put in words");
        return out;
    }
    const auto metric = doc->find("metric");
    if (metric == doc->end() || !metric->is_object()) {
        out.problem = label + " has no figures for it";
        return out;
    }
    out.eps = FirstFigure(*metric, {"epsTTM", "epsBasicExclExtraItemsTTM", "epsInclExtraItemsTTM"});
    out.priceEarnings = FirstFigure(*metric, {"peTTM", "peBasicExclExtraTTM", "peExclExtraTTM"});
    out.dividendPerShare = FirstFigure(*metric, {"dividendPerShareAnnual", "dividendsPerShareTTM"});
    if (out.dividendPerShare && *out.dividendPerShare < 0) {
        out.dividendPerShare.reset();
    }
    out.marketCapMillions = Millions(*metric, "marketCapitalization", 1.0);
    out.averageVolume = Millions(*metric, "10DayAverageTradingVolume", 1e6);
    if (!out.has()) {
        out.problem = label + " has no figures for it";
    }
    return out;
}

Fundamentals FinnhubProvider::fetchFundamentals(const std::string& symbol)
{
    const HttpAnswer answer = HttpGet(m_base + "/stock/metric?symbol=" + UrlPiece(symbol) + "&metric=all",
                                      {"Accept: application/json", "X-Finnhub-Token: " + m_key}, m_http);
    if (const std::optional<ProviderAnswer> verdict = CheckAnswer(answer, label())) {
        Fundamentals none;
        none.problem = verdict->failure.empty() ? label() + " gave no figures" : verdict->failure;
        return none;
    }
    return ReadFinnhubMetrics(answer.body, label());
}

} // namespace orvex::quoted
