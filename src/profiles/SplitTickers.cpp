// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SplitTickers.h"

#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

// How often the byte occurs in the text, eight bytes a step: a byte of x = word ^ (byte in every lane)
// is zero exactly when ((x & 0x7f) + 0x7f) | x has its high bit clear. Up to 255 steps are summed in
// the byte lanes of one word before they are added up. (std::count widened every byte to 64 bits and
// took longer than reading the entries.)
std::size_t CountByte(std::string_view text, char byte)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + 8 <= text.size()) {
        std::uint64_t lanes = 0;
        for (int step = 0; step < 255 && i + 8 <= text.size(); ++step, i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, sizeof word);
            const std::uint64_t x = word ^ pattern;
            lanes += (~(((x & kLows) + kLows) | x) >> 7) & kOnes;
        }
        // The eight lanes added in pairs first: their sum needs more than a byte.
        constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
        const std::uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
        count += static_cast<std::size_t>((pairs * 0x0001000100010001) >> 48);
    }
    for (; i < text.size(); ++i) {
        count += text[i] == byte ? 1 : 0;
    }
    return count;
}

} // namespace

std::vector<TickerEntry> SplitTickers(std::string_view text, char separator)
{
    std::vector<TickerEntry> entries;
    // One piece more than separators at most: the list is made once, never grown.
    entries.reserve(CountByte(text, separator) + 1);
    while (!text.empty()) {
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
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return entries;
}

} // namespace orvex
