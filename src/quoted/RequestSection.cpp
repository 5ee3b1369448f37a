// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RequestSection.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvex::quoted {

namespace {

// The longest body read with its request's headers, so that a short body sent slowly does not hold a
// serving thread either; a longer one is read by the serving thread, within its deadline.
constexpr std::size_t kBodyReadAheadMaxBytes = 64 * 1024;

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
        value.remove_suffix(1);
    }
    return value;
}

// The bytes of body to read after a whole header section before the request is served.
std::size_t BodyReadAhead(std::string_view section)
{
    std::size_t length = 0;
    bool hasLength = false;
    for (std::size_t at = section.find('\n'); at != std::string_view::npos && at + 1 < section.size();) {
        const std::size_t next = section.find('\n', at + 1);
        const std::string_view line = section.substr(at + 1, next - at - 1);
        at = next;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        // A client that waits to be told to go on, or a body whose end only the library finds, is served
        // at once; so is a length the library would not take.
        if (SameName(name, "Expect") || SameName(name, "Transfer-Encoding")) {
            return 0;
        }
        if (SameName(name, "Content-Length")) {
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (hasLength || error != std::errc() || end != value.data() + value.size()) {
                return 0;
            }
            hasLength = true;
        }
    }
    return hasLength && length <= kBodyReadAheadMaxBytes ? length : 0;
}

} // namespace

RequestSection::State RequestSection::Look(std::string_view read)
{
    if (m_wanted == 0) {
        // The section ends at the first line after the request line that is CR LF alone, as the library
        // reads it (a line ending in LF alone is skipped).
        const std::size_t from = m_scanned < 2 ? 0 : m_scanned - 2;
        const std::size_t end = read.find("\n\r\n", from);
        m_scanned = read.size();
        if (end == std::string_view::npos) {
            return read.size() > m_headerMaxBytes ? State::TooLong : State::Partial;
        }
        if (end + 3 > m_headerMaxBytes) {
            return State::TooLong;
        }
        m_wanted = end + 3 + BodyReadAhead(read.substr(0, end + 3));
    }
    return read.size() >= m_wanted ? State::Whole : State::Partial;
}

std::size_t RequestSection::Room(std::size_t readSize) const
{
    // Up to the bound and a byte (the byte past it says the section is too long), or up to the end of
    // the body read with it.
    const std::size_t upTo = m_wanted == 0 ? m_headerMaxBytes + 1 : m_wanted;
    return std::max<std::size_t>(upTo - std::min(upTo, readSize), 1);
}

std::string RequestSection::Refusal(std::string_view read) const
{
    const std::size_t firstLineEnd = read.find('\n');
    const bool inRequestLine = firstLineEnd == std::string_view::npos || firstLineEnd >= m_headerMaxBytes;
    const std::string body =
        inRequestLine ? "The request line is too long.\n" : "The request's headers are too long.\n";
    return std::string(inRequestLine ? "HTTP/1.1 414 URI Too Long\r\n"
                                     : "HTTP/1.1 431 Request Header Fields Too Large\r\n") +
           "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace orvex::quoted
