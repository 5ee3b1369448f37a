// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScanRow.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

namespace orvex {

// The quote page scanner: reads an HTML quote page from an open file, finds the table rows and
// cells, and hands the texts that matter (words, numbers, fractions, times, "N/A") to the current
// ScanRow. Its state (the table and cell flags, the reading position, the two layout rows) carries
// over from one input to the next, as the program keeps one scanner for its whole run; the program's
// instance is reached through LockScanner().
class QuoteScanner
{
public:
    static constexpr std::size_t kInitialBufferSize = 131072;
    // Longest fraction or number text after its tags or commas were removed; longer ones are cut.
    static constexpr std::size_t kCleanTextCapacity = 63;
    // The buffer grows for a long match up to this size and no further, whatever the page: a longer
    // match is shortened as it streams, in ways that change no text a row can keep (texts are cut at
    // 127 and 63 characters anyway). Runs of letters, digits or blanks keep their first kKeptRun
    // characters, a number keeps its first kKeptGroups groups of thousands, and the inside of a tag
    // that has not ended yet is skipped (read again from the file when no ">" ends it after all).
    static constexpr std::size_t kMaxBufferSize = std::size_t{1} << 20;
    static constexpr std::size_t kKeptRun = 256;
    static constexpr std::size_t kKeptGroups = 64;
    static constexpr std::size_t kKeptTagStart = 4096;

    // A scanner in its start state; the buffer size is open for tests of the streaming (the buffer may
    // then grow to the larger of it and kMaxBufferSize).
    explicit QuoteScanner(std::size_t initialBufferSize = kInitialBufferSize);

    QuoteScanner(const QuoteScanner&) = delete;
    QuoteScanner& operator=(const QuoteScanner&) = delete;

    // The rows of the two layouts, made once with the scanner.
    ScanRow& RealtimeRow() { return m_realtimeRow; }
    ScanRow& FundamentalsRow() { return m_fundamentalsRow; }

    // Makes the row the one that receives the texts (currentScanRow).
    void SetCurrentRow(ScanRow* row);
    // Makes the open file the one scanned (scanInput); the caller keeps and closes it.
    void SetInput(std::FILE* input);

    // Scans on to the next row end inside a table: the row's number in its table (n >= 1) when it had
    // the layout's number of cells, -1 for another number of cells, 0 at the end of the input (also
    // after a read error, which is reported on stderr and by InputFailed()).
    int ScanNextRow();

    // True when the current input ended on a read error rather than at its end.
    bool InputFailed() const { return m_inputFailed; }
    bool InTable() const { return m_inTable; }
    bool InCell() const { return m_inCell; }
    std::size_t BufferCapacity() const { return m_buffer.size() - kSlack; }

private:
    // Zero bytes behind the data: they stop the lexer's runs and its word-wide and 16-byte reads.
    static constexpr std::size_t kSlack = 1 + 16;

    bool Fill();
    std::size_t Read();
    void ShortenPendingMatch();
    bool ShortenRuns();
    bool ShortenGroups();
    void ResetInputState();
    int FinishInput();
    void SaveState(std::ptrdiff_t pos, bool inTable, bool inCell)
    {
        m_pos = static_cast<std::size_t>(pos);
        m_inTable = inTable;
        m_inCell = inCell;
    }
    // The cleaned text of a tagged fraction or of a number with thousands separators, in m_clean: its length.
    std::size_t WithoutTags(const char* text, std::size_t length);
    // Past the decimal part or the "/" and denominator after the digits that end at e, else nullptr.
    static const char* DecimalOrFraction(const char* e, const char* end);
    // The length of such a text that is kept: a fraction (e at its "/") is cut as cleaned texts are.
    static std::size_t CutFraction(char atE, std::size_t length)
    {
        return atE == '/' && length > kCleanTextCapacity ? kCleanTextCapacity : length;
    }
    template <bool kPlainRow>
    int Scan();
    const char* TaggedFraction(const char* p);
    std::size_t WithoutCommas(const char* text, std::size_t length);
    // The same for a number in the buffer, its first comma at `comma` and its end at `past`.
    std::size_t WithoutCommas(const char* comma, const char* text, const char* past);

    ScanRow m_realtimeRow;
    ScanRow m_fundamentalsRow;
    ScanRow* m_row = nullptr;
    // The current row is a ScanRow itself, not a derived row that watches the texts.
    bool m_plainRow = false;
    std::FILE* m_input = nullptr;
    bool m_inTable = false;
    bool m_inCell = false;
    bool m_atEnd = false;
    bool m_inputFailed = false;
    std::vector<char> m_buffer;
    std::size_t m_maxCapacity = kMaxBufferSize;
    // A run at the buffer's end was shortened: bytes of this class (letter, digit or blank) that read
    // on from it are dropped. 0: none.
    std::uint8_t m_skipClass = 0;
    // The inside of the tag at the buffer's start was skipped from this offset of the input on; -1:
    // nothing skipped, -2: skipped, but the input cannot be read again.
    long long m_tagRewind = -1;
    // No ">" follows in the rest of the input: every "<" there is a lone one.
    bool m_noGreater = false;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::size_t m_tagEnd = 0;
    std::array<char, kCleanTextCapacity> m_clean{};
    std::size_t m_cleanSize = 0;
};

// The program's scanner with its lock held: one scan at a time, so that a realtime refresh and the
// bulk dump never interleave. Hold it from setting the input until ScanNextRow returned 0.
class LockedScanner
{
public:
    QuoteScanner* operator->() const { return &m_scanner; }
    QuoteScanner& operator*() const { return m_scanner; }

private:
    friend LockedScanner LockScanner();
    LockedScanner(std::mutex& mutex, QuoteScanner& scanner) : m_lock(mutex), m_scanner(scanner) {}

    std::unique_lock<std::mutex> m_lock;
    QuoteScanner& m_scanner;
};

// Waits for and takes the program's one scanner.
LockedScanner LockScanner();

} // namespace orvex
