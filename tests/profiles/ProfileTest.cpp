// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Profiles: profile lines, the unique ticker list, and the splitting of ticker texts.

#include "profiles/Profile.h"
#include "profiles/QuoteSelection.h"

#include <gtest/gtest.h>

using namespace orvex;

namespace {

std::vector<std::string> SymbolsOf(const std::vector<TickerEntry>& entries)
{
    std::vector<std::string> symbols;
    for (const TickerEntry& e : entries) {
        symbols.push_back(e.symbol.String());
    }
    return symbols;
}

struct LineCase
{
    const char* line;
    const char* name;
    std::vector<std::string> symbols;
    const char* written; // ToLine() afterwards
};

class ProfileLine : public testing::TestWithParam<LineCase>
{};

TEST_P(ProfileLine, ReadsNameAndUniqueEntriesAndWritesThemBack)
{
    Profile profile;
    profile.FromLine(GetParam().line);
    EXPECT_EQ(profile.name, GetParam().name);
    EXPECT_EQ(SymbolsOf(profile.entries), GetParam().symbols);
    EXPECT_EQ(profile.ToLine(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProfileLine,
    testing::Values(LineCase{"Tech=", "Tech", {}, "Tech="},
                    LineCase{"=IBM", "", {"IBM"}, "=IBM 0 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00"},
                    LineCase{"tech=ibm+msft",
                             "tech",
                             {"IBM", "MSFT"},
                             "tech=IBM 0 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00+MSFT 0 -1.00 -1.00 -1 -1.00 "
                             "-1.00 -1.00 -1.00   0.00"},
                    // The first occurrence of a symbol wins, with its values.
                    LineCase{"T=IBM 5+MSFT+ibm 7",
                             "T",
                             {"IBM", "MSFT"},
                             "T=IBM 5 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00+MSFT 0 -1.00 -1.00 -1 -1.00 "
                             "-1.00 -1.00 -1.00   0.00"},
                    LineCase{"T=+IBM++ +", "T", {"IBM"}, "T=IBM 0 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00"},
                    LineCase{"a=b=c", "a", {"B=C"}, "a=B=C 0 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00"},
                    LineCase{"no equals sign", "", {}, "="}));

TEST(ProfileLineLength, ThousandsOfTickersStayOnOneLineAndReadBackWhole)
{
    Profile profile;
    profile.name = "Big";
    for (int i = 0; i < 3000; ++i) {
        TickerEntry entry;
        entry.symbol = "S" + std::to_string(i);
        entry.shares = i;
        profile.AddUnique(entry);
    }
    const std::string line = profile.ToLine();
    ASSERT_GT(line.size(), 25598u);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    Profile read;
    read.FromLine(line);
    ASSERT_EQ(read.entries.size(), 3000u);
    EXPECT_EQ(read.entries.back().symbol, "S2999");
    EXPECT_EQ(read.entries.back().shares, 2999);
}

Profile ProfileOf(std::initializer_list<const char*> symbols)
{
    Profile profile;
    for (const char* symbol : symbols) {
        profile.AddUnique(TickerEntry::FromText(symbol));
    }
    return profile;
}

TEST(ProfileEntries, RemoveGivesTheIndexAndLaterEntriesMoveUp)
{
    Profile profile = ProfileOf({"IBM", "MSFT", "INTC", "AAPL"});
    EXPECT_EQ(profile.Remove("MSFT"), 1);
    EXPECT_EQ(SymbolsOf(profile.entries), (std::vector<std::string>{"IBM", "INTC", "AAPL"}));
    EXPECT_EQ(profile.Remove("AAPL"), 2);
    EXPECT_EQ(profile.Remove("IBM"), 0);
    EXPECT_EQ(SymbolsOf(profile.entries), (std::vector<std::string>{"INTC"}));
}

TEST(ProfileEntries, FindAndRemoveCompareExactly)
{
    Profile profile = ProfileOf({"IBM", "IBMX"});
    EXPECT_EQ(profile.Find("ibm"), nullptr);
    EXPECT_EQ(profile.Remove("ibm"), -1);
    EXPECT_EQ(profile.Remove("IB"), -1);
    EXPECT_EQ(profile.entries.size(), 2u);
    ASSERT_NE(profile.Find("IBMX"), nullptr);
    EXPECT_EQ(profile.Find("IBMX")->symbol, "IBMX");
}

TEST(ProfileEntries, AddAllKeepsTheFirstOfEachSymbol)
{
    Profile profile = ProfileOf({"IBM 1"});
    profile.AddAll(SplitTickers("msft 2+ibm 3+MSFT 4+intc", '+'));
    EXPECT_EQ(SymbolsOf(profile.entries), (std::vector<std::string>{"IBM", "MSFT", "INTC"}));
    EXPECT_EQ(profile.Find("IBM")->shares, 1);
    EXPECT_EQ(profile.Find("MSFT")->shares, 2);
}

struct SplitCase
{
    const char* text;
    char separator;
    std::vector<std::string> symbols;
};

class SplitTickersCases : public testing::TestWithParam<SplitCase>
{};

TEST_P(SplitTickersCases, GivesOneEntryPerPieceHoldingASymbol)
{
    EXPECT_EQ(SymbolsOf(SplitTickers(GetParam().text, GetParam().separator)), GetParam().symbols);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitTickersCases,
                         testing::Values(SplitCase{"  ibm  msft ", ' ', {"IBM", "MSFT"}},
                                         SplitCase{"ibm  msft ibm", ' ', {"IBM", "MSFT", "IBM"}},
                                         SplitCase{"ibm,msft", ' ', {"IBM,MSFT"}},
                                         SplitCase{"ibm\tmsft intc", ' ', {"IBM", "INTC"}}, SplitCase{"", ' ', {}},
                                         SplitCase{"   ", ' ', {}},
                                         // A piece of white space only would become an entry without a symbol,
                                         // which profiles.dat reads back as another ticker.
                                         SplitCase{"ibm \t msft", ' ', {"IBM", "MSFT"}},
                                         SplitCase{"+IBM 5++MSFT+", '+', {"IBM", "MSFT"}}));

TEST(QuoteSelectionAssign, ReplacesEntriesKeepingDuplicatesAndOrder)
{
    QuoteSelection selection;
    selection.Assign(SplitTickers("OLD", ' '), "Basic");
    selection.Assign(SplitTickers("msft ibm msft", ' '), "Chart");
    EXPECT_EQ(SymbolsOf(selection.entries), (std::vector<std::string>{"MSFT", "IBM", "MSFT"}));
    EXPECT_EQ(selection.format, "Chart");
}

TEST(NameAndSymbolChecks, RefuseWhatProfilesDatCannotHold)
{
    EXPECT_TRUE(ProfileNameProblem("Tech stocks").empty());
    EXPECT_TRUE(ProfileNameProblem("").empty());
    EXPECT_FALSE(ProfileNameProblem("a=b").empty());
    EXPECT_FALSE(ProfileNameProblem("two\nlines").empty());
    EXPECT_TRUE(SymbolProblem("BRK.B").empty());
    EXPECT_FALSE(SymbolProblem("A+B").empty());
}

} // namespace
