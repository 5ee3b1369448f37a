#include "TickerEntry.h"

#include "EntryFields.h"

namespace orvex {

TickerEntry TickerEntry::FromText(std::string_view text)
{
    TickerEntry entry;
    EntryFieldReader reader(text);
    // The order of "%s %d %f %f %ld %f %f %f %f %f": reading stops at the first field that fails.
    if (reader.ReadWord(entry.symbol)) {
        (void)(reader.ReadInt(entry.shares) && reader.ReadFloat(entry.bidLow) && reader.ReadFloat(entry.bidHigh) &&
               reader.ReadInt(entry.volumeAlarm) && reader.ReadFloat(entry.spreadLow) &&
               reader.ReadFloat(entry.spreadHigh) && reader.ReadFloat(entry.lastLow) &&
               reader.ReadFloat(entry.lastHigh) && reader.ReadFloat(entry.costPerShare));
    }
    if (entry.symbol.size() > kMaxSymbolLength) {
        entry.symbol.resize(kMaxSymbolLength);
    }
    for (char& c : entry.symbol) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return entry;
}

std::string TickerEntry::ToText() const
{
    std::string text = symbol;
    text += ' ';
    AppendInt(text, shares);
    for (float threshold : {bidLow, bidHigh}) {
        text += ' ';
        AppendFixed2(text, threshold, 4);
    }
    text += ' ';
    AppendInt(text, volumeAlarm);
    for (float threshold : {spreadLow, spreadHigh, lastLow, lastHigh}) {
        text += ' ';
        AppendFixed2(text, threshold, 4);
    }
    text += ' ';
    AppendFixed2(text, costPerShare, 6);
    return text;
}

} // namespace orvex
