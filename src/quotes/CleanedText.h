// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace orvex {

// Longest fraction or number text after its tags or commas were removed; longer ones are cut.
inline constexpr std::size_t kCleanTextCapacity = 63;

// A matched tagged fraction without its "<SUP>", "</SUP>", "<SUB>" and "</SUB>" tags, written to `out`
// (kCleanTextCapacity bytes): its length.
std::size_t TextWithoutTags(const char* text, std::size_t length, char* out);

// A matched number with thousands separators (digits, then groups of "," and three digits) without its
// commas, written to `out` (kCleanTextCapacity bytes): its length.
std::size_t TextWithoutCommas(const char* text, std::size_t length, char* out);

} // namespace orvex
