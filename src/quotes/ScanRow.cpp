// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScanRow.h"

#include <cstring>

namespace orvex {

namespace {

constexpr std::array<std::int32_t, 15> kRealtimeCells{0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 8};
constexpr std::array<std::int32_t, 9> kFundamentalsCells{0, 1, 2, 3, 4, 5, 6, 7, 8};

} // namespace

void RowFields::CopyLong(char* to, const char* from, std::size_t n)
{
    std::memcpy(to, from, n);
}

ScanRow::ScanRow(std::span<const std::int32_t> cellToFieldTable, std::int32_t fields_)
    : cellsPerRow(static_cast<std::int32_t>(cellToFieldTable.size())), fieldCount(fields_),
      cellToField(cellToFieldTable)
{}

std::span<const std::int32_t> RealtimeQuoteLayout()
{
    return kRealtimeCells;
}

std::span<const std::int32_t> FundamentalsLayout()
{
    return kFundamentalsCells;
}

} // namespace orvex
