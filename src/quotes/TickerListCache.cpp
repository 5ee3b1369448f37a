// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TickerListCache.h"

#include "SymbolDump.h"

#include "files/AtomicFile.h"
#include "net/FetchUrl.h"
#include "profiles/TickerEntry.h"

#include <sys/stat.h>

#include <cstdio>
#include <unordered_set>

namespace orvex {

namespace {

// A list larger than this is no ticker list.
constexpr std::uint64_t kMaxListBytes = 8u << 20;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::vector<std::string> ReadTickerList(std::string_view text)
{
    std::vector<std::string> symbols;
    std::unordered_set<std::string> seen;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) {
            ++at;
        }
        const std::string_view piece = text.substr(start, at - start);
        if (piece.empty() || piece.size() > TickerEntry::kMaxSymbolLength ||
            piece.find('+') != std::string_view::npos) {
            continue;
        }
        std::string symbol = TickerEntry::FromText(piece).symbol.String();
        if (!symbol.empty() && seen.insert(symbol).second) {
            symbols.push_back(std::move(symbol));
        }
    }
    return symbols;
}

bool TickerListStale(std::time_t written, std::time_t now)
{
    return written > now || now - written >= kTickerListMaxAgeSeconds;
}

TickerListLoad LoadTickerList(const ServiceEndpoints& endpoints, const std::string& cachePath, std::time_t now,
                              TickerListFetch fetch, const std::function<bool()>& cancelled,
                              const FetchOptions& fetchOptions)
{
    TickerListLoad load;
    std::string cached;
    struct stat info
    {};
    const bool haveCache =
        ::stat(cachePath.c_str(), &info) == 0 && ReadRegularFile(cachePath, kMaxListBytes, cached).ok();
    if (haveCache && (fetch == TickerListFetch::Never || !TickerListStale(info.st_mtime, now))) {
        load.symbols = ReadTickerList(cached);
        return load;
    }

    if (fetch == TickerListFetch::Never) {
        return load;
    }
    // Fetched beside the cache, then put in its place in one step: a failed fetch leaves the cache whole.
    const std::string answer = cachePath + ".part";
    FetchOptions options = fetchOptions;
    options.cancelled = cancelled;
    const FetchReport report = FetchUrlWithReason(TickerListUrl(endpoints), "", answer, options);
    std::string fresh;
    if (report.result == kFetchOk && ReadRegularFile(answer, kMaxListBytes, fresh).ok()) {
        std::vector<std::string> symbols = ReadTickerList(fresh);
        if (!symbols.empty()) {
            if (const FileResult written = WriteFileAtomically(cachePath, fresh); !written.ok()) {
                load.error = written.error;
            }
            load.symbols = std::move(symbols);
            load.fetched = true;
        } else {
            load.error = "the ticker list " + TickerListUrl(endpoints) + " holds no symbols";
        }
    } else {
        load.error = report.reason.empty() ? "the ticker list could not be read" : report.reason;
    }
    std::remove(answer.c_str());
    if (load.symbols.empty() && haveCache) {
        load.symbols = ReadTickerList(cached);
    }
    return load;
}

} // namespace orvex
