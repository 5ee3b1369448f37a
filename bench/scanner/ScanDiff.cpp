// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quote page scanner against the flex reference on random pages made of the pieces quote pages
// are made of (cell and row tags in any case, tagged and plain fractions, numbers with and without
// thousands, entities, lone "<" and ">", blanks, odd bytes): both must give the same results and the
// same fields after every row, for a plain row and for one that watches the texts, with the usual
// read buffer and with a small one. The first page on which they differ is written to a file.
//
//   orvex-scanner-diff [SECONDS] [SEED]     (default 10 seconds, seed 1)

#include "ReferenceScanner.h"

#include "quotes/ScanRow.h"
#include "quotes/Scanner.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace orvex;

namespace {

class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9e3779b97f4a7c15u + 1) {}
    std::uint32_t Below(std::uint32_t n)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state % n);
    }

private:
    std::uint64_t m_state;
};

constexpr std::array<std::string_view, 64> kPieces{"<TD>",
                                                   "<td ALIGN=RIGHT>",
                                                   "<Td nowrap>",
                                                   "</TD>",
                                                   "</td>",
                                                   "</tD >",
                                                   "<TR>",
                                                   "<tr ALIGN=RIGHT>\n",
                                                   "</TR>\n",
                                                   "</tr>",
                                                   "<TABLE BORDER=1>",
                                                   "<table >",
                                                   "</TABLE>",
                                                   "<TH>",
                                                   "</TH>",
                                                   "<B>",
                                                   "</B>",
                                                   "<SUP>",
                                                   "</SUP>",
                                                   "<SUB>",
                                                   "</SUB>",
                                                   "<sup>1</sup>/<sub>8</sub>",
                                                   "<SUP> 3 </SUP> / <SUB>16</SUB>",
                                                   "/",
                                                   "<",
                                                   ">",
                                                   "&nbsp;",
                                                   "&NBSP",
                                                   "&",
                                                   ";",
                                                   "N/A",
                                                   "n/a",
                                                   "N",
                                                   "A",
                                                   ",",
                                                   ".",
                                                   "+",
                                                   "-",
                                                   ":",
                                                   "AM",
                                                   "pm",
                                                   " ",
                                                   "\t",
                                                   "\n",
                                                   "\r",
                                                   "IBM",
                                                   "x",
                                                   "3/8",
                                                   "15/16",
                                                   "1,234",
                                                   ",567",
                                                   "<T",
                                                   "<TA",
                                                   "<TABLE",
                                                   "<t",
                                                   "10:30",
                                                   "<!-- c -->",
                                                   "<A HREF=\"x\">",
                                                   "</A>",
                                                   "\f",
                                                   "<TD <B>>",
                                                   "<S",
                                                   "<SUP>7",
                                                   "</"};

std::string RandomPage(Random& random)
{
    std::string page;
    const std::uint32_t pieces = random.Below(random.Below(8) == 0 ? 2000 : 200);
    for (std::uint32_t i = 0; i < pieces; ++i) {
        const std::uint32_t kind = random.Below(16);
        if (kind < 11) {
            page += kPieces[random.Below(kPieces.size())];
        } else if (kind < 14) {
            // Digits, now and then a long run of them.
            const std::uint32_t n = 1 + random.Below(random.Below(16) == 0 ? 80 : 6);
            for (std::uint32_t d = 0; d < n; ++d) {
                page += static_cast<char>('0' + random.Below(10));
            }
        } else if (kind < 15) {
            const std::uint32_t n = 1 + random.Below(random.Below(16) == 0 ? 40 : 5);
            for (std::uint32_t d = 0; d < n; ++d) {
                page += static_cast<char>((random.Below(2) ? 'a' : 'A') + random.Below(26));
            }
        } else {
            page += static_cast<char>(random.Below(256));
        }
    }
    return page;
}

struct Step
{
    int result = 0;
    std::vector<std::string> fields;
    bool operator==(const Step&) const = default;
};

// A row that watches the texts, so that the scanner takes its other loop.
class WatchingRow : public ScanRow
{
public:
    using ScanRow::ScanRow;
    void AddText(std::string_view text) override { Keep(text); }
};

void Record(std::vector<Step>& steps, int result, const ScanRow& row)
{
    Step step{result, {}};
    if (result != 0) {
        for (std::int32_t i = 0; i < row.fieldCount; ++i) {
            step.fields.emplace_back(row.Field(static_cast<std::size_t>(i)));
        }
    }
    steps.push_back(std::move(step));
}

std::FILE* MemoryFile(const std::string& page)
{
    return page.empty() ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<char*>(page.data()), page.size(), "r");
}

std::vector<Step> WithReference(const std::string& page, bool realtime)
{
    ScanRow row(realtime ? RealtimeQuoteLayout() : FundamentalsLayout(),
                realtime ? kRealtimeFieldCount : kFundamentalsFieldCount);
    std::FILE* input = MemoryFile(page);
    ReferenceReset();
    ReferenceSetInput(input);
    std::vector<Step> steps;
    for (int result = 1; result != 0;) {
        result = ReferenceScanNextRow(row);
        Record(steps, result, row);
    }
    std::fclose(input);
    return steps;
}

std::vector<Step> WithScanner(const std::string& page, bool realtime, bool watching, std::size_t buffer)
{
    QuoteScanner scanner(buffer);
    WatchingRow watcher(realtime ? RealtimeQuoteLayout() : FundamentalsLayout(),
                        realtime ? kRealtimeFieldCount : kFundamentalsFieldCount);
    ScanRow& row = watching ? watcher : (realtime ? scanner.RealtimeRow() : scanner.FundamentalsRow());
    scanner.SetCurrentRow(&row);
    std::FILE* input = MemoryFile(page);
    scanner.SetInput(input);
    std::vector<Step> steps;
    for (int result = 1; result != 0;) {
        result = scanner.ScanNextRow();
        Record(steps, result, row);
    }
    std::fclose(input);
    return steps;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    Random random(seed);
    const auto start = std::chrono::steady_clock::now();
    long pages = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        const std::string page = RandomPage(random);
        for (const bool realtime : {true, false}) {
            const std::vector<Step> expected = WithReference(page, realtime);
            for (const bool watching : {false, true}) {
                for (const std::size_t buffer : {QuoteScanner::kInitialBufferSize, std::size_t{1} + random.Below(40)}) {
                    if (WithScanner(page, realtime, watching, buffer) != expected) {
                        std::FILE* out = std::fopen("scan-diff-page.htm", "wb");
                        std::fwrite(page.data(), 1, page.size(), out);
                        std::fclose(out);
                        std::fprintf(stderr,
                                     "orvex-scanner-diff: page %ld differs (%s layout, %s row, buffer %zu): written "
                                     "to scan-diff-page.htm\n",
                                     pages, realtime ? "realtime" : "fundamentals", watching ? "watching" : "plain",
                                     buffer);
                        return 1;
                    }
                }
            }
        }
        ++pages;
    }
    std::printf("%ld random pages: the scanner and the flex reference gave the same rows and fields\n", pages);
    return 0;
}
