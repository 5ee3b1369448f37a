// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SplitTickers.h"

#include <algorithm>
#include <cstring>

namespace orvex {

namespace {

// How often the byte occurs in the text, sixteen bytes a step: each step's comparison gives -1 in the
// lanes that match, subtracted from byte counters that are added up every 255 steps, before one can
// overflow. (std::count widened every byte to 64 bits and took longer than reading the entries.)
std::size_t CountByte(std::string_view text, char byte)
{
    using Lanes = unsigned char __attribute__((vector_size(16)));
    Lanes pattern;
    for (int lane = 0; lane < 16; ++lane) {
        pattern[lane] = static_cast<unsigned char>(byte);
    }
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + sizeof(Lanes) <= text.size()) {
        Lanes counters = {};
        for (int step = 0; step < 255 && i + sizeof(Lanes) <= text.size(); ++step, i += sizeof(Lanes)) {
            Lanes bytes;
            std::memcpy(&bytes, text.data() + i, sizeof bytes);
            counters -= reinterpret_cast<Lanes>(bytes == pattern);
        }
        for (int lane = 0; lane < 16; ++lane) {
            count += counters[lane];
        }
    }
    for (; i < text.size(); ++i) {
        count += text[i] == byte ? 1 : 0;
    }
    return count;
}

// Reads the first piece of text up to the separator into a new entry at the end of entries and
// takes it, and the separator, off text.
void TakeEntry(std::string_view& text, char separator, std::vector<TickerEntry>& entries)
{
    const std::size_t end = text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty()) {
        // A piece of only white space (a tab between blanks) holds no symbol; an entry without one
        // would be read back from profiles.dat as a different ticker.
        TickerEntry& entry = entries.emplace_back();
        TickerEntry::FromText(piece, entry);
        if (entry.symbol.empty()) {
            entries.pop_back();
        }
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
}

} // namespace

std::vector<TickerEntry> SplitTickers(std::string_view text, char separator)
{
    std::vector<TickerEntry> entries;
    AppendTickers(text, separator, entries);
    return entries;
}

void AppendTickers(std::string_view text, char separator, std::vector<TickerEntry>& entries)
{
    // One piece more than separators at most: a list made from one text is made once, never grown.
    const std::size_t needed = entries.size() + CountByte(text, separator) + 1;
    if (needed > entries.capacity()) {
        entries.reserve(entries.empty() ? needed : std::max(needed, entries.capacity() + entries.capacity() / 2));
    }
    while (!text.empty()) {
        TakeEntry(text, separator, entries);
    }
}

void AppendUniqueTickers(std::string_view text, char separator, std::vector<TickerEntry>& entries, SymbolIndex& present)
{
    // A few dozen entries are read in place as AppendTickers reads them, then those of a new symbol
    // kept: the index's slots for one batch are fetched together, and the batch alone is the room a
    // repeat takes.
    constexpr std::size_t kBatch = 64;
    while (!text.empty()) {
        const std::size_t start = entries.size();
        while (!text.empty() && entries.size() - start < kBatch) {
            TakeEntry(text, separator, entries);
        }
        for (std::size_t i = start; i < entries.size(); ++i) {
            present.Prefetch(entries[i].symbol);
        }
        std::size_t kept = start;
        for (std::size_t i = start; i < entries.size(); ++i) {
            // The kept entries are [0, kept); the index refers to them alone.
            if (present.Insert(entries, entries[i].symbol, static_cast<std::uint32_t>(kept))) {
                if (kept != i) {
                    entries[kept] = std::move(entries[i]);
                }
                ++kept;
            }
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    }
}

} // namespace orvex
