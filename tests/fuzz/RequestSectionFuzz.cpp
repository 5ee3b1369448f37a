// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes of a connection as the service's gate reads them: the first input byte sets the size of
// the pieces they come in, the rest are the bytes. However they are cut, the request is found at the
// same place (or refused) as when they come at once; a whole request ends its header section within
// the bound, and a refused one passes it.

#include "FuzzSupport.h"

#include "RequestSection.h"

using orvex::quoted::RequestSection;

namespace {

constexpr std::size_t kBound = 256;

struct Found
{
    RequestSection::State state;
    std::size_t wanted;
};

// The state once the bytes are read as the gate reads them: never more than it has room for.
Found Read(std::string_view bytes, std::size_t piece)
{
    RequestSection section(kBound);
    std::string read;
    RequestSection::State state = RequestSection::State::Partial;
    while (state == RequestSection::State::Partial && read.size() < bytes.size()) {
        const std::size_t room = section.Room(read.size());
        FuzzCheck(room >= 1, "there is always room for a byte more");
        read.append(bytes.substr(read.size(), std::min(piece, room)));
        state = section.Look(read);
    }
    return {state, section.Wanted()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = data[0] % 17 + 1;
    const std::string_view bytes = FuzzText(data + 1, size - 1);
    const Found atOnce = Read(bytes, bytes.size() + 1);
    const Found inPieces = Read(bytes, piece);
    FuzzCheck(atOnce.state == inPieces.state && atOnce.wanted == inPieces.wanted,
              "the request is found at the same place however the bytes are cut");

    const std::size_t sectionEnd = bytes.find("\n\r\n");
    if (inPieces.state == RequestSection::State::Whole) {
        FuzzCheck(sectionEnd != std::string_view::npos && sectionEnd + 3 <= kBound,
                  "a whole section is within the bound");
        FuzzCheck(inPieces.wanted >= sectionEnd + 3 && inPieces.wanted <= bytes.size(),
                  "a whole request is its section and the body read with it");
    }
    if (inPieces.state == RequestSection::State::TooLong) {
        FuzzCheck(sectionEnd == std::string_view::npos || sectionEnd + 3 > kBound,
                  "a refused section passes the bound");
        FuzzCheck(RequestSection(kBound).Refusal(bytes).starts_with("HTTP/1.1 4"), "a refusal is an answer");
    }
    return 0;
}
