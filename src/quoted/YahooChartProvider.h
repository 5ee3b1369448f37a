// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuoteProvider.h"

namespace orvex::quoted {

// The keyless chart API of Yahoo Finance: GET BASE/v8/finance/chart/SYMBOL?range=1d&interval=1d, one
// symbol a request. Its "meta" object carries the day's quote; it has no bid and ask.
class YahooChartProvider final : public QuoteProvider
{
public:
    static constexpr const char* kDefaultBase = "https://query1.finance.yahoo.com";

    YahooChartProvider(std::string base, HttpOptions http) : m_base(std::move(base)), m_http(std::move(http)) {}

    std::string name() const override { return "yahoo"; }
    std::string label() const override { return "Yahoo Finance chart API"; }
    std::size_t batchSize() const override { return 1; }
    // Unpublished; a pace it has been seen to bear.
    int requestsPerMinute() const override { return 60; }
    ProviderAnswer fetch(const std::vector<std::string>& symbols) override;
    DailyHistory fetchDaily(const std::string& symbol) override;
    // GET BASE/v1/finance/search?q=TYPED, its quotes without its news.
    NameSearch searchNames(const std::string& typed) override;

private:
    std::string m_base;
    HttpOptions m_http;
};

// Reads a chart answer for the symbol; exposed for the tests of its forms.
ProviderAnswer ReadYahooChart(const std::string& symbol, const std::string& body, const std::string& label);
// Reads a search's answer: the long name where there is one, else the short one.
NameSearch ReadYahooSearch(const HttpAnswer& answer, const std::string& label);

} // namespace orvex::quoted
