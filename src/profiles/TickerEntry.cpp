// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TickerEntry.h"

#include "EntryFields.h"

#include <bit>

namespace orvex {

namespace {

const QuoteTexts kNoQuote;

} // namespace

TickerEntry::TickerEntry(const TickerEntry& other)
    : symbol(other.symbol), shares(other.shares), costPerShare(other.costPerShare), bidLow(other.bidLow),
      bidHigh(other.bidHigh), volumeAlarm(other.volumeAlarm), spreadLow(other.spreadLow), spreadHigh(other.spreadHigh),
      lastLow(other.lastLow), lastHigh(other.lastHigh),
      m_quote(other.m_quote ? std::make_unique<QuoteTexts>(*other.m_quote) : nullptr)
{}

TickerEntry& TickerEntry::operator=(const TickerEntry& other)
{
    if (this != &other) {
        TickerEntry copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const QuoteTexts& TickerEntry::Quote() const
{
    return m_quote ? *m_quote : kNoQuote;
}

QuoteTexts& TickerEntry::MutableQuote()
{
    if (!m_quote) {
        m_quote = std::make_unique<QuoteTexts>();
    }
    return *m_quote;
}

void TickerEntry::CopyQuoteFrom(const TickerEntry& other)
{
    if (other.m_quote) {
        MutableQuote() = *other.m_quote;
    } else {
        m_quote.reset();
    }
}

TickerEntry TickerEntry::PersistentCopy() const
{
    TickerEntry copy;
    copy.symbol = symbol;
    copy.shares = shares;
    copy.costPerShare = costPerShare;
    copy.bidLow = bidLow;
    copy.bidHigh = bidHigh;
    copy.volumeAlarm = volumeAlarm;
    copy.spreadLow = spreadLow;
    copy.spreadHigh = spreadHigh;
    copy.lastLow = lastLow;
    copy.lastHigh = lastHigh;
    return copy;
}

std::uint64_t TickerEntry::PersistentDigest() const noexcept
{
    const auto pair = [](auto a, auto b) {
        return std::uint64_t{std::bit_cast<std::uint32_t>(a)} | std::uint64_t{std::bit_cast<std::uint32_t>(b)} << 32;
    };
    // Independent products, so that a profile of many entries is digested at the speed of the multiplier.
    return symbol.Digest() ^ (pair(shares, costPerShare) * 0xD6E8FEB86659FD93) ^
           (pair(bidLow, bidHigh) * 0xA0761D6478BD642F) ^ (pair(volumeAlarm, spreadLow) * 0xE7037ED1A0B428DB) ^
           (pair(spreadHigh, lastLow) * 0x8EBC6AF09C88C6E3) ^
           (std::uint64_t{std::bit_cast<std::uint32_t>(lastHigh)} * 0x589965CC75374CC3);
}

TickerEntry TickerEntry::FromText(std::string_view text)
{
    TickerEntry entry;
    FromText(text, entry);
    return entry;
}

void TickerEntry::FromText(std::string_view text, TickerEntry& entry)
{
    EntryFieldReader reader(text);
    // The order of "%s %d %f %f %ld %f %f %f %f %f": reading stops at the first field that fails.
    std::string_view symbol;
    if (reader.ReadWord(symbol)) {
        (void)(reader.ReadInt(entry.shares) && reader.ReadFloat(entry.bidLow) && reader.ReadFloat(entry.bidHigh) &&
               reader.ReadInt(entry.volumeAlarm) && reader.ReadFloat(entry.spreadLow) &&
               reader.ReadFloat(entry.spreadHigh) && reader.ReadFloat(entry.lastLow) &&
               reader.ReadFloat(entry.lastHigh) && reader.ReadFloat(entry.costPerShare));
    }
    if (symbol.size() > kMaxSymbolLength) {
        // Cut before a UTF-8 character, never inside one (at most three continuation bytes), so that a
        // window can show the symbol and name it back.
        std::size_t length = kMaxSymbolLength;
        while (length > kMaxSymbolLength - 3 && (static_cast<unsigned char>(symbol[length]) & 0xC0) == 0x80) {
            --length;
        }
        symbol = symbol.substr(0, length);
    }
    entry.symbol = symbol;
    entry.symbol.UpperInPlace();
}

std::string UpperSymbol(std::string_view symbol)
{
    std::string upper(symbol);
    UpperSymbolInPlace(upper);
    return upper;
}

void UpperSymbolInPlace(std::string& symbol)
{
    for (char& c : symbol) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

std::string TickerEntry::ToText() const
{
    std::string text;
    AppendText(text);
    return text;
}

void TickerEntry::AppendText(std::string& text) const
{
    // The numbers are written into one buffer and appended at once: a large store writes millions.
    char buffer[kMaxNumbersText];
    text += symbol.View();
    text.append(buffer, static_cast<std::size_t>(WriteNumbers(buffer) - buffer));
}

char* TickerEntry::WriteNumbers(char* p) const
{
    static_assert(kMaxNumbersText >= 10 * (kMaxFieldText + 1));
    *p++ = ' ';
    p = WriteInt(p, shares);
    for (float threshold : {bidLow, bidHigh}) {
        *p++ = ' ';
        p = WriteFixed2(p, threshold, 4);
    }
    *p++ = ' ';
    p = WriteInt(p, volumeAlarm);
    for (float threshold : {spreadLow, spreadHigh, lastLow, lastHigh}) {
        *p++ = ' ';
        p = WriteFixed2(p, threshold, 4);
    }
    *p++ = ' ';
    return WriteFixed2(p, costPerShare, 6);
}

} // namespace orvex
