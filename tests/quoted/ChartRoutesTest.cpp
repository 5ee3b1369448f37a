// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServiceTesting.h"

#include "ChartImage.h"
#include "QuotesPage.h"
#include "SimulatedSource.h"
#include "support/SharedQuoteService.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace orvex::quoted;

namespace {

// Checks the one-year chart from the served SVG and HTML down to the simulated bars they are drawn
// from. The route tests ask one service, held statically by the fixture, and turn its answers into
// points with PathPoints or into cells with TableRows. That service runs with seed 11, so a
// SimulatedSource built with 11 in the test gives the bars its pages should show. The last two
// tests need no service: they call the source and the chart functions directly.
struct Point
{
    double x = 0;
    double y = 0;
};

// The points of the chart's line, from its path's "M x,y L x,y ..." data.
std::vector<Point> PathPoints(const std::string& svg)
{
    // Stays empty when the image has no path, so callers check for that before they use front() or
    // back().
    std::vector<Point> points;
    // The space before the d keeps an attribute such as id=" from matching.
    const auto start = svg.find(" d=\"");
    if (start == std::string::npos) {
        return points;
    }
    // The 4 is the length of the searched text, so the data starts just after its opening quote
    // and ends before the closing one.
    const std::string data = svg.substr(start + 4, svg.find('"', start + 4) - start - 4);
    // Read by hand: std::regex trips GCC 12's false maybe-uninitialized warnings in optimised sanitizer builds.
    for (std::size_t at = data.find_first_of("ML"); at != std::string::npos; at = data.find_first_of("ML", at + 1)) {
        // For "M10.5,20 L11,19" the first pass starts after the M: strtod reads 10.5 and stops at
        // the comma, then reads 20 after it. The next pass starts at the L.
        const char* begin = data.c_str() + at + 1;
        char* end = nullptr;
        const double x = std::strtod(begin, &end);
        // A letter without a number and a comma after it gives no point, and the search goes on at
        // the next letter.
        if (end == begin || *end != ',') {
            continue;
        }
        const char* second = end + 1;
        const double y = std::strtod(second, &end);
        if (end != second) {
            points.push_back({x, y});
        }
    }
    return points;
}

class ChartRoutesTest : public SharedQuoteService<ChartRoutesTest>
{
public:
    // The seed must stay equal to the one given to SimulatedSource in the chart page test, or the
    // expected ranges no longer match.
    static std::vector<std::string> ServiceArguments() { return {"--seed", "11"}; }

protected:
    static httplib::Result Get(const std::string& target)
    {
        httplib::Client client = ServiceClient(service->port());
        return client.Get(target);
    }
};

TEST_F(ChartRoutesTest, SimulatedChartIsAnSvgLineOfAYearOfDays)
{
    const httplib::Result res = Get("/chart?s=IBM");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/svg+xml");
    EXPECT_TRUE(res->body.starts_with("<?xml")) << res->body.substr(0, 80);
    EXPECT_NE(res->body.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    const std::vector<Point> points = PathPoints(res->body);
    // A band rather than an exact count, around the 252 bars that the simulated year has.
    EXPECT_GE(points.size(), 245u);
    EXPECT_LE(points.size(), 260u);
    // Drawn left to right inside the image, the year's high at the top and its low at the bottom.
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(std::ranges::is_sorted(points, {}, &Point::x));
    // SVG's y grows downwards, so the smallest y is the year's high and the largest its low.
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    EXPECT_GE(points.front().x, 0.0);
    EXPECT_LE(points.back().x, kChartWidth);
    EXPECT_LT(top.y, 10.0);
    EXPECT_GT(bottom.y, kChartHeight - 10.0);
    // The same seed draws the same year; the walk of the quotes does not move it.
    Get("/quotes?symbols=IBM&detailed=f");
    const httplib::Result again = Get("/chart?s=IBM");
    ASSERT_TRUE(again);
    // Compared byte for byte, so nothing that changes between requests, such as a time, may be
    // written into the image.
    EXPECT_EQ(again->body, res->body);
}

TEST_F(ChartRoutesTest, ChartPageShowsEachSymbolsImageAndTheRangeOfItsBars)
{
    // The plus is a space in a query, so this asks for two symbols and the table has three rows
    // with its heading.
    const httplib::Result res = Get("/quotes?symbols=IBM+BRK.A&detailed=1y");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const auto rows = TableRows(res->body);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Symbol", "Last Trade", "Change", "52-wk Low", "52-wk High", "1-Year Chart"}));
    SimulatedSource same(11);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string& symbol = rows[i][0];
        const DailyHistory history = same.dailyBars(symbol);
        ASSERT_TRUE(history.has());
        // The 52-week range is taken over the closes, starting from the first bar.
        std::int64_t low = history.bars.front().close;
        std::int64_t high = low;
        for (const DailyBar& bar : history.bars) {
            low = std::min(low, bar.close);
            high = std::max(high, bar.close);
        }
        EXPECT_EQ(CellPrice(rows[i][3], ""), static_cast<double>(low) / kPriceUnit) << symbol;
        EXPECT_EQ(CellPrice(rows[i][4], ""), static_cast<double>(high) / kPriceUnit) << symbol;
        // The image's own address, its text naming the range where images are not shown.
        const std::string image = "<IMG SRC=\"" + ChartAddress(symbol) + "\"";
        const auto at = res->body.find(image);
        ASSERT_NE(at, std::string::npos) << symbol;
        // Cut at the tag's end, so that the ALT text found is this image's and not the other
        // row's.
        const std::string tag = res->body.substr(at, res->body.find('>', at) - at);
        EXPECT_NE(tag.find("ALT=\"" + symbol + " 1-year chart, 52-wk range " + rows[i][3] + " - " + rows[i][4] + "\""),
                  std::string::npos)
            << tag;
        const httplib::Result chart = Get(ChartAddress(symbol));
        ASSERT_TRUE(chart);
        // The brackets make the label match as an element's whole text, so image and page must
        // write the price alike.
        EXPECT_NE(chart->body.find(">" + rows[i][3] + "<"), std::string::npos) << symbol;
        EXPECT_NE(chart->body.find(">" + rows[i][4] + "<"), std::string::npos) << symbol;
    }
    EXPECT_EQ(ChartAddress("BRK.A"), "/chart?s=BRK%2EA");
}

TEST(SimulatedYear, DependsOnTheSeedAndEndsAtTheWalksStart)
{
    SimulatedSource a(11);
    SimulatedSource b(11);
    SimulatedSource other(12);
    const DailyHistory year = a.dailyBars("MSFT");
    ASSERT_EQ(year.bars.size(), 252u);
    EXPECT_EQ(b.dailyBars("MSFT").bars.back().close, year.bars.back().close);
    EXPECT_NE(other.dailyBars("MSFT").bars.front().close, year.bars.front().close);
    // Taken from a source that has given no quotes yet: the year's last close is the previous
    // close of the first quote.
    const SourceQuote first = a.quotes({"MSFT"}).front();
    EXPECT_EQ(year.bars.back().close, *first.previousClose);
    for (std::size_t i = 1; i < year.bars.size(); ++i) {
        EXPECT_LT(year.bars[i - 1].day, year.bars[i].day);
    }
}

TEST(ChartImage, WithoutBarsSaysWhyInTheImageAndTheCell)
{
    // No bars, only the reason, which both the image and the cell must repeat after "No chart: ".
    const DailyHistory none{{}, "Finnhub has no free price history."};
    const std::string svg = ChartSvg("X<Y", none);
    EXPECT_EQ(svg.find("<path"), std::string::npos);
    EXPECT_NE(svg.find("No chart: Finnhub has no free price history."), std::string::npos);
    // The symbol goes into XML text, where a bare < would break the document.
    EXPECT_NE(svg.find("X&lt;Y"), std::string::npos);
    EXPECT_EQ(ChartCell("X", none), "No chart: Finnhub has no free price history.");
}

} // namespace
