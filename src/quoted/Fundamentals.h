// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvex::quoted {

// What a provider says of a symbol's company beside its quote, for the research and fundamentals pages.
// A figure the provider does not give stays empty; none is derived from the others.
struct Fundamentals
{
    // Earnings per share over the last twelve months, in ten-thousandths of a dollar.
    std::optional<std::int64_t> eps;
    // The price over those earnings, in ten-thousandths.
    std::optional<std::int64_t> priceEarnings;
    // The dividend a share of the last year, in ten-thousandths of a dollar.
    std::optional<std::int64_t> dividendPerShare;
    // The market's value of the company, in millions of dollars.
    std::optional<std::int64_t> marketCapMillions;
    // Shares traded a day, averaged over the last days.
    std::optional<std::int64_t> averageVolume;
    // Why there are none.
    std::string problem;

    bool has() const { return eps || priceEarnings || dividendPerShare || marketCapMillions || averageVolume; }
};

} // namespace orvex::quoted
