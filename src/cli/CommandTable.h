#pragma once

#include "CliCommand.h"

#include <span>

namespace orvex::cli {

// Every subcommand of orvex-cli, in the order --help lists them.
std::span<const CliCommand> CommandTable();

} // namespace orvex::cli
