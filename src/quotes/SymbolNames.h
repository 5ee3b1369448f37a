// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ServiceEndpoints.h"

#include "files/FileResult.h"
#include "net/FetchUrl.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// Symbols with their companies' names, for finding a symbol by name: the quote service's answers to a
// search, kept in the program directory beside the maker's ticker list.

struct SymbolName
{
    std::string symbol;
    // The company's name; empty where no source gave one.
    std::string name;

    bool operator==(const SymbolName&) const = default;
};

// The cache's file name in the program directory.
inline constexpr char kSymbolNamesCacheName[] = "symbol_names.txt";

// A name is cut to this many bytes (at a character's start); a provider's longer text is no name.
inline constexpr std::size_t kMaxCompanyNameBytes = 120;

// The symbol as a profile keeps it (upper case), or empty for a text that cannot be one: blank,
// longer than a symbol may be, or holding a blank, a control character or "+".
std::string SymbolFromText(std::string_view text);

// A provider's name made one short line: runs of blanks and control characters one blank, no blank at
// either end, at most kMaxCompanyNameBytes.
std::string CompanyName(std::string_view text);

// The lines "SYMBOL<TAB>NAME" (the name may be missing) of the cache and of the service's answer to a
// search, in order, each symbol once; a later line gives a name to a symbol that had none. Lines whose
// symbol cannot be one are left out.
std::vector<SymbolName> ReadSymbolNames(std::string_view text);
// The names as ReadSymbolNames reads them back.
std::string SymbolNamesText(const std::vector<SymbolName>& names);

// Adds the symbols of more that names lacks, at the end, and gives more's name to a symbol of names
// that has none. Whether names changed.
bool MergeSymbolNames(std::vector<SymbolName>& names, const std::vector<SymbolName>& more);

// The entries that typed (letter case aside) finds, at most limit: first the symbol itself, then the
// symbols that begin with it, then those whose name has a word that begins with it ("micro" finds
// "Microsoft Corp", "soft" does not); each group in the order of the symbols.
std::vector<SymbolName> MatchSymbolNames(const std::vector<SymbolName>& names, std::string_view typed,
                                         std::size_t limit);

// Whether names holds the symbol (as SymbolFromText gives it).
bool HasSymbol(const std::vector<SymbolName>& names, std::string_view symbol);

// A line of the completion list: "MSFT — Microsoft Corp", or the symbol alone when it has no name.
std::string CompletionLine(const SymbolName& entry);
// The symbol at the start of a completion line.
std::string_view SymbolOfCompletionLine(std::string_view line);

// What is said of a symbol added that no source knows: "XYZQ: no source knows this symbol".
std::string UnknownSymbolText(std::string_view symbol);

// The cache at path; none when it is missing or cannot be read.
std::vector<SymbolName> ReadSymbolNamesCache(const std::string& path);
// Replaces the cache at path in one step; a failed write leaves the old one whole.
FileResult WriteSymbolNamesCache(const std::string& path, const std::vector<SymbolName>& names);

// Whether the delayed-quote host is the bundled service on this machine (127.0.0.1, localhost or
// [::1]), the only one with a search: another host is never asked.
bool HostSearchesNames(const ServiceEndpoints& endpoints);

// The quote service's search for typed, on the delayed-quote host: "/symbols?q=TYPED".
std::string SymbolSearchUrl(const ServiceEndpoints& endpoints, std::string_view typed);

// What the service's search came to: the names it found, or why it could not be asked.
struct SymbolSearch
{
    std::vector<SymbolName> names;
    std::string error;
};

// Asks the quote service for the symbols typed finds; the answer is fetched to scratchPath (a file of
// the caller's own, removed again). Blocks while it fetches; safe on any thread.
SymbolSearch SearchSymbolNames(const ServiceEndpoints& endpoints, std::string_view typed,
                               const std::string& scratchPath, const FetchOptions& options = {});

} // namespace orvex
