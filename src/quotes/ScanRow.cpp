#include "ScanRow.h"

#include <algorithm>

namespace {

constexpr std::array<std::int32_t, 15> kRealtimeCells{0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 8};
constexpr std::array<std::int32_t, 9> kFundamentalsCells{0, 1, 2, 3, 4, 5, 6, 7, 8};

} // namespace

void FieldText::Append(std::string_view text)
{
    const std::size_t n = std::min(text.size(), kCapacity - m_size);
    std::copy_n(text.data(), n, m_data.data() + m_size);
    m_size += n;
}

ScanRow::ScanRow(std::span<const std::int32_t> cellToFieldTable, std::int32_t fields_)
    : cellsPerRow(static_cast<std::int32_t>(cellToFieldTable.size())), fieldCount(fields_),
      cellToField(cellToFieldTable)
{}

void ScanRow::BeginTable()
{
    rowIndex = -1;
    cellIndex = -1;
}

void ScanRow::BeginCell()
{
    if (cellIndex == -1) {
        for (FieldText& field : fields) {
            field.Clear();
        }
    }
    ++cellIndex;
}

void ScanRow::AddText(std::string_view text)
{
    if (cellIndex < 0 || cellIndex >= cellsPerRow) {
        return;
    }
    const std::int32_t f = cellToField[static_cast<std::size_t>(cellIndex)];
    if (f < 0 || static_cast<std::size_t>(f) >= kFieldSlots) {
        return; // a layout entry outside the fields drops the cell's texts
    }
    FieldText& field = fields[static_cast<std::size_t>(f)];
    if (!field.Empty()) {
        field.Append(" ");
    }
    field.Append(text);
}

std::int32_t ScanRow::EndRow()
{
    ++rowIndex;
    const bool complete = cellIndex == cellsPerRow - 1;
    cellIndex = -1;
    return complete ? rowIndex + 1 : -1;
}

std::span<const std::int32_t> RealtimeQuoteLayout()
{
    return kRealtimeCells;
}

std::span<const std::int32_t> FundamentalsLayout()
{
    return kFundamentalsCells;
}
