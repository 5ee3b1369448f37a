// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines of data/snoozed.txt: a line that reads writes back as itself, and what is written reads back the same.

#include "FuzzSupport.h"

#include "alerts/SnoozeFile.h"

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line = FuzzText(data, size);
    const auto read = ParseSnoozeLine(line);
    if (!read) {
        return 0;
    }
    FuzzCheck(!read->first.empty() && read->first.find_first_of(" \t\r\n") == std::string::npos,
              "a symbol has no space, tab or line end");
    const std::string written = SnoozeLine(read->first, read->second);
    FuzzCheck(written == line, "a line that reads is written back as itself");
    const auto again = ParseSnoozeLine(written);
    FuzzCheck(again && again->first == read->first && again->second.year == read->second.year &&
                  again->second.month == read->second.month && again->second.day == read->second.day &&
                  again->second.hour == read->second.hour && again->second.minute == read->second.minute,
              "a written line reads back the same");
    return 0;
}
