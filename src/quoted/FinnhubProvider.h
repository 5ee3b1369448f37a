// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuoteProvider.h"

namespace orvex::quoted {

// Finnhub's quote API with a free key: GET BASE/quote?symbol=SYMBOL, the key in the X-Finnhub-Token
// header (never in the address, which servers and proxies log). One symbol a request; the answer has
// the price, change, the day's high, low and open and the previous close, but no bid, ask or volume.
class FinnhubProvider final : public QuoteProvider
{
public:
    static constexpr const char* kDefaultBase = "https://finnhub.io/api/v1";

    FinnhubProvider(std::string base, std::string key, HttpOptions http)
        : m_base(std::move(base)), m_key(std::move(key)), m_http(std::move(http))
    {}

    std::string name() const override { return "finnhub"; }
    std::string label() const override { return "Finnhub quote API"; }
    std::size_t batchSize() const override { return 1; }
    // The free plan's published limit.
    int requestsPerMinute() const override { return 60; }
    ProviderAnswer fetch(const std::vector<std::string>& symbols) override;
    // GET BASE/stock/metric?symbol=SYMBOL&metric=all: the basic figures of the free plan.
    Fundamentals fetchFundamentals(const std::string& symbol) override;
    // GET BASE/search?q=TYPED: symbols and their descriptions.
    NameSearch searchNames(const std::string& typed) override;

private:
    std::string m_base;
    std::string m_key;
    HttpOptions m_http;
};

// Reads a quote answer for the symbol; exposed for the tests of its forms.
ProviderAnswer ReadFinnhubQuote(const std::string& symbol, const std::string& body, const std::string& label);
// Reads a symbol search's answer.
NameSearch ReadFinnhubSearch(const HttpAnswer& answer, const std::string& label);

// Reads a basic-metrics answer: its "metric" object's figures, each where it is a number in range.
Fundamentals ReadFinnhubMetrics(const std::string& body, const std::string& label);

} // namespace orvex::quoted
