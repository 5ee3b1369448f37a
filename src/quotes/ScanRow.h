#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One field of a scanned row: a text of at most 127 characters kept in place; longer texts are cut.
class FieldText
{
public:
    static constexpr std::size_t kCapacity = 127;

    std::string_view View() const { return {m_data.data(), m_size}; }
    bool Empty() const { return m_size == 0; }
    void Clear() { m_size = 0; }
    // Appends as much of the text as still fits.
    void Append(std::string_view text);

private:
    std::array<char, kCapacity> m_data{};
    std::size_t m_size = 0;
};

// The row sink of the quote page scanner: assembles the texts of one table row into numbered fields,
// as a layout (a cell-to-field table) says.
class ScanRow
{
public:
    static constexpr std::size_t kFieldSlots = 32;

    // A row whose usable form has cellToField.size() cells; the table is not copied and must outlive the row.
    ScanRow(std::span<const std::int32_t> cellToField, std::int32_t fieldCount);
    virtual ~ScanRow() = default;

    // A table start: both counters back to -1.
    void BeginTable();
    // A cell start; the first cell of a row empties every field.
    void BeginCell();
    // A text of the current cell, joined with one blank to what its field already holds.
    virtual void AddText(std::string_view text);
    // A row end inside a table: the row's number in the table when it had exactly cellsPerRow cells, else -1.
    std::int32_t EndRow();

    // The text of field i (0 to 31).
    std::string_view Field(std::size_t i) const { return fields[i].View(); }

    std::array<FieldText, kFieldSlots> fields;
    std::int32_t rowIndex = -1;
    std::int32_t cellIndex = -1;
    const std::int32_t cellsPerRow;
    const std::int32_t fieldCount;
    const std::span<const std::int32_t> cellToField;
};

// The realtime quote layout: 15 cells into 9 fields (symbol, bid, ask, last, change, high, low, volume, tick).
std::span<const std::int32_t> RealtimeQuoteLayout();
inline constexpr std::int32_t kRealtimeFieldCount = 9;

// The fundamentals layout: 9 cells, cell k into field k.
std::span<const std::int32_t> FundamentalsLayout();
inline constexpr std::int32_t kFundamentalsFieldCount = 9;
