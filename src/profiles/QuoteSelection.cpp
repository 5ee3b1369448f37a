#include "QuoteSelection.h"

namespace orvex {

void QuoteSelection::Assign(std::span<const TickerEntry> list, std::string_view formatName)
{
    entries.assign(list.begin(), list.end());
    format.assign(formatName);
}

} // namespace orvex
