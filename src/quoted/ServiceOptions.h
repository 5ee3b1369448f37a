#pragma once

#include "FaultModes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orvex::quoted {

// What the command line of orvex-quoted chose.
struct ServiceOptions
{
    // 0: any free port; the listening line tells which.
    int port = 0;
    std::uint64_t seed = 1;
    // Applied to every quote and page request (not to /echo and /fault/...).
    std::optional<FaultMode> fault;
    AuthAccount account{"trader", "corvane"};
    // Each request logged on stderr.
    bool verbose = false;
    // Served as the maker's ticker list instead of the built-in one, when not empty.
    std::string tickerListFile;
};

enum class OptionsOutcome
{
    Run,
    Help,
    Version,
    Error,
};

// Reads the command line's words (without the program name) into options; on Error, message says why.
OptionsOutcome ParseServiceOptions(std::span<const std::string> words, ServiceOptions& options, std::string& message);

// The text of --help.
std::string ServiceHelp();

} // namespace orvex::quoted
