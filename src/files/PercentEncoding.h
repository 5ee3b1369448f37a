#pragma once

#include <string>
#include <string_view>

namespace orvex {

// The text with every byte that is neither an unreserved URL character (letters, digits, "-", ".",
// "_", "~") nor one of keep written as "%" and two upper-case hex digits.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

} // namespace orvex
