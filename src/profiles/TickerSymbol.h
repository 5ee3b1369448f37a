// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace orvex {

// The symbol of a ticker entry, read as a std::string_view. A store holds millions of entries and
// nearly every symbol is a few bytes long, so a symbol of up to kInline bytes is held in the object
// itself (12 bytes, no alignment of its own) and only a longer one in a block of its own; any length
// is kept whole.
class TickerSymbol
{
public:
    static constexpr std::size_t kInline = 11;

    TickerSymbol() noexcept = default;
    explicit TickerSymbol(std::string_view text) { Assign(text); }
    TickerSymbol(const TickerSymbol& other) { Assign(other.View()); }
    TickerSymbol(TickerSymbol&& other) noexcept;
    TickerSymbol& operator=(const TickerSymbol& other);
    TickerSymbol& operator=(TickerSymbol&& other) noexcept;
    TickerSymbol& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    ~TickerSymbol()
    {
        if (OnHeap()) {
            Release();
        }
    }

    std::string_view View() const noexcept
    {
        return OnHeap() ? HeapView() : std::string_view(m_bytes, static_cast<unsigned char>(m_bytes[kInline]));
    }
    operator std::string_view() const noexcept { return View(); }
    // A copy as a std::string.
    std::string String() const { return std::string(View()); }

    const char* data() const noexcept { return View().data(); }
    std::size_t size() const noexcept { return View().size(); }
    bool empty() const noexcept { return m_bytes[kInline] == 0; }

    // A digest of the text: equal texts, equal digests.
    std::uint64_t Digest() const noexcept
    {
        if (OnHeap()) {
            return HeapDigest();
        }
        // An inline symbol's bytes past its length are zero, so its twelve bytes and length are its text.
        std::uint64_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, m_bytes, sizeof low);
        std::memcpy(&high, m_bytes + sizeof low, sizeof high);
        return (low * 0x9E3779B97F4A7C15) ^ (high * 0xD6E8FEB86659FD93);
    }

    // Replaces the symbol by the text.
    void Assign(std::string_view text)
    {
        if (text.size() > kInline || OnHeap()) {
            AssignElsewhere(text);
            return;
        }
        // The text may be a part of this symbol's own: it is gathered before anything is overwritten, in
        // two words where the byte order allows (bytes gathered in memory and read back as words would
        // wait for each other, in a load of millions of entries).
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t low = 0;
            std::uint32_t high = static_cast<std::uint32_t>(text.size()) << 24;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                if (i < 8) {
                    low |= std::uint64_t{byte} << (8 * i);
                } else {
                    high |= std::uint32_t{byte} << (8 * (i - 8));
                }
            }
            std::memcpy(m_bytes, &low, sizeof low);
            std::memcpy(m_bytes + sizeof low, &high, sizeof high);
        } else {
            char bytes[kInline + 1] = {};
            for (std::size_t i = 0; i < text.size(); ++i) {
                bytes[i] = text[i];
            }
            bytes[kInline] = static_cast<char>(text.size());
            std::memcpy(m_bytes, bytes, sizeof bytes);
        }
    }
    // Upper-cases "a" to "z" in place (see UpperSymbol).
    void UpperInPlace() noexcept
    {
        const std::size_t length = size();
        char* c = Characters();
        for (std::size_t i = 0; i < length; ++i) {
            if (c[i] >= 'a' && c[i] <= 'z') {
                c[i] = static_cast<char>(c[i] - 'a' + 'A');
            }
        }
    }

    friend bool operator==(const TickerSymbol& a, std::string_view b) noexcept { return a.View() == b; }
    // Its own, so that two symbols compare without choosing between the argument orders above.
    friend bool operator==(const TickerSymbol& a, const TickerSymbol& b) noexcept { return a.View() == b.View(); }

private:
    // The last byte: the length of an inline symbol, or kOnHeap when the first bytes hold the address
    // of a block that starts with the length.
    static constexpr unsigned char kOnHeap = 0xFF;
    static_assert(kInline < kOnHeap);

    bool OnHeap() const noexcept { return static_cast<unsigned char>(m_bytes[kInline]) == kOnHeap; }
    char* HeapBlock() const noexcept;
    std::string_view HeapView() const noexcept;
    std::uint64_t HeapDigest() const noexcept;
    char* Characters() noexcept { return OnHeap() ? HeapBlock() + sizeof(std::size_t) : m_bytes; }
    void AssignElsewhere(std::string_view text);
    void Release() noexcept;

    char m_bytes[kInline + 1] = {};
};

// Writes the symbol's text.
std::ostream& operator<<(std::ostream& out, const TickerSymbol& symbol);

static_assert(sizeof(TickerSymbol) == 12 && alignof(TickerSymbol) == 1);

} // namespace orvex
