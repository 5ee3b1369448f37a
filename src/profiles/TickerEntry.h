#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// One ticker of a profile: the user's position, the latest quote texts and the alarm thresholds
// (a threshold of 0 or less is off; -1 is the value for off). A value type.
struct TickerEntry
{
    // Longest symbol kept when an entry is built from text.
    static constexpr std::size_t kMaxSymbolLength = 31;

    std::string symbol;
    std::int32_t shares = 0;
    float costPerShare = 0;
    std::string bid;
    std::string ask;
    std::string last;
    std::string change;
    std::string high;
    std::string low;
    std::string volume;
    std::string tick;
    std::string lastExportLine;
    float bidLow = -1;
    float bidHigh = -1;
    std::int32_t volumeAlarm = -1;
    float spreadLow = -1;
    float spreadHigh = -1;
    float lastLow = -1;
    float lastHigh = -1;

    // An entry from an entry text of profiles.dat (or a bare symbol): fields are read in order until
    // the first that does not parse, the rest keep their defaults; the symbol is upper-cased.
    static TickerEntry FromText(std::string_view text);

    // The entry text of profiles.dat: symbol, shares, the seven thresholds, then the cost per share.
    std::string ToText() const;
};

// The symbol in upper case by the byte-wise rule of the C locale: only "a" to "z" change, so bytes of
// other characters (UTF-8 included) stay as they are. The one rule for stored and shown symbols.
std::string UpperSymbol(std::string_view symbol);

} // namespace orvex
