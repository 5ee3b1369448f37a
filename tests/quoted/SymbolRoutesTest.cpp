// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The service's symbol search: the simulated source's own names, and the live providers' searches
// through the real service and a stand-in of the providers.

#include "AnswerStandIn.h"
#include "NameSearch.h"
#include "ServiceTesting.h"

#include "quotes/SymbolNames.h"
#include "support/SharedQuoteService.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvex {
// Entries as the failures show them.
void PrintTo(const SymbolName& entry, std::ostream* out)
{
    *out << entry.symbol << "=" << entry.name;
}
} // namespace orvex

using orvex::ReadSymbolNames;
using orvex::SymbolName;

namespace {

using Names = std::vector<SymbolName>;

class SimulatedSymbolsTest : public SharedQuoteService<SimulatedSymbolsTest>
{
public:
    static std::vector<std::string> ServiceArguments() { return {"--seed", "3"}; }

protected:
    // The answer's entries; the status must be 200.
    static Names Found(const std::string& target)
    {
        httplib::Client client = ServiceClient(service->port());
        const httplib::Result res = client.Get(target);
        EXPECT_TRUE(res && res->status == 200) << target;
        return res ? ReadSymbolNames(res->body) : Names{};
    }
};

struct SearchCase
{
    std::string target;
    Names found;
};

TEST_F(SimulatedSymbolsTest, FindsSymbolsByTheirStartAndByTheirCompaniesWords)
{
    const SearchCase cases[] = {
        // A word of the name, in any case; "Sun Microsystems" has it at its second word.
        {"/symbols?q=micro", {{"MSFT", "Microsoft Corp"}, {"SUNW", "Sun Microsystems Inc"}}},
        {"/symbols?q=MiCrOsOfT", {{"MSFT", "Microsoft Corp"}}},
        // After a hyphen a word begins too; within a word nothing is found.
        {"/symbols?q=cola", {{"KO", "Coca-Cola Co"}}},
        {"/symbols?q=soft", {}},
        // Percent-encoded as the program sends it.
        {"/symbols?q=AT%26T", {{"T", "AT&T Corp"}}},
        {"/symbols?q=XYZQ", {}},
        {"/symbols", {}},
        {"/symbols?q=", {}},
        // Longer than anything typed: not searched.
        {"/symbols?q=" + std::string(65, 'M'), {}},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(Found(c.target), c.found) << c.target;
    }
}

TEST_F(SimulatedSymbolsTest, TheSymbolItselfComesFirstAndEveryOneHasAName)
{
    const Names found = Found("/symbols?q=ms");
    ASSERT_GE(found.size(), 2u);
    EXPECT_LE(found.size(), orvex::quoted::kNameSearchLimit);
    // The made-up symbols have made-up companies; the well-known ones keep theirs.
    EXPECT_NE(std::find(found.begin(), found.end(), SymbolName{"MSFT", "Microsoft Corp"}), found.end());
    for (const SymbolName& entry : found) {
        EXPECT_TRUE(entry.symbol.starts_with("MS")) << entry.symbol;
        EXPECT_FALSE(entry.name.empty()) << entry.symbol;
    }
    EXPECT_EQ(Found("/symbols?q=ibm").front(), (SymbolName{"IBM", "International Business Machines Corp"}));
}

struct LiveCase
{
    const char* name;
    const char* path;
    const char* fixture;
    Names found;
};

class LiveSymbolsTest : public testing::TestWithParam<LiveCase>
{
protected:
    void SetUp() override
    {
        setenv("ORVEX_FINNHUB_KEY", "k3y", 1);
        setenv("ORVEX_TWELVEDATA_KEY", "k3y", 1);
        service = std::make_unique<QuoteServiceProcess>(
            std::vector<std::string>{"--source", GetParam().name, "--provider-url", standIn.base() + GetParam().path});
        ASSERT_NE(service->start(), 0) << service->error();
    }
    void TearDown() override
    {
        unsetenv("ORVEX_FINNHUB_KEY");
        unsetenv("ORVEX_TWELVEDATA_KEY");
    }

    httplib::Result Get(const std::string& target)
    {
        httplib::Client client = ServiceClient(service->port());
        return client.Get(target);
    }

    AnswerStandIn standIn;
    std::unique_ptr<QuoteServiceProcess> service;
};

INSTANTIATE_TEST_SUITE_P(
    Providers, LiveSymbolsTest,
    testing::Values(
        LiveCase{"finnhub",
                 "",
                 "finnhub-search.json",
                 {{"MSFT", "MICROSOFT CORP"}, {"MU", "MICRON TECHNOLOGY INC"}, {"MCHP", "MICROCHIP TECHNOLOGY INC"}}},
        LiveCase{"twelvedata",
                 "/td",
                 "twelvedata-symbol-search.json",
                 {{"MSFT", "Microsoft Corp"}, {"MU", "Micron Technology Inc"}, {"MCHP", "Microchip Technology Inc"}}},
        // The long name where there is one, else the short one.
        LiveCase{"yahoo",
                 "",
                 "yahoo-search.json",
                 {{"MSFT", "Microsoft Corporation"},
                  {"MU", "Micron Technology, Inc."},
                  {"MCHP", "Microchip Technology Incorporated"}}}),
    [](const testing::TestParamInfo<LiveCase>& param) { return std::string(param.param.name); });

TEST_P(LiveSymbolsTest, TheProvidersSearchIsServedAndKept)
{
    standIn.set("search:micro", FixtureAnswer(GetParam().fixture));
    for (int ask = 0; ask < 2; ++ask) {
        const httplib::Result res = Get("/symbols?q=micro");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        EXPECT_EQ(ReadSymbolNames(res->body), GetParam().found);
    }
    // The second answer came from the service's own copy: the provider's requests are few.
    EXPECT_EQ(standIn.count("search:micro"), 1);
    // A key travels in a header, never in the address that servers and proxies log.
    for (const std::string& target : standIn.targets()) {
        EXPECT_EQ(target.find("k3y"), std::string::npos) << target;
    }
}

TEST_P(LiveSymbolsTest, AFailedSearchIsAnErrorWithTheReasonAndIsAskedAgain)
{
    standIn.set("search:micro", {500, "{}"});
    const httplib::Result failed = Get("/symbols?q=micro");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    EXPECT_NE(failed->body.find("HTTP 500"), std::string::npos) << failed->body;

    // An answer without a list is no empty search either: "no source knows" must not follow from it.
    standIn.set("search:other", {200, R"({"unexpected": true})"});
    const httplib::Result shapeless = Get("/symbols?q=other");
    ASSERT_TRUE(shapeless);
    EXPECT_EQ(shapeless->status, 503);

    // A failure is not kept: once the provider answers, its names are served.
    standIn.set("search:micro", FixtureAnswer(GetParam().fixture));
    const httplib::Result answered = Get("/symbols?q=micro");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(ReadSymbolNames(answered->body), GetParam().found);
}

} // namespace
