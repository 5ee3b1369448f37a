// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Profile lines of profiles.dat: any line reads into a profile with unique, non-empty symbols, and
// the line it writes reads back as the same profile.

#include "FuzzSupport.h"

#include <set>

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Profile first;
    first.FromLine(FuzzText(data, size));
    std::set<std::string> symbols;
    for (const TickerEntry& entry : first.entries) {
        FuzzCheck(!entry.symbol.empty(), "every entry has a symbol");
        FuzzCheck(symbols.insert(entry.symbol.String()).second, "symbols are unique");
    }
    // The written entries hold their prices to the cent: from the second reading on, lines are stable.
    Profile second;
    second.FromLine(first.ToLine());
    FuzzCheck(second.name == first.name && second.entries.size() == first.entries.size(),
              "a written line keeps the name and the number of entries");
    for (std::size_t i = 0; i < first.entries.size(); ++i) {
        FuzzCheck(second.entries[i].symbol == first.entries[i].symbol, "a written line keeps the symbols in order");
    }
    const std::string line = second.ToLine();
    Profile third;
    third.FromLine(line);
    FuzzCheck(FuzzSameProfile(third, second) && third.ToLine() == line, "a second write and read is exact");
    return 0;
}
