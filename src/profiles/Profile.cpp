// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Profile.h"

#include "SymbolIndex.h"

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

// The symbols of the entries, with room for `capacity` in all.
SymbolIndex IndexOf(const std::vector<TickerEntry>& entries, std::size_t capacity)
{
    SymbolIndex index(capacity);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        index.Insert(entries, entries[i].symbol, static_cast<std::uint32_t>(i));
    }
    return index;
}

} // namespace

void Profile::AddAll(std::span<const TickerEntry> list)
{
    // AddUnique for each, with the symbols held in an index so that a long list is not quadratic. The
    // reserve keeps the entries in place.
    entries.reserve(entries.size() + list.size());
    SymbolIndex present = IndexOf(entries, entries.size() + list.size());
    for (const TickerEntry& entry : list) {
        if (present.Insert(entries, entry.symbol, static_cast<std::uint32_t>(entries.size()))) {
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
        SymbolIndex present(entries.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The kept entries are [0, kept); the index refers to them alone.
            if (present.Insert(entries, entries[i].symbol, static_cast<std::uint32_t>(kept))) {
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
    SymbolIndex present = IndexOf(entries, entries.size() + list.size());
    for (TickerEntry& entry : list) {
        if (present.Insert(entries, entry.symbol, static_cast<std::uint32_t>(entries.size()))) {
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
