// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuoteProvider.h"

namespace orvex::quoted {

// Twelve Data's quote API with a free key: GET BASE/quote?symbol=A,B, several symbols a request (a
// credit each), the key in an "Authorization: apikey KEY" header rather than the address. The answer
// has the close, open, high, low, volume and previous close, but no bid and ask.
class TwelveDataProvider final : public QuoteProvider
{
public:
    static constexpr const char* kDefaultBase = "https://api.twelvedata.com";

    TwelveDataProvider(std::string base, std::string key, HttpOptions http)
        : m_base(std::move(base)), m_key(std::move(key)), m_http(std::move(http))
    {}

    std::string name() const override { return "twelvedata"; }
    std::string label() const override { return "Twelve Data quote API"; }
    // The free plan's credits a minute, so one batch may spend them all.
    std::size_t batchSize() const override { return 8; }
    int requestsPerMinute() const override { return 8; }
    int cost(std::size_t symbols) const override { return static_cast<int>(symbols); }
    ProviderAnswer fetch(const std::vector<std::string>& symbols) override;
    DailyHistory fetchDaily(const std::string& symbol) override;
    // GET BASE/symbol_search?symbol=TYPED: symbols and their instruments' names.
    NameSearch searchNames(const std::string& typed) override;

private:
    std::string m_base;
    std::string m_key;
    HttpOptions m_http;
};

// Reads a quote answer for the symbols (one symbol: the quote object itself; several: an object of
// them by symbol); exposed for the tests of its forms.
ProviderAnswer ReadTwelveDataQuotes(const std::vector<std::string>& symbols, const std::string& body,
                                    const std::string& label);
// Reads a symbol search's answer.
NameSearch ReadTwelveDataSearch(const HttpAnswer& answer, const std::string& label);

} // namespace orvex::quoted
