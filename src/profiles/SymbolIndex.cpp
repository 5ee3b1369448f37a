// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SymbolIndex.h"

namespace orvex {

std::size_t SymbolIndex::SlotsFor(std::size_t capacity)
{
    // At most half full, so that a probe ends soon.
    std::size_t slots = 16;
    while (slots < capacity * 2) {
        slots *= 2;
    }
    return slots;
}

SymbolIndex::SymbolIndex(std::size_t capacity) : m_slots(SlotsFor(capacity), kEmpty) {}

void SymbolIndex::Reserve(const std::vector<TickerEntry>& entries, std::size_t capacity)
{
    const std::size_t slots = SlotsFor(capacity);
    if (slots <= m_slots.size()) {
        return;
    }
    std::vector<std::uint32_t> old(slots, kEmpty);
    old.swap(m_slots);
    for (const std::uint32_t index : old) {
        if (index != kEmpty) {
            Place(index, entries[index].symbol.Digest());
        }
    }
}

void SymbolIndex::Place(std::uint32_t index, std::uint64_t digest)
{
    const std::size_t mask = m_slots.size() - 1;
    // The digest's high bits are its best mixed.
    std::size_t slot = (digest >> 32) & mask;
    while (m_slots[slot] != kEmpty) {
        slot = (slot + 1) & mask;
    }
    m_slots[slot] = index;
}

} // namespace orvex
