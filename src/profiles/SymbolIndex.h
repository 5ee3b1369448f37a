// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TickerEntry.h"

#include <cstdint>
#include <vector>

namespace orvex {

// The symbols of a list of entries, to find a symbol in it in constant time: an open-addressed table
// of indexes into the list, far smaller and quicker to fill than a node per symbol. It holds indexes,
// not addresses, so the list may grow and move while it is used; the list is given to each call.
class SymbolIndex
{
public:
    // Room for `capacity` symbols before the table grows.
    explicit SymbolIndex(std::size_t capacity = 0);

    // Makes room for `capacity` symbols in all; the recorded ones are looked up in `entries`.
    void Reserve(const std::vector<TickerEntry>& entries, std::size_t capacity);

    // Records entry `index` under the symbol unless the symbol is there; false when it was. The
    // recorded indexes must hold their symbols in `entries` (the one given need not, yet).
    // Asks for the slot where the symbol's search begins, so that a run of Inserts waits for memory
    // once, not once each.
    void Prefetch(const TickerSymbol& symbol) const
    {
        __builtin_prefetch(m_slots.data() + ((symbol.Digest() >> 32) & (m_slots.size() - 1)));
    }

    // Inline: a load inserts every entry of the file.
    bool Insert(const std::vector<TickerEntry>& entries, const TickerSymbol& symbol, std::uint32_t index)
    {
        if ((m_used + 1) * 2 > m_slots.size()) {
            Reserve(entries, m_slots.size());
        }
        const std::size_t mask = m_slots.size() - 1;
        // The digest's high bits are its best mixed.
        for (std::size_t slot = (symbol.Digest() >> 32) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == kEmpty) {
                m_slots[slot] = index;
                ++m_used;
                return true;
            }
            if (entries[m_slots[slot]].symbol == symbol) {
                return false;
            }
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    static std::size_t SlotsFor(std::size_t capacity);
    void Place(std::uint32_t index, std::uint64_t digest);

    std::vector<std::uint32_t> m_slots;
    std::size_t m_used = 0;
};

} // namespace orvex
