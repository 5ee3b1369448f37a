// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PriceWalk.h"
#include "QuoteSource.h"

namespace orvex::quoted {

// The seeded random walk: every quote asked for a symbol moves its walk one step.
class SimulatedSource final : public QuoteSource
{
public:
    explicit SimulatedSource(std::uint64_t seed) : m_walk(seed) {}

    std::vector<SourceQuote> quotes(const std::vector<std::string>& symbols) override;
    std::string footnote() const override { return "Prices are simulated."; }
    std::string title() const override { return "Simulated quotes"; }
    // A year of trading days (weekdays) up to yesterday, from the walk's own past.
    DailyHistory dailyBars(const std::string& symbol) override;
    // From the maker's list, each symbol with a company's name of its own.
    NameSearch searchNames(const std::string& typed) override;

private:
    PriceWalk m_walk;
};

} // namespace orvex::quoted
