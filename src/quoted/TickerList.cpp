// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TickerList.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>

namespace orvex::quoted {

namespace {

constexpr std::size_t kListSize = 3000;

std::vector<std::string> MakeList()
{
    std::vector<std::string> list{"IBM",  "MSFT", "INTC", "AAPL", "DELL", "CSCO", "ORCL", "SUNW",
                                  "AMZN", "YHOO", "T",    "GE",   "F",    "XON",  "KO",   "MRK"};
    std::set<std::string> seen(list.begin(), list.end());
    std::uint32_t state = 19980605;
    while (list.size() < kListSize) {
        state = state * 1103515245u + 12345u;
        const std::size_t length = 1 + (state >> 16) % 4;
        std::string symbol;
        for (std::size_t i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            symbol += static_cast<char>('A' + (state >> 16) % 26);
        }
        if (seen.insert(symbol).second) {
            list.push_back(symbol);
        }
    }
    return list;
}

// The well-known symbols' companies as they were named when the list was made.
const std::map<std::string, std::string>& KnownNames()
{
    static const std::map<std::string, std::string> names{
        {"IBM", "International Business Machines Corp"},
        {"MSFT", "Microsoft Corp"},
        {"INTC", "Intel Corp"},
        {"AAPL", "Apple Computer Inc"},
        {"DELL", "Dell Computer Corp"},
        {"CSCO", "Cisco Systems Inc"},
        {"ORCL", "Oracle Corp"},
        {"SUNW", "Sun Microsystems Inc"},
        {"AMZN", "Amazon.com Inc"},
        {"YHOO", "Yahoo Inc"},
        {"T", "AT&T Corp"},
        {"GE", "General Electric Co"},
        {"F", "Ford Motor Co"},
        {"XON", "Exxon Corp"},
        {"KO", "Coca-Cola Co"},
        {"MRK", "Merck & Co Inc"},
    };
    return names;
}

// A made-up company for a made-up symbol: a syllable for each letter, then a kind of company; none
// of them begins like a well-known company's word, so a search for one finds that company alone.
std::string MadeUpName(const std::string& symbol)
{
    static constexpr std::array<const char*, 26> kSyllables{
        "al",  "bren", "cor", "dal",  "ev",  "fen", "gar", "hal", "ir",  "jun", "kel", "lor", "mar",
        "nor", "ost",  "pel", "quin", "ros", "sel", "tor", "ul",  "vel", "wes", "xan", "yor", "zen"};
    static constexpr std::array<const char*, 8> kKinds{"Holdings", "Industries", "Group",   "Trust",
                                                       "Partners", "Works",      "Company", "Resources"};
    std::string name;
    std::uint32_t sum = 0;
    for (const char letter : symbol) {
        name += kSyllables[static_cast<std::size_t>(letter - 'A')];
        sum = sum * 31 + static_cast<std::uint32_t>(letter);
    }
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + " " + kKinds[sum % kKinds.size()];
}

} // namespace

const std::vector<SymbolName>& NamedTickerList()
{
    static const std::vector<SymbolName> named = [] {
        std::vector<SymbolName> list;
        for (const std::string& symbol : TickerList()) {
            const auto known = KnownNames().find(symbol);
            list.push_back({symbol, known != KnownNames().end() ? known->second : MadeUpName(symbol)});
        }
        return list;
    }();
    return named;
}

const std::vector<std::string>& TickerList()
{
    static const std::vector<std::string> list = MakeList();
    return list;
}

std::string TickerListText()
{
    std::string text;
    const std::vector<std::string>& list = TickerList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += list[i];
        text += (i % 10 == 9 || i + 1 == list.size()) ? "\n" : " ";
    }
    return text;
}

} // namespace orvex::quoted
