#pragma once

#include "AlertFlags.h"
#include "RowState.h"

#include <array>
#include <string>

namespace orvex {

// The seven quote columns of the Alerts list after the symbol: Bid, Ask, Last, Change, High, Low, Volume.
inline constexpr std::size_t kAlertQuoteColumns = 7;

// One row of the Alerts list as a pass sets it: the first column's text, the image and the quote columns.
struct AlertRow
{
    std::string symbol;
    int image = IMG_UNKNOWN;
    std::array<std::string, kAlertQuoteColumns> columns;
    // The entry's flags at the pass (the image follows from them).
    AlertFlags flags = 0;

    bool operator==(const AlertRow&) const = default;
};

} // namespace orvex
