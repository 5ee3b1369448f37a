// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Symbols with their companies' names: reading and writing the list, matching what is typed, the
// cache, and the search of the real bundled quote service.

#include "../files/TestDirectory.h"

#include "quotes/SymbolNames.h"
#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvex {
// Entries as the failures show them.
void PrintTo(const SymbolName& entry, std::ostream* out)
{
    *out << entry.symbol << "=" << entry.name;
}
} // namespace orvex

using namespace orvex;

namespace {

using Names = std::vector<SymbolName>;

struct ReadCase
{
    const char* name;
    std::string text;
    Names names;
};

class ReadSymbolNamesTest : public testing::TestWithParam<ReadCase>
{};

TEST_P(ReadSymbolNamesTest, GivesEachSymbolOnceWithItsName)
{
    EXPECT_EQ(ReadSymbolNames(GetParam().text), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadSymbolNamesTest,
    testing::Values(ReadCase{"TabbedLines",
                             "MSFT\tMicrosoft Corp\nIBM\tInternational Business Machines Corp\n",
                             {{"MSFT", "Microsoft Corp"}, {"IBM", "International Business Machines Corp"}}},
                    ReadCase{
                        "CrLfAndNoLastLineEnd", "msft\tMicrosoft Corp\r\nKO", {{"MSFT", "Microsoft Corp"}, {"KO", ""}}},
                    // The first line of a symbol wins; a later one only gives it a name it lacked.
                    ReadCase{"RepeatsOnce", "KO\nKO\tCoca-Cola Co\nko\tPepsi\n", {{"KO", "Coca-Cola Co"}}},
                    // A provider's blanks, tabs and control characters in a name become single blanks.
                    ReadCase{"NameMadeOneLine", "T\t  AT&T \t\x01 Corp  \n", {{"T", "AT&T Corp"}}},
                    ReadCase{"NoSymbolsLeftOut",
                             "\tNobody\nBRK+A\tPlus\n \n" + std::string(40, 'X') + "\tLong\nF\tFord Motor Co\n",
                             {{"F", "Ford Motor Co"}}},
                    ReadCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

TEST(SymbolNamesText, IsReadBackAsItWasWritten)
{
    const Names names{{"MSFT", "Microsoft Corp"}, {"XON", ""}, {"NESN", "Nestl\xC3\xA9 SA"}};
    EXPECT_EQ(SymbolNamesText(names), "MSFT\tMicrosoft Corp\nXON\nNESN\tNestl\xC3\xA9 SA\n");
    EXPECT_EQ(ReadSymbolNames(SymbolNamesText(names)), names);
}

TEST(CompanyName, IsCutAtACharactersStart)
{
    // 119 ASCII bytes, then a character of two: cutting at 120 would split it.
    const std::string name = CompanyName(std::string(119, 'a') + "\xC3\xA9" + "tail");
    EXPECT_EQ(name, std::string(119, 'a'));
    EXPECT_EQ(CompanyName(std::string(200, 'b')).size(), kMaxCompanyNameBytes);
}

const Names kListed{
    {"MSFT", "Microsoft Corp"},
    {"MS", "Morgan Stanley"},
    {"SUNW", "Sun Microsystems Inc"},
    {"KO", "Coca-Cola Co"},
    {"MSI", ""},
    {"T", "AT&T Corp"},
    {"MU", "Micron Technology"},
    {"AMSC", "American Superconductor"},
};

struct MatchCase
{
    const char* name;
    const char* typed;
    std::vector<std::string> symbols;
};

class MatchSymbolNamesTest : public testing::TestWithParam<MatchCase>
{};

TEST_P(MatchSymbolNamesTest, FindsTheSymbolItsStartThenTheNamesWords)
{
    std::vector<std::string> symbols;
    for (const SymbolName& entry : MatchSymbolNames(kListed, GetParam().typed, 10)) {
        symbols.push_back(entry.symbol);
    }
    EXPECT_EQ(symbols, GetParam().symbols);
}

INSTANTIATE_TEST_SUITE_P(Typed, MatchSymbolNamesTest,
                         testing::Values(
                             // The symbol itself first, then those that begin so, each group by symbol; "Morgan
                             // Stanley" and AMSC do not begin with MS.
                             MatchCase{"SymbolThenItsStart", "ms", {"MS", "MSFT", "MSI"}},
                             MatchCase{"NameWordAnyCase", "MICRO", {"MSFT", "MU", "SUNW"}},
                             MatchCase{"SymbolsBeforeNames", "m", {"MS", "MSFT", "MSI", "MU", "SUNW"}},
                             MatchCase{"WordAfterAHyphen", "cola", {"KO"}},
                             MatchCase{"WordsAfterTheFirst", "stan", {"MS"}}, MatchCase{"NotInsideAWord", "soft", {}},
                             MatchCase{"PunctuationTyped", "at&t", {"T"}}, MatchCase{"BlanksAround", "  ko ", {"KO"}},
                             MatchCase{"NothingTyped", "", {}}, MatchCase{"NothingFound", "XYZQ", {}}),
                         [](const testing::TestParamInfo<MatchCase>& param) { return std::string(param.param.name); });

TEST(MatchSymbolNames, GivesAtMostTheLimitBestFirst)
{
    EXPECT_EQ(MatchSymbolNames(kListed, "m", 2), (Names{{"MS", "Morgan Stanley"}, {"MSFT", "Microsoft Corp"}}));
    EXPECT_TRUE(MatchSymbolNames(kListed, "m", 0).empty());
}

TEST(MergeSymbolNames, AddsNewSymbolsAndNamesTheUnnamedButRenamesNone)
{
    Names names{{"MSFT", "Microsoft Corp"}, {"MSI", ""}};
    EXPECT_TRUE(MergeSymbolNames(
        names, {{"MSI", "Motorola Solutions"}, {"MSFT", "MICROSOFT CORP"}, {"KO", ""}, {"KO", "Coca-Cola Co"}}));
    EXPECT_EQ(names, (Names{{"MSFT", "Microsoft Corp"}, {"MSI", "Motorola Solutions"}, {"KO", "Coca-Cola Co"}}));
    EXPECT_FALSE(MergeSymbolNames(names, {{"MSFT", "Other"}, {"KO", ""}}));
}

TEST(HasSymbol, AsAProfileWouldKeepIt)
{
    EXPECT_TRUE(HasSymbol(kListed, "msft"));
    EXPECT_FALSE(HasSymbol(kListed, "MSF"));
    EXPECT_FALSE(HasSymbol(kListed, ""));
}

TEST(CompletionLine, NamesTheCompanyBesideItsSymbol)
{
    const std::string line = CompletionLine({"MSFT", "Microsoft Corp"});
    EXPECT_EQ(line, "MSFT \xE2\x80\x94 Microsoft Corp");
    EXPECT_EQ(SymbolOfCompletionLine(line), "MSFT");
    EXPECT_EQ(CompletionLine({"XON", ""}), "XON");
    EXPECT_EQ(SymbolOfCompletionLine("XON"), "XON");
    EXPECT_EQ(UnknownSymbolText("XYZQ"), "XYZQ: no source knows this symbol");
}

struct HostCase
{
    const char* host;
    bool searches;
};

class HostSearchesNamesTest : public testing::TestWithParam<HostCase>
{};

TEST_P(HostSearchesNamesTest, OnlyTheServiceOnThisMachineIsAsked)
{
    ServiceEndpoints endpoints;
    endpoints.yahooHost = GetParam().host;
    EXPECT_EQ(HostSearchesNames(endpoints), GetParam().searches) << GetParam().host;
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostSearchesNamesTest,
                         testing::Values(HostCase{"127.0.0.1:8080", true}, HostCase{"http://127.0.0.1:8080", true},
                                         HostCase{"localhost:1", true}, HostCase{"[::1]:8080", true},
                                         HostCase{"quote.yahoo.com", false},
                                         // A name that only begins like this machine's is another host.
                                         HostCase{"127.0.0.1.example.com", false}, HostCase{"localhost.evil", false},
                                         HostCase{"[::1", false}, HostCase{"", false}));

TEST(SymbolNamesCache, IsWrittenWholeAndReadBack)
{
    TestDirectory dir;
    const std::string cache = dir / kSymbolNamesCacheName;
    EXPECT_TRUE(ReadSymbolNamesCache(cache).empty());
    const Names names{{"MSFT", "Microsoft Corp"}, {"KO", "Coca-Cola Co"}};
    ASSERT_TRUE(WriteSymbolNamesCache(cache, names).ok());
    EXPECT_EQ(ReadSymbolNamesCache(cache), names);
    // A directory in the cache's place is no cache, and is left as it is.
    const std::string blocked = dir / "blocked";
    std::filesystem::create_directory(blocked);
    EXPECT_TRUE(ReadSymbolNamesCache(blocked).empty());
    EXPECT_FALSE(WriteSymbolNamesCache(blocked, names).ok());
}

TEST(SearchSymbolNames, AsksTheRealServiceAndLeavesNoScratchFile)
{
    QuoteServiceProcess service;
    ASSERT_NE(service.start(), 0) << service.error();
    ServiceEndpoints endpoints;
    endpoints.yahooHost = service.hostAndPort();
    TestDirectory dir;
    const std::string scratch = dir / "search.part";

    const SymbolSearch found = SearchSymbolNames(endpoints, "micro", scratch);
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(found.names, (Names{{"MSFT", "Microsoft Corp"}, {"SUNW", "Sun Microsystems Inc"}}));
    // A blank and an ampersand reach the service as typed.
    EXPECT_EQ(SearchSymbolNames(endpoints, "at&t", scratch).names, (Names{{"T", "AT&T Corp"}}));
    EXPECT_TRUE(SearchSymbolNames(endpoints, "XYZQ", scratch).names.empty());
    EXPECT_FALSE(std::filesystem::exists(scratch));

    service.stop();
    const SymbolSearch unanswered = SearchSymbolNames(endpoints, "micro", scratch);
    EXPECT_NE(unanswered.error, "");
    EXPECT_TRUE(unanswered.names.empty());
}

} // namespace
