#include "FixedText.h"

#include <array>
#include <charconv>

namespace orvex {

std::string FixedText(double value, int precision, int width, bool leftAligned)
{
    // Room for the longest finite double in fixed form (309 digits) with its sign and decimals.
    std::array<char, 400> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, precision);
    std::string text(digits.data(), result.ec == std::errc{} ? result.ptr : digits.data());
    const auto size = static_cast<int>(text.size());
    if (size < width) {
        const std::string padding(static_cast<std::size_t>(width - size), ' ');
        text = leftAligned ? text + padding : padding + text;
    }
    return text;
}

} // namespace orvex
