// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CleanedText.h"

#include <cstring>

namespace orvex {

std::size_t TextWithoutTags(const char* text, std::size_t length, char* out)
{
    // Its only tags are "<SUP>", "<SUB>" (5 characters) and "</SUP>", "</SUB>" (6). The cleaned text
    // is never longer than the text.
    const char* const end = text + length;
    char* const start = out;
    char* const outEnd = out + (length < kCleanTextCapacity ? length : kCleanTextCapacity);
    for (const char* q = text; q < end && out != outEnd;) {
        if (*q == '<') {
            q += q[1] == '/' ? 6 : 5;
        } else {
            *out++ = *q++;
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t TextWithoutCommas(const char* text, std::size_t length, char* out)
{
    const char* const end = text + length;
    char* const start = out;
    char* const outEnd = out + kCleanTextCapacity;
    const char* q = text;
    while (*q != ',' && out != outEnd) {
        *out++ = *q++;
    }
    for (; q != end && static_cast<std::size_t>(outEnd - out) >= 3; q += 4, out += 3) {
        std::memcpy(out, q + 1, 3);
    }
    for (; q < end && out != outEnd; ++q) {
        // The group that no longer fits whole, cut (its comma is skipped).
        *out = *q;
        out += *q != ',' ? 1 : 0;
    }
    return static_cast<std::size_t>(out - start);
}

} // namespace orvex
