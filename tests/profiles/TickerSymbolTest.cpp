// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Symbols held in the entry itself up to a few bytes and in a block of their own beyond: every length
// is kept whole through copies, moves, lookups and profiles.dat.

#include "profiles/TickerSymbol.h"
#include "profiles/ProfileStore.h"

#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace orvex;

namespace {

// A text of the length, different in every byte position, so that a cut or a shifted copy shows.
std::string TextOfLength(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

class SymbolLengths : public testing::TestWithParam<std::size_t>
{};

TEST_P(SymbolLengths, CopiesMovesAndAssignmentsKeepTheWholeText)
{
    const std::string text = TextOfLength(GetParam());
    TickerSymbol symbol(text);
    EXPECT_EQ(symbol, text);
    EXPECT_EQ(symbol.size(), text.size());
    EXPECT_EQ(symbol.empty(), text.empty());

    TickerSymbol copy(symbol);
    symbol = "X";
    EXPECT_EQ(copy, text) << "a copy shares nothing with its source";
    EXPECT_EQ(copy.Digest(), TickerSymbol(text).Digest());

    TickerSymbol moved(std::move(copy));
    EXPECT_EQ(moved, text);
    TickerSymbol target("OLD-SYMBOL-LONGER-THAN-INLINE");
    target = std::move(moved);
    EXPECT_EQ(target, text);

    // A part of its own text, inline or in its block, assigned back to the symbol.
    if (!text.empty()) {
        target = target.View().substr(1);
        EXPECT_EQ(target, text.substr(1));
    }
    const TickerSymbol& same = target;
    target = same;
    EXPECT_EQ(target, text.empty() ? "" : text.substr(1));

    TickerSymbol upper(text + "\xC3\xA9.b");
    upper.UpperInPlace();
    std::string expected = text + "\xC3\xA9.B";
    for (char& c : expected) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    EXPECT_EQ(upper, expected);
}

INSTANTIATE_TEST_SUITE_P(InlineAndInABlock, SymbolLengths,
                         testing::Values(0, 1, TickerSymbol::kInline - 1, TickerSymbol::kInline,
                                         TickerSymbol::kInline + 1, TickerEntry::kMaxSymbolLength, 200));

// Symbols of every length up to the longest kept from text go through a save and a load unchanged, and a
// longer one set by a window is kept whole in memory.
TEST(LongSymbols, GoThroughProfilesFileAndProfileOperations)
{
    TestDirectory directory;
    const std::string path = directory / "profiles.dat";
    std::string line = "Long=";
    for (std::size_t length = 1; length <= TickerEntry::kMaxSymbolLength; ++length) {
        std::string symbol = TextOfLength(length);
        for (char& c : symbol) {
            c = static_cast<char>(c - 'a' + 'A');
        }
        line += (length > 1 ? "+" : "") + symbol + " 1 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   2.50";
    }
    const std::string file = "Long\r\nBasic\r\n" + line + "\r\n";
    WriteFileBytes(path, file);
    ProfileStore store(path);
    ASSERT_EQ(store.Load().status, LoadResult::Status::Loaded);
    std::filesystem::remove(path);
    ASSERT_EQ(store.Save(), 1);
    EXPECT_EQ(ReadFileBytes(path), file);

    const std::string longest(300, 'Q');
    Profile profile = *store.Lock().Find("Long");
    TickerEntry entry;
    entry.symbol = longest;
    profile.AddAll(std::vector<TickerEntry>{entry, entry});
    ASSERT_NE(profile.Find(longest), nullptr);
    EXPECT_EQ(profile.Find(longest)->symbol.size(), longest.size());
    EXPECT_EQ(profile.entries.size(), TickerEntry::kMaxSymbolLength + 1) << "the second copy is a duplicate";
    EXPECT_EQ(profile.ToLine().substr(line.size() + 1, longest.size()), longest);
    EXPECT_EQ(profile.Remove(longest), static_cast<int>(TickerEntry::kMaxSymbolLength));
}

} // namespace
