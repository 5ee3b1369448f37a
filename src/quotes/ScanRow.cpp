// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScanRow.h"

#include "CleanedText.h"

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

void ScanRow::SettlePending() const
{
    // Room to read 16 bytes from a cleaned text's start, as JoinReadable does.
    std::array<char, kCleanTextCapacity + 16> clean{};
    for (std::size_t i = 0; i < m_pendingCount; ++i) {
        const Pending& piece = m_pending[i];
        const auto cell = static_cast<std::uint32_t>(piece.what >> 32);
        if (cell >= static_cast<std::uint32_t>(cellsPerRow)) {
            continue; // between rows, or past the layout's cells
        }
        const auto field = static_cast<std::uint32_t>(cellToField[cell]);
        if (field >= RowFields::kCount) {
            continue;
        }
        const char* const text = piece.text;
        const std::size_t length = piece.what & kLongestKeptLater;
        switch (static_cast<TextForm>(piece.what >> 24 & 0xff)) {
        case TextForm::Plain:
            m_fields.JoinReadable(field, std::string_view(text, length));
            break;
        case TextForm::Commas:
            m_fields.JoinReadable(field, std::string_view(clean.data(), TextWithoutCommas(text, length, clean.data())));
            break;
        case TextForm::Tags:
            m_fields.JoinReadable(field, std::string_view(clean.data(), TextWithoutTags(text, length, clean.data())));
            break;
        }
    }
    m_pendingCount = 0;
}

std::span<const std::int32_t> RealtimeQuoteLayout()
{
    return kRealtimeCells;
}

std::span<const std::int32_t> FundamentalsLayout()
{
    return kFundamentalsCells;
}

} // namespace orvex
