// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ProviderHttp.h"

#include "quotes/SymbolNames.h"

#include <string>
#include <vector>

namespace orvex::quoted {

// What a source's search for a company's name or a symbol's start came to.
struct NameSearch
{
    std::vector<SymbolName> names;
    // Why nothing could be searched (no search of its own, a failed request); empty when it was.
    std::string problem;
};

// The most entries one search answers with.
inline constexpr std::size_t kNameSearchLimit = 50;

// Where a provider's search answer keeps its entries: the list's key, each entry's symbol key and the
// keys of its name, the first that holds text winning.
struct NameListShape
{
    const char* list = "";
    const char* symbol = "";
    std::vector<const char*> names;
};

// Reads a provider's search answer of that shape; an entry without a symbol that can be one is left out,
// as are entries past kNameSearchLimit. An answer of another shape is a problem.
NameSearch ReadNameList(const HttpAnswer& answer, const NameListShape& shape, const std::string& label);

} // namespace orvex::quoted
