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
    bool Insert(const std::vector<TickerEntry>& entries, const TickerSymbol& symbol, std::uint32_t index);

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    static std::size_t SlotsFor(std::size_t capacity);
    void Place(std::uint32_t index, std::uint64_t digest);

    std::vector<std::uint32_t> m_slots;
    std::size_t m_used = 0;
};

} // namespace orvex
