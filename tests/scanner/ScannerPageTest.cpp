// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rows, tables and state of the quote page scanner over whole pages.

#include "ScanTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using namespace orvex;

namespace {

std::string Row(int cells, const std::string& text = "x")
{
    std::string row = "<TR>";
    for (int i = 0; i < cells; ++i) {
        row += "<TD>" + text + std::to_string(i) + "</TD>";
    }
    return row + "</TR>\n";
}

using Ints = std::vector<int>;

TEST(ScannerPage, CountsRowsOfATableWithAttributes)
{
    QuoteScanner scanner;
    const auto steps = ScanAll(scanner, scanner.RealtimeRow(), "<TABLE BORDER=1>" + Row(15) + Row(15) + Row(15));
    EXPECT_EQ(Results(steps), (Ints{1, 2, 3, 0}));
}

TEST(ScannerPage, TableTagWithoutASpaceStartsNoTable)
{
    for (const char* start : {"<TABLE>", "<TABLE\tBORDER=1>", "<TABLE\nBORDER=1>", "<TABLEX >"}) {
        QuoteScanner scanner;
        RecordingRow row(RealtimeQuoteLayout(), kRealtimeFieldCount);
        EXPECT_EQ(Results(ScanAll(scanner, row, start + Row(15) + Row(15))), Ints{0}) << start;
        EXPECT_TRUE(row.texts.empty()) << start;
    }
}

TEST(ScannerPage, RowsWithOtherCellCountsGiveMinusOneAndStillCount)
{
    QuoteScanner scanner;
    const auto steps =
        ScanAll(scanner, scanner.RealtimeRow(), "<TABLE BORDER=1>" + Row(15) + Row(14) + Row(15) + Row(16) + Row(15));
    EXPECT_EQ(Results(steps), (Ints{1, -1, 3, -1, 5, 0}));
}

TEST(ScannerPage, TextsOfCellsBeyondTheLayoutAreDropped)
{
    constexpr std::array<std::int32_t, 2> twoCells{0, 1};
    QuoteScanner scanner;
    ScanRow row(twoCells, 2);
    const auto steps = ScanAll(scanner, row, "<TABLE BORDER=1><TR><TD>A<TD>B<TD>C</TR>");
    ASSERT_EQ(Results(steps), (Ints{-1, 0}));
    EXPECT_EQ(steps[0].fields, (std::vector<std::string>{"A", "B"}));
}

TEST(ScannerPage, RealtimeRowAssemblesItsFields)
{
    QuoteScanner scanner;
    const std::string page = "<table border=1>\n<tr><th>Symbol</th></tr>\n"
                             "<TR><TD>IBM</TD><TD></TD><TD>118</TD><TD>1/2</TD><TD>118</TD><TD>5/8</TD>"
                             "<TD>118</TD><TD>1/2</TD><TD>+1/4</TD><TD>119</TD><TD>&nbsp;</TD><TD>117</TD>"
                             "<TD>3/4</TD><TD>1,234,500</TD><TD>U</TD></TR>\n";
    const auto steps = ScanAll(scanner, scanner.RealtimeRow(), page);
    ASSERT_EQ(Results(steps), (Ints{-1, 2, 0}));
    EXPECT_EQ(steps[1].fields, (std::vector<std::string>{"IBM", "118 1/2", "118 5/8", "118 1/2", "+1/4", "119",
                                                         "117 3/4", "1234500", "U"}));
}

TEST(ScannerPage, TextOutsideCellsOrBeforeTheTableIsNeverAdded)
{
    QuoteScanner scanner;
    RecordingRow row(FundamentalsLayout(), kFundamentalsFieldCount);
    ScanAll(scanner, row,
            "<HTML>Quote 12 3/4 N/A <TD>early</TD>\n<TABLE WIDTH=9>between<TR>row<TD>in</TD>after 5</TR>");
    EXPECT_EQ(row.texts, (std::vector<std::string>{"in"}));
}

TEST(ScannerPage, RowEndBeforeTheFirstTableReturnsNothing)
{
    QuoteScanner scanner;
    const auto steps = ScanAll(scanner, scanner.FundamentalsRow(), "</TR></TR><TABLE X=1>" + Row(9) + "</TR>");
    EXPECT_EQ(Results(steps), (Ints{1, -1, 0}));
}

TEST(ScannerPage, FieldsStayUntilTheNextRowsFirstCell)
{
    QuoteScanner scanner;
    ScanRow& row = scanner.FundamentalsRow();
    FilePtr file = TextFile("<TABLE X=1>" + Row(9, "a") + "between</TR><TR>" + Row(9, "b"));
    scanner.SetCurrentRow(&row);
    scanner.SetInput(file.get());
    EXPECT_EQ(scanner.ScanNextRow(), 1);
    EXPECT_EQ(scanner.ScanNextRow(), -1); // the stray row end: no cell, the fields are kept
    EXPECT_EQ(row.Field(8), "a 8");
    EXPECT_EQ(scanner.ScanNextRow(), 3);
    EXPECT_EQ(row.Field(8), "b 8");
}

TEST(ScannerPage, MixedCaseTagsCount)
{
    QuoteScanner scanner;
    constexpr std::array<std::int32_t, 2> twoCells{0, 1};
    ScanRow row(twoCells, 2);
    const auto steps = ScanAll(scanner, row, "<TaBlE id=q><tR class=a><Td>A</tD><tD nowrap>B</Td></Tr>");
    ASSERT_EQ(Results(steps), (Ints{1, 0}));
    EXPECT_EQ(steps[0].fields, (std::vector<std::string>{"A", "B"}));
}

TEST(ScannerPage, CellEndStopsTextsUntilTheNextCell)
{
    QuoteScanner scanner;
    RecordingRow row(FundamentalsLayout(), kFundamentalsFieldCount);
    ScanAll(scanner, row, "<TABLE X=1><TR><TD>A</TD>gap<TD>B</TD></TR>");
    EXPECT_EQ(row.texts, (std::vector<std::string>{"A", "B"}));
}

TEST(ScannerPage, StateCarriesOverToTheNextInput)
{
    QuoteScanner scanner;
    ScanRow& row = scanner.RealtimeRow();
    EXPECT_EQ(Results(ScanAll(scanner, row, "<TABLE BORDER=1>" + Row(15) + Row(15))), (Ints{1, 2, 0}));
    // No table start tag here: the table of the first page is still open, and "</TABLE>" ends nothing.
    EXPECT_EQ(Results(ScanAll(scanner, row, "</TABLE>" + Row(15))), (Ints{3, 0}));
    EXPECT_TRUE(scanner.InTable());
    // A page that ends inside a cell: the next page's first text still belongs to that cell.
    EXPECT_EQ(Results(ScanAll(scanner, row, "<TABLE BORDER=1><TR><TD>IBM")), Ints{0});
    EXPECT_TRUE(scanner.InCell());
    const auto steps = ScanAll(scanner, row, "X</TD>" + Row(14).substr(4));
    ASSERT_EQ(Results(steps), (Ints{1, 0}));
    EXPECT_EQ(steps[0].fields[0], "IBM X x 0");
}

TEST(ScannerPage, LongTextsAreCutWithoutTouchingTheNextField)
{
    constexpr std::array<std::int32_t, 3> threeCells{0, 1, 2};
    QuoteScanner scanner;
    RecordingRow row(threeCells, 3);
    const std::string word(200, 'W');
    std::string thousands = "1";
    std::string cleaned = "1";
    for (int i = 0; i < 30; ++i) {
        thousands += ",234";
        cleaned += "234";
    }
    cleaned.resize(QuoteScanner::kCleanTextCapacity);
    const auto steps =
        ScanAll(scanner, row, "<TABLE X=1><TR><TD>" + word + " " + word + "<TD>" + thousands + "<TD>Z</TR>");
    ASSERT_EQ(Results(steps), (Ints{1, 0}));
    EXPECT_EQ(row.texts[0], word); // AddText gets the whole word; the field keeps 127 characters
    EXPECT_EQ(steps[0].fields, (std::vector<std::string>{std::string(RowFields::kCapacity, 'W'), cleaned, "Z"}));
}

TEST(ScannerPage, LongCleanedTextsAreCut)
{
    QuoteScanner scanner;
    RecordingRow row(FundamentalsLayout(), 1);
    const std::string digits(70, '7');
    ScanAll(scanner, row,
            "<TABLE X=1><TR><TD>1 <SUP>" + digits + "</SUP>/<SUB>8</SUB><TD>" + digits + ",123<TD>" + digits +
                "/8</TR>");
    const std::string cut = digits.substr(0, QuoteScanner::kCleanTextCapacity);
    EXPECT_EQ(row.texts, (std::vector<std::string>{"1 " + cut.substr(2), cut, cut}));
}

// The scanner's own rows take their texts by a path of their own; a row that watches its texts gets
// each through AddText. Both must end with the same fields, whatever the buffer's size: rows that cross
// a refill, with many texts to a field, with long and cleaned texts, and a row the input ends inside.
class PlainAndWatchingRows : public testing::TestWithParam<std::string>
{};

TEST_P(PlainAndWatchingRows, HoldTheSameFields)
{
    constexpr std::array<std::int32_t, 3> threeCells{0, 1, 2};
    for (const std::size_t bufferSize : {std::size_t{7}, std::size_t{61}, QuoteScanner::kInitialBufferSize}) {
        QuoteScanner plain(bufferSize);
        ScanRow plainRow(threeCells, 3);
        QuoteScanner watched(bufferSize);
        RecordingRow watchingRow(threeCells, 3);
        const auto steps = ScanAll(plain, plainRow, GetParam());
        EXPECT_EQ(steps, ScanAll(watched, watchingRow, GetParam())) << "buffer " << bufferSize;
        EXPECT_GT(steps.size(), 1u);
        // What the last row left behind, also after the input ended inside it.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(plainRow.Field(i), watchingRow.Field(i)) << "field " << i << ", buffer " << bufferSize;
        }
    }
}

std::string ManyTexts(int count)
{
    std::string texts;
    for (int i = 0; i < count; ++i) {
        texts += (i % 3 == 0 ? "1,234 " : i % 3 == 1 ? "<SUP>3</SUP>/<SUB>8</SUB> " : "w ");
    }
    return texts;
}

INSTANTIATE_TEST_SUITE_P(ScannerPage, PlainAndWatchingRows,
                         testing::Values("<TABLE X=1><TR><TD>" + ManyTexts(40) + "<TD>" + ManyTexts(70) +
                                             "<TD>Z</TR>\n" + "<TR><TD>a<TD>b<TD>c</TR>",
                                         "<TABLE X=1><TR><TD>12,345,678<TD>1 <SUP> 15 </SUP> / <SUB> 16 </SUB><TD>" +
                                             std::string(300, 'W') + " +3/4</TR><TR><TD>IBM<TD>" + ManyTexts(5),
                                         "<TABLE X=1><TR><TD>" + std::string(80, '9') +
                                             ",123,456<TD>N/A -0.5<TD>10:30AM</TR>"));

} // namespace
