// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServiceOptions.h"

#include "ProviderTable.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

namespace orvex::quoted {

namespace {

template <typename Number>
bool ReadNumber(const std::string& text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// An entry of --help's lists: the entry's word, then its text in lines that fit the help's width, each
// from the column where the entries' texts start.
std::string HelpEntry(const std::string& word, const std::string& text)
{
    constexpr std::size_t kTextColumn = 21;
    constexpr std::size_t kWidth = 100;
    std::string entry;
    std::string line = "  " + word;
    bool lineHasText = false;
    std::istringstream words(text);
    for (std::string next; words >> next;) {
        if (lineHasText && line.size() + 1 + next.size() > kWidth) {
            entry += line + '\n';
            line.clear();
            lineHasText = false;
        }
        if (lineHasText) {
            line += ' ';
        } else {
            line.resize(std::max(line.size() + 1, kTextColumn), ' ');
        }
        line += next;
        lineHasText = true;
    }
    return entry + line + '\n';
}

// The live providers' entries of the sources in --help.
std::string ProvidersHelp()
{
    std::string help;
    for (const ProviderRow& row : ProviderTable()) {
        std::string text = std::string(row.about) + " (" + row.defaultBase + ")";
        if (row.needsKey) {
            text += std::string(", with a free key from ") + row.signUp +
                    ": the key comes from the environment variable " + row.keyVariable +
                    " or from --key-file, never from the command line";
        } else {
            text += ", no key needed";
        }
        help += HelpEntry(row.name, text);
    }
    return help;
}

// The environment variables of the providers' keys, as a sentence names them.
std::string KeyVariables()
{
    std::vector<std::string> variables;
    for (const ProviderRow& row : ProviderTable()) {
        if (row.needsKey) {
            variables.emplace_back(row.keyVariable);
        }
    }
    return JoinedWords(variables, " or ");
}

} // namespace

bool IsSourceName(const std::string& name)
{
    return name == "simulated" || FindProvider(name) != nullptr || (name.starts_with("replay:") && name.size() > 7);
}

std::vector<std::string> SourceNames(const std::string& source)
{
    // A replay directory's name may hold commas; a replay is never part of a list.
    if (source.starts_with("replay:")) {
        return {source};
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = source.find(',', start);
        names.push_back(source.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return names;
        }
        start = comma + 1;
    }
}

std::optional<std::string> SourceListProblem(const std::string& source)
{
    const std::vector<std::string> names = SourceNames(source);
    if (names.size() == 1) {
        if (IsSourceName(source)) {
            return std::nullopt;
        }
        return source;
    }
    std::vector<std::string> seen;
    for (const std::string& name : names) {
        if (FindProvider(name) == nullptr) {
            if (IsSourceName(name) || name.starts_with("replay:")) {
                return source + ": a list of sources holds live providers only, never " + name +
                       " (simulated or replayed quotes are not mixed with live ones)";
            }
            return source + ": " + (name.empty() ? std::string("an empty name") : "unknown source " + name);
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            return source + ": " + name + " is named twice";
        }
        seen.push_back(name);
    }
    return std::nullopt;
}

std::string ServiceHelp()
{
    return "usage: orvex-quoted [--port N] [--seed S] [--fault MODE] [--auth-user U] [--auth-password P]\n"
           "                    [--ticker-list FILE] [--source NAME] [--provider-url URL] [--cache-seconds N]\n"
           "                    [--provider-timeout S] [--provider-rate N] [--key-file FILE] [--ca-file FILE]\n"
           "                    [--verbose] [--version]\n"
           "\n"
           "The bundled local quote service: answers the delayed-quote page and CSV requests, the realtime\n"
           "quote form and the maker's pages on 127.0.0.1, with prices from a random walk seeded by S, from a\n"
           "recorded journal or from a live quote provider.\n"
           "\n"
           "sources (--source NAME):\n"
           "  simulated          the seeded random walk (the default)\n"
           "  replay:DIR         the Alerts journal files (*.csv) of DIR served back in time order, the next\n"
           "                     recorded quote of a symbol each time it is asked for\n" +
           ProvidersHelp() +
           "  Live quotes have no bid and ask: those cells stay empty. A provider's failure serves each\n"
           "  symbol's last good quote with its time; the pages' footer names the source.\n"
           "\n"
           "  --port N           port to listen on (default 0: any free port); the first line on stdout is\n"
           "                     \"orvex-quoted listening on 127.0.0.1:PORT\"\n"
           "  --seed S           seed of the price walk (default 1); the same seed gives the same quotes\n"
           "  --fault MODE       answer every quote and page request in this fault mode\n"
           "  --auth-user U      user name the auth mode accepts (default trader)\n"
           "  --auth-password P  password the auth mode accepts (default corvane)\n"
           "  --ticker-list FILE serve FILE (read at each request) as the maker's ticker list\n"
           "  --source NAME      where the quotes come from (see sources above)\n"
           "  --source NAME,NAME...  live providers in order: a symbol the first has no fresh quote for\n"
           "                     (refused, not quoted, timed out, backing off) is asked of the next; the\n"
           "                     pages' footer names the providers that answered; a list takes no\n"
           "                     simulated or replay source\n"
           "  --provider-url URL a live provider's base address instead of its own; for a list, one URL\n"
           "                     for each provider separated by commas, or one for all\n"
           "  --cache-seconds N  serve a symbol's live quote for N seconds before asking again (default 15)\n"
           "  --provider-timeout S  give up a provider request after S seconds (default 10)\n"
           "  --provider-rate N  at most N requests a minute to the provider (default: its free plan's limit)\n"
           "  --key-file FILE    read the provider's key from FILE, which only its owner may read (mode 0600)\n"
           "                     (for a list, the key of its first provider that needs one)\n"
           "  --ca-file FILE     the CA bundle for the provider's https (default: the system's)\n"
           "  --verbose          log each request on stderr\n"
           "  --version          print the version and exit\n"
           "  --help             this text\n"
           "\n"
           "routes:\n"
           "  GET  /quotes?symbols=A+B&detailed=CODE            quotes page (t, r, f, v4, 1y)\n"
           "  GET  /d/quotes.csv?s=A+B&f=sl1d1t1c1ohgv&e=.csv   CSV quotes\n"
           "  POST /cgi-bin/trading/datekonline.exe             realtime quotes (qsymbol=A,B&getquote=...)\n"
           "  GET  /symbols?q=TEXT                              symbols that begin so or whose company's name\n"
           "                                                    has such a word, \"SYMBOL<TAB>NAME\" a line\n"
           "  GET  /products/, /products/corvane/find_tick.html, /products/corvane/all_ticks.txt\n"
           "  GET  /requests                                    the requests received so far, one a line\n"
           "\n" +
           FaultModesHelp();
}

OptionsOutcome ParseServiceOptions(std::span<const std::string> words, ServiceOptions& options, std::string& message)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (option == "--help") {
            return OptionsOutcome::Help;
        }
        if (option == "--version") {
            return OptionsOutcome::Version;
        }
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= words.size()) {
            message = "option " + option + " needs a value (see --help)";
            return OptionsOutcome::Error;
        }
        const std::string& value = words[++i];
        bool good = true;
        if (option == "--port") {
            good = ReadNumber(value, options.port) && options.port >= 0 && options.port <= 65535;
        } else if (option == "--seed") {
            good = ReadNumber(value, options.seed);
        } else if (option == "--fault") {
            options.fault = ParseFaultMode(value);
            good = options.fault.has_value();
        } else if (option == "--auth-user") {
            options.account.user = value;
        } else if (option == "--auth-password") {
            options.account.password = value;
        } else if (option == "--source") {
            options.source = value;
            if (const auto problem = SourceListProblem(value)) {
                message = "bad value for --source: " + *problem + " (see --help)";
                return OptionsOutcome::Error;
            }
        } else if (option == "--provider-url") {
            options.providerUrl = value;
            // A list's other addresses are checked with the list of sources, which gives their count.
            good = value.starts_with("http://") || value.starts_with("https://");
        } else if (option == "--cache-seconds") {
            good = ReadNumber(value, options.cacheSeconds) && options.cacheSeconds >= 0;
        } else if (option == "--provider-timeout") {
            good = ReadNumber(value, options.providerTimeout) && options.providerTimeout > 0;
        } else if (option == "--provider-rate") {
            good = ReadNumber(value, options.providerRate) && options.providerRate > 0;
        } else if (option == "--key-file") {
            options.keyFile = value;
            good = !value.empty();
        } else if (option == "--ca-file") {
            options.caFile = value;
            good = !value.empty();
        } else if (option == "--key" || option == "--api-key" || option == "--token") {
            message = "keys are not taken on the command line, where other users see them; use the environment "
                      "variable " +
                      KeyVariables() + ", or --key-file FILE (mode 0600)";
            return OptionsOutcome::Error;
        } else if (option == "--ticker-list") {
            options.tickerListFile = value;
            good = !value.empty();
        } else {
            message = "unknown option " + option + " (see --help)";
            return OptionsOutcome::Error;
        }
        if (!good) {
            message = "bad value for " + option + ": " + value + " (see --help)";
            return OptionsOutcome::Error;
        }
    }
    return OptionsOutcome::Run;
}

} // namespace orvex::quoted
