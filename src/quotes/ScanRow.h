// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace orvex {

// The 32 fields of a scanned row, each a text of at most 127 characters kept in place; longer texts
// are cut. The lengths stand together so that emptying every field is one small write.
class RowFields
{
public:
    static constexpr std::size_t kCount = 32;
    static constexpr std::size_t kCapacity = 127;

    std::string_view operator[](std::size_t i) const { return {m_text[i].data(), m_size[i]}; }
    bool Empty(std::size_t i) const { return m_size[i] == 0; }
    void ClearAll() { m_size.fill(0); }
    // Appends one blank (unless the field is empty) and then the text to field i, as much as still fits.
    void Join(std::size_t i, std::string_view text)
    {
        std::size_t size = m_size[i];
        char* field = m_text[i].data();
        if (size != 0 && size < kCapacity) {
            field[size++] = ' ';
        }
        const std::size_t n = text.size() < kCapacity - size ? text.size() : kCapacity - size;
        m_size[i] = static_cast<std::uint8_t>(size + n);
        // The size is stored first: the long copy is then the last call, and the short ones need no
        // registers saved around it.
        CopyShort(field + size, text.data(), n);
    }

    // Join for a text with at least 16 bytes readable from its start (the scanner's buffer and its
    // cleaned texts have them): a short text goes as one 16-byte move while the field has room for it.
    void JoinReadable(std::size_t i, std::string_view text)
    {
        std::size_t size = m_size[i];
        if (text.size() <= 16 && size + 1 + 16 <= kCapacity) {
            char* field = m_text[i].data();
            field[size] = ' '; // overwritten by the text when the field is empty
            size += size != 0 ? 1 : 0;
            std::memcpy(field + size, text.data(), 16);
            m_size[i] = static_cast<std::uint8_t>(size + text.size());
            return;
        }
        Join(i, text);
    }

private:
    // Quote texts are mostly a few characters: copy them with fixed-size moves, not a library call.
    static void CopyShort(char* to, const char* from, std::size_t n)
    {
        if (n >= 8) {
            if (n > 16) [[unlikely]] {
                CopyLong(to, from, n);
                return;
            }
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }

    [[gnu::noinline]] static void CopyLong(char* to, const char* from, std::size_t n);

    // One byte more than a field holds: a field's address is then one shift of its number.
    std::array<std::array<char, kCapacity + 1>, kCount> m_text{};
    std::array<std::uint8_t, kCount> m_size{};
};

// The row sink of the quote page scanner: assembles the texts of one table row into numbered fields,
// as a layout (a cell-to-field table) says.
class ScanRow
{
public:
    // A row whose usable form has cellToField.size() cells; the table is not copied and must outlive the row.
    ScanRow(std::span<const std::int32_t> cellToField, std::int32_t fieldCount);
    virtual ~ScanRow() = default;

    // A table start: both counters back to -1.
    void BeginTable()
    {
        rowIndex = -1;
        cellIndex = -1;
    }
    // A cell start; the first cell of a row empties every field.
    void BeginCell()
    {
        if (cellIndex == -1) {
            fields.ClearAll();
        }
        ++cellIndex;
    }
    // A text of the current cell, joined with one blank to what its field already holds.
    virtual void AddText(std::string_view text) { Keep(text); }
    // What AddText does unless a derived row watches the texts; the scanner calls it straight for a
    // plain ScanRow.
    void Keep(std::string_view text)
    {
        if (const std::uint32_t f = CurrentField(); f < RowFields::kCount) {
            fields.Join(f, text);
        }
    }
    // Keep for a text with at least 16 bytes readable from its start.
    void KeepReadable(std::string_view text)
    {
        if (const std::uint32_t f = CurrentField(); f < RowFields::kCount) {
            fields.JoinReadable(f, text);
        }
    }
    // A row end inside a table: the row's number in the table when it had exactly cellsPerRow cells, else -1.
    std::int32_t EndRow()
    {
        ++rowIndex;
        const bool complete = cellIndex == cellsPerRow - 1;
        cellIndex = -1;
        return complete ? rowIndex + 1 : -1;
    }

    // The text of field i (0 to 31).
    std::string_view Field(std::size_t i) const { return fields[i]; }

    RowFields fields;
    std::int32_t rowIndex = -1;
    std::int32_t cellIndex = -1;
    const std::int32_t cellsPerRow;
    const std::int32_t fieldCount;
    const std::span<const std::int32_t> cellToField;

private:
    // The field that receives the current cell's texts; RowFields::kCount or more when none does: between
    // rows (cellIndex -1 wraps to a large value), past the layout's cells, or a layout entry outside the fields.
    std::uint32_t CurrentField() const
    {
        const auto cell = static_cast<std::uint32_t>(cellIndex);
        return cell < static_cast<std::uint32_t>(cellsPerRow) ? static_cast<std::uint32_t>(cellToField[cell])
                                                              : RowFields::kCount;
    }
};

// The realtime quote layout: 15 cells into 9 fields (symbol, bid, ask, last, change, high, low, volume, tick).
std::span<const std::int32_t> RealtimeQuoteLayout();
inline constexpr std::int32_t kRealtimeFieldCount = 9;

// The fundamentals layout: 9 cells, cell k into field k.
std::span<const std::int32_t> FundamentalsLayout();
inline constexpr std::int32_t kFundamentalsFieldCount = 9;

} // namespace orvex
