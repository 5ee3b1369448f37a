// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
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
    bool ReadWord(std::string_view& word);
    // Skips white space and reads a decimal integer, clamped to the 32-bit range; false when none is there.
    bool ReadInt(std::int32_t& value);
    // Skips white space and reads a decimal floating-point number (also inf and nan); false when none is there.
    bool ReadFloat(float& value);

    // True when nothing but white space is left.
    bool AtEnd();

private:
    void SkipSpace();

    std::string_view m_rest;
};

// Appends the value as printf's "%<width>.2f" would write it in the "C" locale.
void AppendFixed2(std::string& out, float value, int width);

// Appends the value as printf's "%d" would write it.
void AppendInt(std::string& out, std::int32_t value);

// The same two written at out, which has room for kMaxFieldText characters (and the width); the end
// of what was written.
inline constexpr std::size_t kMaxFieldText = 64;
char* WriteFixed2(char* out, float value, int width);
char* WriteInt(char* out, std::int32_t value);

} // namespace orvex
