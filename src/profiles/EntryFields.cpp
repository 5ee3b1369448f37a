// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvex {

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the longest prefix of text that is, or could be the start of, a number of strtod's syntax.
std::size_t FloatItemLength(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // "inf", "infinity", "nan" and "nan(chars)", in any letter case.
    for (const std::string_view word : {std::string_view("infinity"), std::string_view("nan")}) {
        std::size_t matched = 0;
        while (matched < word.size() && i + matched < text.size() && Lower(text[i + matched]) == word[matched]) {
            ++matched;
        }
        if (matched == 0) {
            continue;
        }
        i += matched;
        if (word == "nan" && matched == 3 && i < text.size() && text[i] == '(') {
            ++i;
            while (i < text.size() &&
                   (IsDigit(text[i]) || (Lower(text[i]) >= 'a' && Lower(text[i]) <= 'z') || text[i] == '_')) {
                ++i;
            }
            if (i < text.size() && text[i] == ')') {
                ++i;
            }
        }
        return i;
    }
    bool hex = false;
    if (i + 1 < text.size() && text[i] == '0' && Lower(text[i + 1]) == 'x') {
        hex = true;
        i += 2;
    }
    auto isMantissaDigit = [hex](char c) { return hex ? IsHexDigit(c) : IsDigit(c); };
    bool digits = false;
    while (i < text.size() && isMantissaDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isMantissaDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    const char exponent = hex ? 'p' : 'e';
    if (digits && i < text.size() && Lower(text[i]) == exponent) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
    }
    return i;
}

// True for nothing at all or an exponent mark with an optional sign and no digits.
bool IsIncompleteExponent(std::string_view rest)
{
    if (rest.empty()) {
        return true;
    }
    const char mark = Lower(rest[0]);
    return (mark == 'e' || mark == 'p') &&
           (rest.size() == 1 || (rest.size() == 2 && (rest[1] == '+' || rest[1] == '-')));
}

} // namespace

bool EntryFieldReader::AtEnd()
{
    SkipSpace();
    return m_rest.empty();
}

bool EntryFieldReader::ReadWord(std::string& word)
{
    std::string_view seen;
    if (!ReadWord(seen)) {
        return false;
    }
    word.assign(seen);
    return true;
}

bool EntryFieldReader::ReadIntInGeneral(std::int32_t& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < m_rest.size() && (m_rest[i] == '+' || m_rest[i] == '-')) {
        negative = m_rest[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < m_rest.size() && IsDigit(m_rest[i])) {
        ++i;
    }
    if (i == digitsStart) {
        return false;
    }
    // Accumulate with saturation: an out-of-range number becomes the nearest 32-bit value.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t magnitude = 0;
    for (std::size_t d = digitsStart; d < i; ++d) {
        magnitude = magnitude * 10 + (m_rest[d] - '0');
        if (magnitude > kMax + 1) {
            magnitude = kMax + 1;
        }
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<std::int32_t>(signedValue > kMax ? kMax : (signedValue < kMin ? kMin : signedValue));
    m_rest.remove_prefix(i);
    return true;
}

bool EntryFieldReader::ReadFloatInGeneral(float& value)
{
    // scanf takes the longest prefix that could begin a number and fails unless all of it is one, but
    // for an exponent without digits ("1e" reads as 1, the "e" consumed).
    const std::size_t item = FloatItemLength(m_rest);
    std::size_t start = 0;
    bool negative = false;
    if (item > 0 && (m_rest[0] == '+' || m_rest[0] == '-')) {
        negative = m_rest[0] == '-';
        start = 1;
    }
    const char* first = m_rest.data() + start;
    const char* last = m_rest.data() + item;
    std::chars_format format = std::chars_format::general;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        format = std::chars_format::hex;
        first += 2;
    }
    if (first == last) {
        return false;
    }
    float parsed = 0;
    auto [ptr, ec] = std::from_chars(first, last, parsed, format);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: scanf gives infinity or the nearest tiny value.
        double wide = 0;
        const auto wideResult = std::from_chars(first, last, wide, format);
        if (wideResult.ec == std::errc::result_out_of_range) {
            // Beyond a double as well: a negative exponent means a tiny value, otherwise a huge one.
            wide = std::numeric_limits<double>::infinity();
            for (const char* p = first; p + 1 < last; ++p) {
                if ((*p == 'e' || *p == 'E' || *p == 'p' || *p == 'P') && p[1] == '-') {
                    wide = 0;
                }
            }
        }
        if (wide > static_cast<double>(std::numeric_limits<float>::max())) {
            wide = std::numeric_limits<double>::infinity();
        }
        parsed = static_cast<float>(wide);
        ptr = wideResult.ptr;
        ec = std::errc{};
    }
    if (ec != std::errc{} || !IsIncompleteExponent(std::string_view(ptr, static_cast<std::size_t>(last - ptr)))) {
        return false;
    }
    value = negative ? -parsed : parsed;
    m_rest.remove_prefix(item);
    return true;
}

char* WriteFixed2Large(char* out, float value, int width)
{
    // 64 characters hold any float in this form (at most 39 digits before the point).
    char buffer[kMaxFieldText];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2).ptr;
    const auto length = static_cast<std::size_t>(end - buffer);
    if (static_cast<int>(length) < width) {
        out = std::fill_n(out, static_cast<std::size_t>(width) - length, ' ');
    }
    return std::copy_n(buffer, length, out);
}

void AppendFixed2(std::string& out, float value, int width)
{
    char buffer[kMaxFieldText + 16];
    out.append(buffer, static_cast<std::size_t>(WriteFixed2(buffer, value, width) - buffer));
}

void AppendInt(std::string& out, std::int32_t value)
{
    char buffer[kMaxFieldText];
    out.append(buffer, static_cast<std::size_t>(WriteInt(buffer, value) - buffer));
}

} // namespace orvex
