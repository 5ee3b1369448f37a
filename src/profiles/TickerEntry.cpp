// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TickerEntry.h"

#include "EntryFields.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

namespace orvex {

namespace {

const QuoteTexts kNoQuote;

// The numbers of an entry text in their order, "%d %f %f %ld %f %f %f %f %f" when read and "%d %4.2f
// %4.2f %d %4.2f %4.2f %4.2f %4.2f %6.2f" when written: an integer or a number with cents and its width.
struct NumberField
{
    std::int32_t TickerEntry::*integer;
    float TickerEntry::*cents;
    int width;
};
constexpr NumberField kNumberFields[] = {
    {&TickerEntry::shares, nullptr, 0},       {nullptr, &TickerEntry::bidLow, 4},
    {nullptr, &TickerEntry::bidHigh, 4},      {&TickerEntry::volumeAlarm, nullptr, 0},
    {nullptr, &TickerEntry::spreadLow, 4},    {nullptr, &TickerEntry::spreadHigh, 4},
    {nullptr, &TickerEntry::lastLow, 4},      {nullptr, &TickerEntry::lastHigh, 4},
    {nullptr, &TickerEntry::costPerShare, 6},
};

constexpr std::size_t kNumberCount = std::size(kNumberFields);

// The thresholds: the fields of the table after the shares, but for the cost per share.
constexpr std::size_t kFirstThreshold = 1;
constexpr std::size_t kThresholdCount = 7;

// Most thresholds of a store are off (-1), and an entry's usually are from the first on: the text of
// all seven off, as the table writes them, is compared and written at once rather than field by field.
struct OffRun
{
    char text[48] = {};
    std::size_t ends[kThresholdCount] = {}; // where the text of each threshold ends
    std::size_t length = 0;
};

constexpr OffRun MakeOffRun()
{
    OffRun run;
    std::size_t at = 0;
    for (std::size_t k = 0; k < kThresholdCount; ++k) {
        const NumberField& field = kNumberFields[kFirstThreshold + k];
        run.text[at++] = ' ';
        const std::string_view off = field.integer != nullptr ? "-1" : "-1.00";
        for (int pad = field.width - static_cast<int>(off.size()); pad > 0; --pad) {
            run.text[at++] = ' ';
        }
        for (const char c : off) {
            run.text[at++] = c;
        }
        run.ends[k] = at;
    }
    run.length = at;
    return run;
}

constexpr OffRun kOffRun = MakeOffRun();
static_assert(kOffRun.length + 8 <= sizeof kOffRun.text);

bool IsOff(float value)
{
    return value == -1.0f;
}

bool IsOff(std::int32_t value)
{
    return value == -1;
}

// How many bytes the text and the run of thresholds that are off have in common, eight at a time.
std::size_t OffRunMatch(std::string_view text)
{
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at < kOffRun.length && at + 8 <= text.size(); at += 8) {
            std::uint64_t seen = 0;
            std::uint64_t off = 0;
            std::memcpy(&seen, text.data() + at, sizeof seen);
            std::memcpy(&off, kOffRun.text + at, sizeof off);
            if (seen != off) {
                return std::min(at + static_cast<std::size_t>(std::countr_zero(seen ^ off) / 8), kOffRun.length);
            }
        }
    }
    for (; at < kOffRun.length && at < text.size() && text[at] == kOffRun.text[at]; ++at) {
    }
    return std::min(at, kOffRun.length);
}

// The number of thresholds, from the first, that the text begins with as off: each read as its own
// field would read it (a field ends at white space or the text's end).
std::size_t OffThresholdsAhead(std::string_view text)
{
    const std::size_t matched = OffRunMatch(text);
    std::size_t count = 0;
    while (count < kThresholdCount && kOffRun.ends[count] < matched) {
        ++count;
    }
    if (count < kThresholdCount && kOffRun.ends[count] == matched &&
        (matched == text.size() || EntryFieldReader::IsCSpace(text[matched]))) {
        ++count;
    }
    return count;
}

// Reads the numbers of the table in order into the entry until one does not parse; false then. The
// table's fields are constants of each step, so the steps are written out in line: a store's load reads
// millions of entries, and a loop over the table's pointers kept each field from being read inline.
template <std::size_t... I>
bool ReadNumbers(EntryFieldReader& reader, TickerEntry& entry, std::index_sequence<I...>)
{
    std::size_t next = 0; // the first field still to read
    const auto read = [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
        if (N < next) {
            return true;
        }
        bool parsed = false;
        if constexpr (kNumberFields[N].integer != nullptr) {
            parsed = reader.ReadInt(entry.*kNumberFields[N].integer);
        } else {
            parsed = reader.ReadFloat(entry.*kNumberFields[N].cents);
        }
        if constexpr (N + 1 == kFirstThreshold) {
            if (parsed) {
                const std::size_t off = OffThresholdsAhead(reader.Rest());
                if (off > 0) {
                    reader.Take(kOffRun.ends[off - 1]);
                    next = kFirstThreshold + off;
                    const auto setOff = [&]<std::size_t T>(std::integral_constant<std::size_t, T>) {
                        if (T >= kFirstThreshold && T < next) {
                            if constexpr (kNumberFields[T].integer != nullptr) {
                                entry.*kNumberFields[T].integer = -1;
                            } else {
                                entry.*kNumberFields[T].cents = -1;
                            }
                        }
                    };
                    (setOff(std::integral_constant<std::size_t, I>{}), ...);
                }
            }
        }
        return parsed;
    };
    return (read(std::integral_constant<std::size_t, I>{}) && ...);
}

// The same for writing: each number with a space before it, at p (which has room for kMaxNumbersText
// characters); the end of what was written.
template <std::size_t... I>
char* WriteNumbersAt(char* p, const TickerEntry& entry, std::index_sequence<I...>)
{
    // The thresholds off from the first on, counted without a branch each.
    std::size_t off = 0;
    bool stillOff = true;
    const auto countOff = [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
        if constexpr (N >= kFirstThreshold && N < kFirstThreshold + kThresholdCount) {
            if constexpr (kNumberFields[N].integer != nullptr) {
                stillOff = stillOff && IsOff(entry.*kNumberFields[N].integer);
            } else {
                stillOff = stillOff && IsOff(entry.*kNumberFields[N].cents);
            }
            off += stillOff ? 1 : 0;
        }
    };
    (countOff(std::integral_constant<std::size_t, I>{}), ...);
    const auto write = [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
        if constexpr (N == kFirstThreshold) {
            if (off > 0) {
                std::memcpy(p, kOffRun.text, sizeof kOffRun.text);
                p += kOffRun.ends[off - 1];
            }
        }
        if (N >= kFirstThreshold && N < kFirstThreshold + off) {
            return;
        }
        *p++ = ' ';
        if constexpr (kNumberFields[N].integer != nullptr) {
            p = WriteInt(p, entry.*kNumberFields[N].integer);
        } else {
            p = WriteFixed2(p, entry.*kNumberFields[N].cents, kNumberFields[N].width);
        }
    };
    (write(std::integral_constant<std::size_t, I>{}), ...);
    return p;
}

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
    // The symbol, then the numbers: reading stops at the first field that fails.
    std::string_view symbol;
    if (reader.ReadWord(symbol)) {
        ReadNumbers(reader, entry, std::make_index_sequence<kNumberCount>{});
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
    return WriteNumbersAt(p, *this, std::make_index_sequence<kNumberCount>{});
}

} // namespace orvex
