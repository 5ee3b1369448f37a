// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quotes/SymbolNames.h"

#include <string>
#include <vector>

namespace orvex::quoted {

// The maker's list of ticker symbols: a few well-known ones, then a few thousand made-up ones of one to
// four capital letters, all distinct and always the same (they do not depend on the seed).
const std::vector<std::string>& TickerList();

// The list with each symbol's company: the well-known ones' own names, made-up ones for the others.
const std::vector<SymbolName>& NamedTickerList();

// The list as all_ticks.txt serves it: ten symbols a line, separated by blanks.
std::string TickerListText();

} // namespace orvex::quoted
