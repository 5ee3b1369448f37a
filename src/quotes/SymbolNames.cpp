// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SymbolNames.h"

#include "UrlEscaping.h"

#include "files/AtomicFile.h"
#include "files/RegularFile.h"
#include "profiles/TickerEntry.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace orvex {

namespace {

// A cache or an answer larger than this is no list of names.
constexpr std::uint64_t kMaxNamesBytes = 16u << 20;
// "MSFT — Microsoft Corp": the dash between symbol and name, in UTF-8.
constexpr std::string_view kNameDash = " \xE2\x80\x94 ";

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlankOrControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

bool StartsIgnoringCase(std::string_view text, std::string_view start)
{
    if (start.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (UpperAscii(text[i]) != UpperAscii(start[i])) {
            return false;
        }
    }
    return true;
}

// Whether a word of name (a run that starts after a byte that is no letter or digit) begins with typed.
bool NameWordStarts(std::string_view name, std::string_view typed)
{
    for (std::size_t at = 0; at < name.size(); ++at) {
        const bool wordStart = at == 0 || !IsAsciiAlphanumeric(name[at - 1]);
        if (wordStart && StartsIgnoringCase(name.substr(at), typed)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string SymbolFromText(std::string_view text)
{
    if (text.empty() || text.size() > TickerEntry::kMaxSymbolLength) {
        return {};
    }
    std::string symbol;
    symbol.reserve(text.size());
    for (const char c : text) {
        if (IsBlankOrControl(c) || c == '+') {
            return {};
        }
        symbol += UpperAscii(c);
    }
    return symbol;
}

std::string CompanyName(std::string_view text)
{
    std::string name;
    bool blank = false;
    for (const char c : text) {
        if (IsBlankOrControl(c)) {
            blank = !name.empty();
            continue;
        }
        if (blank) {
            name += ' ';
            blank = false;
        }
        name += c;
    }
    if (name.size() > kMaxCompanyNameBytes) {
        std::size_t end = kMaxCompanyNameBytes;
        // Not inside a character of several bytes: its continuation bytes are 10xxxxxx.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
            --end;
        }
        name.resize(end);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
    }
    return name;
}

std::vector<SymbolName> ReadSymbolNames(std::string_view text)
{
    std::vector<SymbolName> names;
    std::unordered_map<std::string, std::size_t> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t tab = line.find('\t');
        std::string symbol = SymbolFromText(line.substr(0, tab));
        if (symbol.empty()) {
            continue;
        }
        std::string name = tab == std::string_view::npos ? std::string() : CompanyName(line.substr(tab + 1));
        const auto [row, added] = rows.try_emplace(symbol, names.size());
        if (added) {
            names.push_back({std::move(symbol), std::move(name)});
        } else if (names[row->second].name.empty()) {
            names[row->second].name = std::move(name);
        }
    }
    return names;
}

std::string SymbolNamesText(const std::vector<SymbolName>& names)
{
    std::string text;
    for (const SymbolName& entry : names) {
        text += entry.symbol;
        if (!entry.name.empty()) {
            text += '\t';
            text += entry.name;
        }
        text += '\n';
    }
    return text;
}

bool MergeSymbolNames(std::vector<SymbolName>& names, const std::vector<SymbolName>& more)
{
    std::unordered_map<std::string_view, std::size_t> rows;
    rows.reserve(names.size() + more.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows.emplace(names[i].symbol, i);
    }
    bool changed = false;
    // Appended ones are found through their index: the vector may move while it grows.
    std::vector<SymbolName> added;
    std::unordered_map<std::string, std::size_t> addedRows;
    for (const SymbolName& entry : more) {
        if (const auto row = rows.find(entry.symbol); row != rows.end()) {
            if (names[row->second].name.empty() && !entry.name.empty()) {
                names[row->second].name = entry.name;
                changed = true;
            }
            continue;
        }
        const auto [row, fresh] = addedRows.try_emplace(entry.symbol, added.size());
        if (fresh) {
            added.push_back(entry);
        } else if (added[row->second].name.empty()) {
            added[row->second].name = entry.name;
        }
    }
    changed = changed || !added.empty();
    names.insert(names.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    return changed;
}

std::vector<SymbolName> MatchSymbolNames(const std::vector<SymbolName>& names, std::string_view typed,
                                         std::size_t limit)
{
    while (!typed.empty() && IsBlankOrControl(typed.front())) {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && IsBlankOrControl(typed.back())) {
        typed.remove_suffix(1);
    }
    if (typed.empty() || limit == 0) {
        return {};
    }
    // 0: the symbol itself, 1: a symbol that begins so, 2: a name with a word that begins so.
    std::vector<std::pair<int, const SymbolName*>> found;
    for (const SymbolName& entry : names) {
        if (StartsIgnoringCase(entry.symbol, typed)) {
            found.emplace_back(entry.symbol.size() == typed.size() ? 0 : 1, &entry);
        } else if (NameWordStarts(entry.name, typed)) {
            found.emplace_back(2, &entry);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->symbol < b.second->symbol;
    });
    std::vector<SymbolName> matches;
    for (std::size_t i = 0; i < found.size() && matches.size() < limit; ++i) {
        // A symbol listed under two spellings of its case counts once.
        if (!matches.empty() && matches.back().symbol == found[i].second->symbol) {
            continue;
        }
        matches.push_back(*found[i].second);
    }
    return matches;
}

bool HasSymbol(const std::vector<SymbolName>& names, std::string_view symbol)
{
    const std::string wanted = SymbolFromText(symbol);
    return !wanted.empty() && std::any_of(names.begin(), names.end(),
                                          [&wanted](const SymbolName& entry) { return entry.symbol == wanted; });
}

std::string CompletionLine(const SymbolName& entry)
{
    if (entry.name.empty()) {
        return entry.symbol;
    }
    return entry.symbol + std::string(kNameDash) + entry.name;
}

std::string_view SymbolOfCompletionLine(std::string_view line)
{
    const std::size_t end = line.find(' ');
    return line.substr(0, end);
}

std::string UnknownSymbolText(std::string_view symbol)
{
    return std::string(symbol) + ": no source knows this symbol";
}

std::vector<SymbolName> ReadSymbolNamesCache(const std::string& path)
{
    std::string text;
    if (!ReadRegularFile(path, kMaxNamesBytes, text).ok()) {
        return {};
    }
    return ReadSymbolNames(text);
}

FileResult WriteSymbolNamesCache(const std::string& path, const std::vector<SymbolName>& names)
{
    return WriteFileAtomically(path, SymbolNamesText(names));
}

bool HostSearchesNames(const ServiceEndpoints& endpoints)
{
    std::string_view host = endpoints.yahooHost;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (host.starts_with(scheme)) {
            host.remove_prefix(scheme.size());
        }
    }
    const std::size_t end = host.starts_with('[') ? host.find(']') + 1 : host.find_first_of(":/");
    const std::string_view name = host.substr(0, end);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

std::string SymbolSearchUrl(const ServiceEndpoints& endpoints, std::string_view typed)
{
    return HostBaseUrl(endpoints.yahooHost, "http") + "/symbols?q=" + UrlEscape(typed);
}

SymbolSearch SearchSymbolNames(const ServiceEndpoints& endpoints, std::string_view typed,
                               const std::string& scratchPath, const FetchOptions& options)
{
    SymbolSearch search;
    FetchOptions limited = options;
    limited.maxBodyBytes = kMaxNamesBytes;
    const FetchReport report = FetchUrlWithReason(SymbolSearchUrl(endpoints, typed), "", scratchPath, limited);
    std::string text;
    if (report.result != kFetchOk) {
        search.error = report.reason.empty() ? "the quote service could not be asked" : report.reason;
    } else if (const FileResult read = ReadRegularFile(scratchPath, kMaxNamesBytes, text); !read.ok()) {
        search.error = read.error;
    } else {
        search.names = ReadSymbolNames(text);
    }
    std::remove(scratchPath.c_str());
    return search;
}

} // namespace orvex
