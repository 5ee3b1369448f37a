// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NameSearch.h"
#include "ProviderHttp.h"
#include "QuoteSource.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orvex::quoted {

// What one request to a provider came to.
struct ProviderAnswer
{
    // One per symbol asked when the request succeeded; a symbol the provider does not know, refuses or
    // answers for in another shape comes back without a last price and with the reason in `problem`.
    std::vector<SourceQuote> quotes;
    // Non-empty when the request as a whole failed: no quote in it is to be believed.
    std::string failure;
    // The failure is the provider's load or limit (429, 5xx, no answer): ask again only later.
    bool backOff = false;
    std::chrono::seconds retryAfter{0};
};

// One live quote API: composes its request for a few symbols and reads its answer.
class QuoteProvider
{
public:
    virtual ~QuoteProvider() = default;

    // The name --source takes ("yahoo").
    virtual std::string name() const = 0;
    // How the footer names it ("Yahoo Finance chart API").
    virtual std::string label() const = 0;
    // The most symbols one request may carry.
    virtual std::size_t batchSize() const = 0;
    // The provider's published limit of requests (or credits) a minute for a free account.
    virtual int requestsPerMinute() const = 0;
    // What a request for so many symbols counts against that limit: 1, or one credit a symbol.
    virtual int cost(std::size_t /*symbols*/) const { return 1; }
    // Asks for the symbols (at most batchSize of them).
    virtual ProviderAnswer fetch(const std::vector<std::string>& symbols) = 0;
    // Asks for the symbol's last year of daily closes; a provider whose free plan has none says so.
    virtual DailyHistory fetchDaily(const std::string& /*symbol*/)
    {
        return {{}, label() + " has no free price history"};
    }
    // Asks for the symbol's company figures; a provider whose free plan has none says so.
    virtual Fundamentals fetchFundamentals(const std::string& /*symbol*/)
    {
        Fundamentals none;
        none.problem = label() + " has no free fundamentals";
        return none;
    }
    // Asks for the symbols whose start or company name typed is; a provider whose free plan has no
    // search says so.
    virtual NameSearch searchNames(const std::string& /*typed*/)
    {
        return {{}, label() + " has no free symbol search"};
    }
};

// The verdict on an answer before its JSON is read: no answer, 429 and 5xx back off; a body that is
// not JSON (an HTML challenge page, a login page) is a failure. Nothing when the body is to be read.
std::optional<ProviderAnswer> CheckAnswer(const HttpAnswer& answer, const std::string& label);

// The fetch of a provider that takes one symbol a request: get asks for each symbol in turn and read
// reads its answer's body. An answer that fails as a whole (none, a limit, not JSON) ends the fetch
// with that failure; a symbol's own problem is its quote's, and the next symbol is asked.
ProviderAnswer
FetchEachSymbol(const std::vector<std::string>& symbols, const std::string& label,
                const std::function<HttpAnswer(const std::string& symbol)>& get,
                const std::function<ProviderAnswer(const std::string& symbol, const std::string& body)>& read);

} // namespace orvex::quoted
