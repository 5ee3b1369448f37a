#include "ServiceOptions.h"

#include <charconv>

namespace orvex::quoted {

namespace {

template <typename Number>
bool ReadNumber(const std::string& text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

} // namespace

std::string ServiceHelp()
{
    return "usage: orvex-quoted [--port N] [--seed S] [--fault MODE] [--auth-user U] [--auth-password P]\n"
           "                    [--ticker-list FILE] [--verbose] [--version]\n"
           "\n"
           "The bundled local quote service: answers the delayed-quote page and CSV requests, the realtime\n"
           "quote form and the maker's pages on 127.0.0.1 with prices from a random walk seeded by S.\n"
           "\n"
           "  --port N           port to listen on (default 0: any free port); the first line on stdout is\n"
           "                     \"orvex-quoted listening on 127.0.0.1:PORT\"\n"
           "  --seed S           seed of the price walk (default 1); the same seed gives the same quotes\n"
           "  --fault MODE       answer every quote and page request in this fault mode\n"
           "  --auth-user U      user name the auth mode accepts (default trader)\n"
           "  --auth-password P  password the auth mode accepts (default corvane)\n"
           "  --ticker-list FILE serve FILE (read at each request) as the maker's ticker list\n"
           "  --verbose          log each request on stderr\n"
           "  --version          print the version and exit\n"
           "  --help             this text\n"
           "\n"
           "routes:\n"
           "  GET  /quotes?symbols=A+B&detailed=CODE            quotes page (t, r, f, v4, 1y)\n"
           "  GET  /d/quotes.csv?s=A+B&f=sl1d1t1c1ohgv&e=.csv   CSV quotes\n"
           "  POST /cgi-bin/trading/datekonline.exe             realtime quotes (qsymbol=A,B&getquote=...)\n"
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
