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
        // Cut before a UTF-8 character, never inside one (at most three continuation bytes), so that a
        // window can show the symbol and name it back.
        std::size_t length = kMaxSymbolLength;
        while (length > kMaxSymbolLength - 3 && (static_cast<unsigned char>(entry.symbol[length]) & 0xC0) == 0x80) {
            --length;
        }
        entry.symbol.resize(length);
    }
    entry.symbol = UpperSymbol(entry.symbol);
    return entry;
}

std::string UpperSymbol(std::string_view symbol)
{
    std::string upper(symbol);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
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
