#include "EntryFields.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void EntryFieldReader::SkipSpace()
{
    std::size_t i = 0;
    while (i < m_rest.size() && IsCSpace(m_rest[i])) {
        ++i;
    }
    m_rest.remove_prefix(i);
}

bool EntryFieldReader::AtEnd()
{
    SkipSpace();
    return m_rest.empty();
}

bool EntryFieldReader::ReadWord(std::string& word)
{
    SkipSpace();
    std::size_t i = 0;
    while (i < m_rest.size() && !IsCSpace(m_rest[i])) {
        ++i;
    }
    if (i == 0) {
        return false;
    }
    word.assign(m_rest.substr(0, i));
    m_rest.remove_prefix(i);
    return true;
}

bool EntryFieldReader::ReadInt(std::int32_t& value)
{
    SkipSpace();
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

bool EntryFieldReader::ReadFloat(float& value)
{
    SkipSpace();
    // from_chars takes no leading "+", scanf does.
    std::size_t start = 0;
    bool negative = false;
    if (!m_rest.empty() && (m_rest[0] == '+' || m_rest[0] == '-')) {
        negative = m_rest[0] == '-';
        start = 1;
    }
    const char* first = m_rest.data() + start;
    const char* last = m_rest.data() + m_rest.size();
    if (first != last && (*first == '+' || *first == '-')) {
        return false;
    }
    float parsed = 0;
    auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: scanf gives infinity or the nearest tiny value.
        double wide = 0;
        auto wideResult = std::from_chars(first, last, wide, std::chars_format::general);
        ptr = wideResult.ptr;
        if (wideResult.ec == std::errc::result_out_of_range) {
            // Beyond a double as well: a negative exponent means a tiny value, otherwise a huge one.
            wide = std::numeric_limits<double>::infinity();
            for (const char* p = first; p + 1 < ptr; ++p) {
                if ((*p == 'e' || *p == 'E') && p[1] == '-') {
                    wide = 0;
                }
            }
        }
        if (wide > static_cast<double>(std::numeric_limits<float>::max())) {
            wide = std::numeric_limits<double>::infinity();
        }
        parsed = static_cast<float>(wide);
        ec = std::errc{};
    }
    if (ec != std::errc{}) {
        return false;
    }
    value = negative ? -parsed : parsed;
    m_rest.remove_prefix(static_cast<std::size_t>(ptr - m_rest.data()));
    return true;
}

void AppendFixed2(std::string& out, float value, int width)
{
    char buffer[64];
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2);
    std::size_t length = ec == std::errc{} ? static_cast<std::size_t>(ptr - buffer) : 0;
    if (ec != std::errc{}) {
        // Only a value beyond 60 digits gets here, which a float cannot hold; keep the line parseable.
        buffer[0] = '0';
        length = 1;
    }
    if (static_cast<int>(length) < width) {
        out.append(static_cast<std::size_t>(width) - length, ' ');
    }
    out.append(buffer, length);
}

void AppendInt(std::string& out, std::int32_t value)
{
    char buffer[16];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc{} ? static_cast<std::size_t>(ptr - buffer) : 0);
}
