// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServiceTesting.h"

#include "support/SharedQuoteService.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class QuoteRoutesTest : public SharedQuoteService<QuoteRoutesTest>
{
public:
    static std::vector<std::string> ServiceArguments() { return {"--seed", "11"}; }

protected:
    static httplib::Result Get(const std::string& target)
    {
        httplib::Client client = ServiceClient(service->port());
        return client.Get(target);
    }

    static std::string PostRealtime(const std::string& body)
    {
        httplib::Client client = ServiceClient(service->port());
        const httplib::Result res = client.Post("/cgi-bin/trading/datekonline.exe", body, "text/plain");
        return res && res->status == 200 ? res->body : std::string();
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(QuoteRoutesTest, CsvAnswerHasOneLineOfNineValuesPerSymbolInOrder)
{
    const httplib::Result res = Get("/d/quotes.csv?s=MSFT+IBM+MSFT&f=sl1d1t1c1ohgv&e=.csv");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::vector<std::string> lines = Lines(res->body);
    ASSERT_EQ(lines.size(), 3u);
    const char* expected[] = {"MSFT", "IBM", "MSFT"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].ends_with('\r')) << lines[i];
        std::vector<std::string> w;
        std::istringstream words(lines[i].substr(0, lines[i].size() - 1));
        for (std::string word; std::getline(words, word, ',');) {
            w.push_back(word);
        }
        ASSERT_EQ(w.size(), 9u) << lines[i];
        EXPECT_EQ(w[0], std::string("\"") + expected[i] + "\"");
        EXPECT_TRUE(w[2].starts_with('"') && w[2].ends_with('"') && std::count(w[2].begin(), w[2].end(), '/') == 2)
            << w[2];
        EXPECT_TRUE(w[3].ends_with("AM\"") || w[3].ends_with("PM\"")) << w[3];
        EXPECT_TRUE(IsChangeText(w[4])) << w[4];
        for (const std::size_t price : {1, 5, 6, 7}) {
            EXPECT_TRUE(IsPriceText(w[price])) << w[price];
        }
        EXPECT_TRUE(IsDigits(w[8])) << w[8];
        const double last = std::stod(w[1]);
        EXPECT_LE(std::stod(w[7]), last) << "low above last: " << lines[i];
        EXPECT_GE(std::stod(w[6]), last) << "high below last: " << lines[i];
    }
}

TEST_F(QuoteRoutesTest, RealtimeAnswerHasAHeadingAndFifteenCellsPerSymbol)
{
    const std::string page = PostRealtime("qsymbol=IBM,MSFT,DELL&getquote=Get+Quote");
    const auto rows = TableRows(page);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "Symbol");
    const char* symbols[] = {"IBM", "MSFT", "DELL"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 15u) << "row " << r;
        if (r == 0) {
            continue;
        }
        const std::vector<std::string>& c = rows[r];
        EXPECT_EQ(c[0], symbols[r - 1]);
        const double bid = CellPrice(c[2], c[3]);
        const double ask = CellPrice(c[4], c[5]);
        const double last = CellPrice(c[6], c[7]);
        EXPECT_LE(bid, last);
        EXPECT_LT(last, ask);
        EXPECT_LE(CellPrice(c[11], c[12]), last);
        EXPECT_GE(CellPrice(c[9], c[10]), last);
        EXPECT_TRUE(IsChangeText(c[8])) << c[8];
        EXPECT_TRUE(IsGroupedNumber(c[13])) << c[13];
        EXPECT_TRUE(c[14] == "U" || c[14] == "D") << c[14];
    }
}

TEST_F(QuoteRoutesTest, RealtimeFormSubmittedByABrowserGivesOneRowPerSymbol)
{
    // Guards against splitting before decoding: a browser sends the form page's commas as %2C.
    const auto rows = TableRows(PostRealtime("qsymbol=IBM%2CMSFT&getquote=Get+Quote"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "IBM");
    EXPECT_EQ(rows[2][0], "MSFT");
}

TEST_F(QuoteRoutesTest, RealtimePagesWritePricesInEveryForm)
{
    // The readers must cope with fractions in plain text, in <SUP>/<SUB> tags and with decimals.
    std::string body = "qsymbol=";
    for (const char* symbol : {"IBM", "MSFT", "INTC", "AAPL", "DELL", "CSCO", "ORCL", "SUNW", "AMZN", "YHOO", "GE",
                               "KO", "MRK", "XON", "F", "T"}) {
        body += std::string(symbol) + ",";
    }
    const std::string page = PostRealtime(body + "&getquote=Get+Quote");
    EXPECT_NE(page.find("</SUP>/<SUB>"), std::string::npos);
    const std::vector<std::string> cells = CellContents(page, "<TD ALIGN=right>");
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const std::string& c) { return IsFraction(c); }));
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(),
                            [](const std::string& c) { return c.find('.') != std::string::npos && IsPriceText(c); }));
}

TEST_F(QuoteRoutesTest, RealtimeAnswerWithoutSymbolsHasOnlyItsHeading)
{
    EXPECT_EQ(TableRows(PostRealtime("qsymbol=&getquote=Get+Quote")).size(), 1u);
}

TEST_F(QuoteRoutesTest, SymbolsFromTheRequestNeverBecomeMarkup)
{
    const std::string page = PostRealtime("qsymbol=%3CB%3EX%26,IBM&getquote=Get+Quote");
    EXPECT_EQ(page.find("<B>X&"), std::string::npos);
    EXPECT_NE(page.find("&lt;B&gt;X&amp;"), std::string::npos);
    EXPECT_EQ(TableRows(page).size(), 3u);
}

struct PageCase
{
    const char* code;
    std::size_t cellsPerRow;
    const char* title;
};

class QuotesPageTest : public QuoteRoutesTest, public testing::WithParamInterface<PageCase>
{};

TEST_P(QuotesPageTest, HasAHeadingAndOneRowPerSymbol)
{
    const PageCase& c = GetParam();
    const httplib::Result res = Get(std::string("/quotes?symbols=IBM+MSFT&detailed=") + c.code);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_NE(res->body.find(c.title), std::string::npos);
    const auto rows = TableRows(res->body);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.size(), c.cellsPerRow);
    }
    EXPECT_EQ(rows[1][0], "IBM");
    EXPECT_EQ(rows[2][0], "MSFT");
}

INSTANTIATE_TEST_SUITE_P(Codes, QuotesPageTest,
                         testing::Values(PageCase{"v4", 9, "Fundamentals"}, PageCase{"f", 4, "Basic"},
                                         PageCase{"t", 9, "Detailed"}, PageCase{"r", 6, "Research"},
                                         PageCase{"1y", 6, "Charts"}, PageCase{"basic", 4, "Basic"},
                                         PageCase{"", 4, "Basic"}),
                         [](const auto& test) {
                             return test.param.code[0] == '\0' ? std::string("empty") : std::string(test.param.code);
                         });

TEST_F(QuoteRoutesTest, MakerListsThousandsOfDistinctSymbols)
{
    const httplib::Result res = Get("/products/corvane/all_ticks.txt");
    ASSERT_TRUE(res);
    std::istringstream words(res->body);
    std::set<std::string> symbols;
    std::size_t count = 0;
    for (std::string word; words >> word; ++count) {
        EXPECT_TRUE(word.size() <= 4 &&
                    std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            << word;
        symbols.insert(word);
    }
    EXPECT_GE(count, 2000u);
    EXPECT_EQ(symbols.size(), count);
    EXPECT_TRUE(symbols.contains("IBM"));
}

TEST_F(QuoteRoutesTest, MakerPagesAnswer)
{
    for (const char* target : {"/", "/products/", "/products/corvane/find_tick.html"}) {
        const httplib::Result res = Get(target);
        ASSERT_TRUE(res) << target;
        EXPECT_EQ(res->status, 200) << target;
        EXPECT_NE(res->body.find("</HTML>"), std::string::npos) << target;
    }
    const httplib::Result found = Get("/products/corvane/find_tick.html?q=ib");
    ASSERT_TRUE(found);
    EXPECT_NE(found->body.find("<LI>IBM</LI>"), std::string::npos);
}

TEST_F(QuoteRoutesTest, UnknownPathIsA404WithABody)
{
    const httplib::Result res = Get("/no/such/page");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_FALSE(res->body.empty());
}

// A FIFO as the --ticker-list file held each request for the list, and its thread, for ever; the list is
// missing then, as when the file is.
TEST(TickerListFileTest, FifoIsNotWaitedFor)
{
    const std::string fifo =
        (std::filesystem::temp_directory_path() / ("orvex-list-" + std::to_string(getpid()) + ".txt")).string();
    mkfifo(fifo.c_str(), 0600);
    QuoteServiceProcess service({"--ticker-list", fifo});
    ASSERT_NE(service.start(), 0) << service.error();
    httplib::Client client = ServiceClient(service.port());
    EXPECT_EQ(StatusOf(client, "/products/corvane/all_ticks.txt"), 404);
    std::filesystem::remove(fifo);
}

TEST(QuoteServiceSeedTest, SameSeedGivesTheSameQuotes)
{
    const auto realtime = [](const std::vector<std::string>& options) {
        QuoteServiceProcess service(options);
        EXPECT_NE(service.start(), 0) << service.error();
        httplib::Client client = ServiceClient(service.port());
        const httplib::Result res =
            client.Post("/cgi-bin/trading/datekonline.exe", "qsymbol=IBM,KO&getquote=Get+Quote", "text/plain");
        return res ? res->body : std::string();
    };
    const std::string first = realtime({"--seed", "5"});
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(realtime({"--seed", "5"}), first);
    EXPECT_NE(realtime({"--seed", "6"}), first);
}

} // namespace
