// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TickerSymbol.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvex {

// The latest quote of an entry, its fields exactly as the quote service gave them, and the last line
// the alert data export wrote for it. In memory only, never in profiles.dat.
struct QuoteTexts
{
    std::string bid;
    std::string ask;
    std::string last;
    std::string change;
    std::string high;
    std::string low;
    std::string volume;
    std::string tick;
    std::string lastExportLine;

    bool operator==(const QuoteTexts&) const = default;
};

// One ticker of a profile: the user's position, the alarm thresholds (a threshold of 0 or less is off;
// -1 is the value for off) and the latest quote texts. A value type: a copy copies every field.
//
// Most entries of a large store are never quoted, so the quote texts are held apart and made on the
// first write; an entry without them reads as one with every text empty. The symbol is held inline, so
// an entry that was never quoted is one block of 56 bytes.
struct TickerEntry
{
    // Longest symbol kept when an entry is built from text.
    static constexpr std::size_t kMaxSymbolLength = 31;

    TickerSymbol symbol;
    std::int32_t shares = 0;
    float costPerShare = 0;
    float bidLow = -1;
    float bidHigh = -1;
    std::int32_t volumeAlarm = -1;
    float spreadLow = -1;
    float spreadHigh = -1;
    float lastLow = -1;
    float lastHigh = -1;

    TickerEntry() = default;
    TickerEntry(const TickerEntry& other);
    TickerEntry& operator=(const TickerEntry& other);
    TickerEntry(TickerEntry&&) noexcept = default;
    TickerEntry& operator=(TickerEntry&&) noexcept = default;
    ~TickerEntry() = default;

    // The quote texts; all empty for an entry never quoted.
    const QuoteTexts& Quote() const;
    // The quote texts to change, made empty on the first call.
    QuoteTexts& MutableQuote();
    // Whether quote texts were ever written (or taken from another entry).
    bool HasQuote() const { return m_quote != nullptr; }
    // Takes the other entry's quote texts, or none when it has none.
    void CopyQuoteFrom(const TickerEntry& other);
    // The entry without its quote texts: the fields profiles.dat keeps.
    TickerEntry PersistentCopy() const;
    // A digest of those fields: entries that profiles.dat would hold alike have equal digests.
    std::uint64_t PersistentDigest() const noexcept;

    // An entry from an entry text of profiles.dat (or a bare symbol): fields are read in order until
    // the first that does not parse, the rest keep their defaults; the symbol is upper-cased.
    static TickerEntry FromText(std::string_view text);
    // The same, read into a default entry made by the caller (a list of millions makes each in place).
    static void FromText(std::string_view text, TickerEntry& entry);

    // The entry text of profiles.dat: symbol, shares, the seven thresholds, then the cost per share.
    std::string ToText() const;
    // The same, appended.
    void AppendText(std::string& out) const;
    // The entry text after the symbol (a space before each number) written at out, which has room for
    // kMaxNumbersText characters; the end of what was written.
    static constexpr std::size_t kMaxNumbersText = 10 * 65;
    char* WriteNumbers(char* out) const;

private:
    std::unique_ptr<QuoteTexts> m_quote;
};

static_assert(sizeof(TickerEntry) <= 56, "an entry of a large store stays compact");

// The symbol in upper case by the byte-wise rule of the C locale: only "a" to "z" change, so bytes of
// other characters (UTF-8 included) stay as they are. The one rule for stored and shown symbols.
std::string UpperSymbol(std::string_view symbol);
// The same, in place.
void UpperSymbolInPlace(std::string& symbol);

} // namespace orvex
