// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ProviderCache.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvex::quoted {

// Live providers in the user's order: each symbol the first leaves without a fresh quote (refused, no
// quote, backing off, timed out) is asked of the next, and so on. Only live sources go in, so a
// simulated or replayed quote is never served beside live ones. When none has a fresh quote, the first
// stale one is served, else the first provider's reason.
class FailoverSource final : public QuoteSource
{
public:
    explicit FailoverSource(std::vector<std::unique_ptr<LiveSource>> sources);

    std::vector<SourceQuote> quotes(const std::vector<std::string>& symbols) override;
    std::string footnote() const override;
    std::string footnoteFor(const std::vector<SourceQuote>& quotes) const override;
    std::string title() const override;
    DailyHistory dailyBars(const std::string& symbol) override;
    Fundamentals fundamentals(const std::string& symbol) override;
    // The first provider's search, or the next one's while they fail.
    NameSearch searchNames(const std::string& typed) override;
    std::string pageSource() const override;
    std::string providerStatus() const override;

private:
    // What each provider did with the last request's symbols it was asked for.
    struct Outcome
    {
        std::size_t asked = 0;
        std::size_t quoted = 0;
        // How many of the request's quotes served came from it.
        std::size_t served = 0;
        std::string problem;
    };

    std::vector<std::unique_ptr<LiveSource>> m_sources;
    mutable std::mutex m_lock;
    std::vector<Outcome> m_outcomes;
};

} // namespace orvex::quoted
