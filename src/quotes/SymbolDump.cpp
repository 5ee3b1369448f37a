// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SymbolDump.h"

#include "QuoteRequest.h"
#include "Scanner.h"

#include "files/Paths.h"
#include "files/ProgramDirectory.h"
#include "files/RegularFile.h"
#include "net/FetchSession.h"
#include "net/FetchUrl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace orvex {

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Cells of a fundamentals row written to the output; the ninth is left out.
constexpr std::size_t kWrittenFields = 8;

bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Adds every white-space separated word of the list file to the profile, once per symbol.
void ReadTickerList(const std::string& path, Profile& profile)
{
    ReadStream file;
    if (!OpenRegularStream(path, kAnyFileSize, file)) {
        return;
    }
    std::string word;
    int c = 0;
    do {
        c = std::getc(file.get());
        if (c != EOF && !IsSpace(c)) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            profile.AddUnique(TickerEntry::FromText(word));
            word.clear();
        }
    } while (c != EOF);
}

std::string_view FirstWord(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsSpace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && !IsSpace(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return text.substr(start, end - start);
}

// Scans one answer page and writes the rows of listed symbols; the number written, -1 when the page
// cannot be opened. The scanner is the caller's for the whole page.
int WriteBatchRows(QuoteScanner& scanner, const Profile& profile, const std::string& answerPath, std::FILE* output)
{
    ScanRow& row = scanner.FundamentalsRow();
    // Set for each batch: a realtime refresh between two batches makes its own row the current one.
    scanner.SetCurrentRow(&row);
    ReadStream answer;
    if (!OpenRegularStream(answerPath, kAnyFileSize, answer)) {
        return -1;
    }
    scanner.SetInput(answer.get());
    int count = 0;
    std::string line;
    while (const int result = scanner.ScanNextRow()) {
        if (result < 2) {
            continue; // a heading row, or a row without exactly 9 cells
        }
        const std::string_view symbol = FirstWord(row.Field(0));
        if (symbol.empty() || profile.Find(symbol) == nullptr) {
            continue;
        }
        ++count;
        if (output != nullptr) {
            line.clear();
            for (std::size_t i = 0; i < kWrittenFields; ++i) {
                line += row.Field(i);
                line += '|';
            }
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), output);
        }
    }
    scanner.SetInput(nullptr);
    return count;
}

} // namespace

std::string TickerListUrl(const ServiceEndpoints& endpoints)
{
    return HostBaseUrl(endpoints.makerHost, "http") + "/products/corvane/all_ticks.txt";
}

DumpResult DumpSymbolData(Profile& profile, const std::string& outputPath, const DumpOptions& options)
{
    DumpResult result;
    const auto cancelled = [&options] { return options.cancelled && options.cancelled(); };
    const auto report = [&options, &result](int batchesDone) {
        if (options.progress) {
            options.progress(DumpProgress{batchesDone, result.batchCount, result.count});
        }
    };

    // Binary, so that every line ends with CR LF as written. An output that cannot be made ends the dump
    // before anything is fetched: the rows would be counted and then lost.
    File output(std::fopen(outputPath.c_str(), "wb"));
    if (!output) {
        result.error = "Cannot write " + outputPath + ": " + std::strerror(errno);
        return result;
    }

    FetchOptions fetchOptions = options.fetch;
    fetchOptions.cancelled = options.cancelled;
    // The list and every batch come from the maker's and the quote host in a row: one connection each.
    if (!fetchOptions.session) {
        fetchOptions.session = std::make_shared<FetchSession>();
    }
    // Not looked at: without a fresh list, an earlier one (or none) is read.
    FetchUrl(TickerListUrl(options.endpoints), "", options.tickerListPath, fetchOptions);
    ReadTickerList(options.tickerListPath, profile);

    const std::string answerPath =
        options.answerPath.empty() ? JoinPath(ProgramDirectory(), "_x_.dat") : options.answerPath;
    const std::size_t n = profile.entries.size();
    result.batchCount = static_cast<int>((n + kDumpBatchSize - 1) / kDumpBatchSize);
    report(0);

    std::vector<std::string> symbols;
    for (int batch = 0; batch < result.batchCount; ++batch) {
        if (cancelled()) {
            result.cancelled = true;
            break;
        }
        const std::size_t first = static_cast<std::size_t>(batch) * kDumpBatchSize;
        const std::size_t end = std::min(n, first + kDumpBatchSize);
        symbols.clear();
        for (std::size_t i = first; i < end; ++i) {
            symbols.push_back(profile.entries[i].symbol.String());
        }
        const int fetched = FetchUrl(QuotesPageUrl(symbols, "v4", options.endpoints), "", answerPath, fetchOptions);
        if (cancelled()) {
            result.cancelled = true;
            break;
        }
        if (fetched != kFetchOk) {
            // The answer file still holds the previous batch's page; scanning it would write those rows twice.
            ++result.failedBatches;
            report(batch + 1);
            continue;
        }
        int written = 0;
        {
            LockedScanner scanner = LockScanner();
            written = WriteBatchRows(*scanner, profile, answerPath, output.get());
        }
        if (written < 0) {
            result.count = -1;
            result.error = "Cannot read the answer page " + answerPath + ": " + std::strerror(errno);
            break;
        }
        result.count += written;
        report(batch + 1);
    }

    const bool writeFailed = std::ferror(output.get()) != 0;
    if (std::fclose(output.release()) != 0 || writeFailed) {
        if (result.error.empty()) {
            result.error = "Could not write all lines to " + outputPath;
        }
    }
    return result;
}

std::string DumpMessage(int count)
{
    return "Got info for " + std::to_string(count) + " guys\n";
}

} // namespace orvex
