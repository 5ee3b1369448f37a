// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex::quoted {

// Where the next request in a connection's bytes ends, as the bytes come: once its header section is
// whole (and within the bound), with the body after it when that is short, so that the request can be
// served without waiting for the client any more.
class RequestSection
{
public:
    enum class State
    {
        Partial, // more bytes to come
        Whole,   // Wanted() bytes make the request
        TooLong, // the header section passes the bound
    };

    explicit RequestSection(std::size_t headerMaxBytes) : m_headerMaxBytes(headerMaxBytes) {}

    // The request's state in the bytes read so far: the bytes of the last call, perhaps with more after
    // them. Only the new bytes are looked at, so a section sent a byte at a time is scanned once.
    State Look(std::string_view read);

    // Once the header section is whole: its bytes and those of the body read with it; 0 before.
    std::size_t Wanted() const { return m_wanted; }

    // The most bytes worth reading now, after the size read so far (at least 1).
    std::size_t Room(std::size_t readSize) const;

    // The answer to a request found too long (414 for its request line alone, else 431).
    std::string Refusal(std::string_view read) const;

private:
    std::size_t m_headerMaxBytes;
    std::size_t m_scanned = 0;
    std::size_t m_wanted = 0;
};

} // namespace orvex::quoted
