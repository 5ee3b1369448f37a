// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SymbolIndex.h"
#include "TickerEntry.h"

#include <string_view>
#include <vector>

namespace orvex {

// The entries of a ticker list text: every piece between separators that holds a symbol, through
// TickerEntry::FromText, in order, duplicates kept.
std::vector<TickerEntry> SplitTickers(std::string_view text, char separator);

// The same entries appended to a list, which grows by at least half again when it must, so that a text
// given in many parts is never copied once a part.
void AppendTickers(std::string_view text, char separator, std::vector<TickerEntry>& entries);

// The same entries appended but for those whose symbol `present` (the index of `entries`) holds
// already, which records the ones added: the first entry of a symbol is kept, and a text of many
// repeats takes no more room than its distinct symbols.
void AppendUniqueTickers(std::string_view text, char separator, std::vector<TickerEntry>& entries,
                         SymbolIndex& present);

} // namespace orvex
