#include "SplitTickers.h"

std::vector<TickerEntry> SplitTickers(std::string_view text, char separator)
{
    std::vector<TickerEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty()) {
            entries.push_back(TickerEntry::FromText(piece));
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return entries;
}
