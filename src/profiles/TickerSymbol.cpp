// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TickerSymbol.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace orvex {

// A block: the length (a std::size_t), then the characters. Its address lives unaligned in m_bytes.
char* TickerSymbol::HeapBlock() const noexcept
{
    char* block = nullptr;
    std::memcpy(&block, m_bytes, sizeof block);
    return block;
}

std::string_view TickerSymbol::HeapView() const noexcept
{
    const char* block = HeapBlock();
    std::size_t length = 0;
    std::memcpy(&length, block, sizeof length);
    return std::string_view(block + sizeof length, length);
}

TickerSymbol::TickerSymbol(TickerSymbol&& other) noexcept
{
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    std::memset(other.m_bytes, 0, sizeof other.m_bytes);
}

TickerSymbol& TickerSymbol::operator=(const TickerSymbol& other)
{
    if (this != &other) {
        Assign(other.View());
    }
    return *this;
}

TickerSymbol& TickerSymbol::operator=(TickerSymbol&& other) noexcept
{
    if (this != &other) {
        Release();
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        std::memset(other.m_bytes, 0, sizeof other.m_bytes);
    }
    return *this;
}

void TickerSymbol::AssignElsewhere(std::string_view text)
{
    if (text.size() <= kInline) {
        // The text may be this symbol's own (a part of it): it is copied before the block goes.
        char copy[kInline];
        std::memcpy(copy, text.data(), text.size());
        Release();
        std::memcpy(m_bytes, copy, text.size());
        m_bytes[kInline] = static_cast<char>(text.size());
        return;
    }
    char* block = new char[sizeof(std::size_t) + text.size()];
    const std::size_t length = text.size();
    std::memcpy(block, &length, sizeof length);
    std::memcpy(block + sizeof length, text.data(), length);
    Release();
    std::memcpy(m_bytes, &block, sizeof block);
    m_bytes[kInline] = static_cast<char>(kOnHeap);
}

std::uint64_t TickerSymbol::HeapDigest() const noexcept
{
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15;
    const std::string_view text = HeapView();
    std::uint64_t digest = text.size();
    std::uint64_t low = 0;
    for (std::size_t i = 0; i < text.size(); i += sizeof low) {
        low = 0;
        std::memcpy(&low, text.data() + i, std::min(sizeof low, text.size() - i));
        digest = (digest ^ low) * kOdd;
        digest ^= digest >> 29;
    }
    return digest;
}

void TickerSymbol::Release() noexcept
{
    if (OnHeap()) {
        delete[] HeapBlock();
    }
    std::memset(m_bytes, 0, sizeof m_bytes);
}

std::ostream& operator<<(std::ostream& out, const TickerSymbol& symbol)
{
    return out << symbol.View();
}

} // namespace orvex
