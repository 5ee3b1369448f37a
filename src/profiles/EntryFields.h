// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orvex {

// Locale-free reading and writing of the fields of an entry text, with the semantics of the C
// library's "%s", "%d", "%ld", "%f" conversions (scanf) and "%W.2f" (printf) in the "C" locale; the
// windows set the process locale, which must never change the decimal point of profiles.dat.
class EntryFieldReader
{
public:
    explicit EntryFieldReader(std::string_view text) : m_rest(text) {}

    // Skips white space and takes the following run of non-blank characters; false when there is none.
    bool ReadWord(std::string& word);
    // The same, the word seen in the text.
    bool ReadWord(std::string_view& word)
    {
        SkipSpace();
        std::size_t i = 0;
        while (i < m_rest.size() && !IsCSpace(m_rest[i])) {
            ++i;
        }
        if (i == 0) {
            return false;
        }
        word = m_rest.substr(0, i);
        m_rest.remove_prefix(i);
        return true;
    }
    // Skips white space and reads a decimal integer, clamped to the 32-bit range; false when none is there.
    bool ReadInt(std::int32_t& value)
    {
        SkipSpace();
        return QuickInt(value) || ReadIntInGeneral(value);
    }
    // Skips white space and reads a decimal floating-point number (also inf and nan); false when none is there.
    bool ReadFloat(float& value)
    {
        SkipSpace();
        return QuickDecimal(value) || ReadFloatInGeneral(value);
    }

    // True when nothing but white space is left.
    bool AtEnd();

    // White space as scanf's "%s" and the numbers' conversions take it, in the "C" locale.
    static constexpr bool IsCSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    // What is left to read, to look ahead; and the first count bytes of it taken as read.
    std::string_view Rest() const { return m_rest; }
    void Take(std::size_t count) { m_rest.remove_prefix(count); }

private:
    // A store's load reads millions of fields, nearly all plain ("-1.00", "118.25", "40"): those are
    // read here, inline, and anything else by the general readers, which give the same for these.
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace()
    {
        std::size_t i = 0;
        while (i < m_rest.size() && IsCSpace(m_rest[i])) {
            ++i;
        }
        m_rest.remove_prefix(i);
    }

    // An optional "-" and one to nine digits that end the field: no sum to clamp.
    bool QuickInt(std::int32_t& value)
    {
        const bool negative = !m_rest.empty() && m_rest[0] == '-';
        const std::size_t first = negative ? 1 : 0;
        std::size_t i = first;
        std::int32_t magnitude = 0;
        for (; i < m_rest.size() && i - first < 9 && IsDigit(m_rest[i]); ++i) {
            magnitude = magnitude * 10 + (m_rest[i] - '0');
        }
        if (i == first || (i < m_rest.size() && !IsCSpace(m_rest[i]))) {
            return false;
        }
        value = negative ? -magnitude : magnitude;
        m_rest.remove_prefix(i);
        return true;
    }

    // An optional sign, digits with at most one point among them, at most seven digits in all, ending
    // the field. Such a number is m / 10^k with m below 2^24 and k at most 7, and m times the double
    // nearest 10^-k, rounded to a float, is m / 10^k correctly rounded as strtof rounds it: that product
    // is within 2^-52 of the quotient (relatively), while a quotient that is not a float midpoint lies at
    // least 2^-42 from every one, and none is one (a midpoint needs 25 significant bits, m has 24).
    bool QuickDecimal(float& value)
    {
        static constexpr double kInversePowersOfTen[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
        // "-1.00", the text of a threshold that is off, which most thresholds of a store are.
        if (m_rest.size() >= 5 && std::memcmp(m_rest.data(), "-1.0", 4) == 0 && m_rest[4] == '0' &&
            (m_rest.size() == 5 || IsCSpace(m_rest[5]))) {
            value = -1.0f;
            m_rest.remove_prefix(5);
            return true;
        }
        std::size_t i = 0;
        const bool negative = !m_rest.empty() && m_rest[0] == '-';
        if (!m_rest.empty() && (m_rest[0] == '-' || m_rest[0] == '+')) {
            ++i;
        }
        std::uint32_t mantissa = 0;
        int digits = 0;
        int decimals = 0;
        bool point = false;
        for (; i < m_rest.size(); ++i) {
            const char c = m_rest[i];
            if (IsDigit(c)) {
                if (++digits > 7) {
                    return false;
                }
                mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
                decimals += point ? 1 : 0;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        // The field must end here: an exponent, a hexadecimal mark or any other letter is the general way's.
        if (digits == 0 || (i < m_rest.size() && !IsCSpace(m_rest[i]))) {
            return false;
        }
        const auto magnitude = static_cast<float>(static_cast<double>(mantissa) * kInversePowersOfTen[decimals]);
        value = negative ? -magnitude : magnitude;
        m_rest.remove_prefix(i);
        return true;
    }

    bool ReadIntInGeneral(std::int32_t& value);
    bool ReadFloatInGeneral(float& value);

    std::string_view m_rest;
};

// Appends the value as printf's "%<width>.2f" would write it in the "C" locale.
void AppendFixed2(std::string& out, float value, int width);

// Appends the value as printf's "%d" would write it.
void AppendInt(std::string& out, std::int32_t value);

// The same two written at out, which has room for kMaxFieldText characters (and the width); the end
// of what was written.
inline constexpr std::size_t kMaxFieldText = 64;
inline char* WriteFixed2(char* out, float value, int width);
inline char* WriteInt(char* out, std::int32_t value);

// WriteFixed2 for what it does not write inline: a value of 10^13 or more, an infinity or NaN.
char* WriteFixed2Large(char* out, float value, int width);

// The spaces before a number narrower than its width, at out (which has room for eight at least).
inline char* WritePadding(char* out, int count)
{
    // The widths of profiles.dat pad by a space or two: eight at once rather than a call to memset.
    if (count > 0 && count <= 8) {
        std::memcpy(out, "        ", 8);
        return out + count;
    }
    for (; count > 0; --count) {
        *out++ = ' ';
    }
    return out;
}

// The digits "00" to "99" in pairs, to write a number two digits a step.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

// A store's save writes millions of these: they are inline, and the common values take the shortest way.
inline char* WriteFixed2(char* out, float value, int width)
{
    if (value == -1.0f) {
        // The value of every threshold that is off, which most thresholds of a store are.
        out = WritePadding(out, width - 5);
        return std::copy_n("-1.00", 5, out);
    }
    // A float times 100 is exact in a double (24 bits and 7 more), so rounding that to a whole number,
    // ties to even, rounds the float's exact value to cents as printf does. Below 2^52, adding 2^52 and
    // taking it away again is that rounding (in the rounding mode of nearbyint), without a call.
    const double cents = std::fabs(static_cast<double>(value)) * 100.0;
    if (cents < 1e15) {
        constexpr double kTwoTo52 = 4503599627370496.0;
        auto whole = static_cast<std::uint64_t>((cents + kTwoTo52) - kTwoTo52);
        const auto decimals = static_cast<unsigned>(whole % 100);
        whole /= 100;
        static constexpr std::uint64_t kPowersOfTen[] = {1,           10,           100,          1000,      10000,
                                                         100000,      1000000,      10000000,     100000000, 1000000000,
                                                         10000000000, 100000000000, 1000000000000};
        int digits = 1;
        while (digits < 13 && whole >= kPowersOfTen[digits]) {
            ++digits;
        }
        const bool negative = std::signbit(value);
        out = WritePadding(out, width - (negative ? 1 : 0) - digits - 3);
        if (negative) {
            *out++ = '-';
        }
        char* p = out + digits;
        for (; whole >= 10; whole /= 100) {
            p -= 2;
            std::memcpy(p, kDigitPairs + 2 * (whole % 100), 2);
        }
        if (p != out) {
            *--p = static_cast<char>('0' + whole);
        }
        out += digits;
        *out++ = '.';
        std::memcpy(out, kDigitPairs + 2 * decimals, 2);
        return out + 2;
    }
    return WriteFixed2Large(out, value, width);
}

inline char* WriteInt(char* out, std::int32_t value)
{
    return std::to_chars(out, out + kMaxFieldText, value).ptr;
}

} // namespace orvex
