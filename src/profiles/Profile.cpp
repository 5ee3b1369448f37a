// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Profile.h"

#include <algorithm>
#include <cstdint>

namespace orvex {

TickerEntry* Profile::Find(std::string_view symbol)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const TickerEntry& e) { return e.symbol == symbol; });
    return it == entries.end() ? nullptr : &*it;
}

const TickerEntry* Profile::Find(std::string_view symbol) const
{
    return const_cast<Profile*>(this)->Find(symbol);
}

void Profile::AddUnique(const TickerEntry& entry)
{
    if (Find(entry.symbol) == nullptr) {
        entries.push_back(entry);
    }
}

namespace {

// The symbols of a list of entries, to find a symbol in it in constant time: an open-addressed table
// of indexes into the entries (the entries themselves never move while it is used), far smaller and
// quicker to fill than a node per symbol.
class SymbolIndex
{
public:
    // Indexes the first `indexed` entries, with room for `capacity` symbols in all.
    SymbolIndex(const std::vector<TickerEntry>& entries, std::size_t indexed, std::size_t capacity) : m_entries(entries)
    {
        std::size_t slots = 16;
        while (slots < capacity * 2) {
            slots *= 2;
        }
        m_slots.assign(slots, kEmpty);
        for (std::size_t i = 0; i < indexed; ++i) {
            Insert(entries[i].symbol, static_cast<std::uint32_t>(i));
        }
    }

    // Records entry index under the symbol unless the symbol is there; false when it was.
    bool Insert(const TickerSymbol& symbol, std::uint32_t index)
    {
        const std::size_t mask = m_slots.size() - 1;
        // The digest's high bits are its best mixed.
        for (std::size_t slot = (symbol.Digest() >> 32) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == kEmpty) {
                m_slots[slot] = index;
                return true;
            }
            if (m_entries[m_slots[slot]].symbol == symbol) {
                return false;
            }
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    const std::vector<TickerEntry>& m_entries;
    std::vector<std::uint32_t> m_slots;
};

} // namespace

void Profile::AddAll(std::span<const TickerEntry> list)
{
    // AddUnique for each, with the symbols held in an index so that a long list is not quadratic. The
    // reserve keeps the entries in place.
    entries.reserve(entries.size() + list.size());
    SymbolIndex present(entries, entries.size(), entries.size() + list.size());
    for (const TickerEntry& entry : list) {
        if (present.Insert(entry.symbol, static_cast<std::uint32_t>(entries.size()))) {
            entries.push_back(entry);
        }
    }
}

void Profile::AddAll(std::vector<TickerEntry>&& list)
{
    if (entries.empty()) {
        // A profile made from a list (every line of profiles.dat): the list becomes the entries, those
        // of a symbol met before taken out in place.
        entries = std::move(list);
        SymbolIndex present(entries, 0, entries.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The kept entries are [0, kept); the index refers to them alone.
            if (present.Insert(entries[i].symbol, static_cast<std::uint32_t>(kept))) {
                if (kept != i) {
                    entries[kept] = std::move(entries[i]);
                }
                ++kept;
            }
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
        return;
    }
    entries.reserve(entries.size() + list.size());
    SymbolIndex present(entries, entries.size(), entries.size() + list.size());
    for (TickerEntry& entry : list) {
        if (present.Insert(entry.symbol, static_cast<std::uint32_t>(entries.size()))) {
            entries.push_back(std::move(entry));
        }
    }
}

int Profile::Remove(std::string_view symbol)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const TickerEntry& e) { return e.symbol == symbol; });
    if (it == entries.end()) {
        return -1;
    }
    const auto index = static_cast<int>(it - entries.begin());
    entries.erase(it);
    return index;
}

std::string Profile::ToLine() const
{
    std::string line = name;
    line += '=';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            line += '+';
        }
        line += entries[i].ToText();
    }
    return line;
}

void Profile::FromLine(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    name.assign(line.substr(0, equals));
    AddAll(SplitTickers(line.substr(equals + 1), '+'));
}

std::string_view ProfileNameProblem(std::string_view name)
{
    if (name.find('=') != std::string_view::npos) {
        return "A profile name cannot contain \"=\"";
    }
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return "A profile name cannot contain a line break";
    }
    return {};
}

std::string_view SymbolProblem(std::string_view symbol)
{
    if (symbol.find('+') != std::string_view::npos) {
        return "A symbol cannot contain \"+\"";
    }
    return {};
}

} // namespace orvex
