// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuoteReaders.h"

#include "HtmlEscaping.h"
#include "ParsePrice.h"
#include "Scanner.h"

#include "files/RegularFile.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace orvex {

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A CSV line is taken in pieces of at most this many characters (its line feed included); the rest of a
// longer line is a line of its own.
constexpr std::size_t kCsvPiece = 1022;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next run of non-blank characters from pos on; empty at the end of the text.
std::string_view NextWord(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !IsSpace(text[pos])) {
        ++pos;
    }
    return text.substr(start, pos - start);
}

// Reads the next piece of a line into `line`; false at the end of the file.
bool ReadPiece(std::FILE* file, std::string& line)
{
    line.clear();
    int c = 0;
    while (line.size() < kCsvPiece && (c = std::getc(file)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    return !line.empty();
}

void StoreCsvLine(TickerEntry& entry, std::string_view line)
{
    // Words 1 to 9: symbol, last, date, time, change, open, high, low, volume. Missing words store "".
    std::array<std::string_view, 9> words{};
    std::size_t pos = 0;
    for (std::string_view& word : words) {
        word = NextWord(line, pos);
    }
    QuoteTexts& quote = entry.MutableQuote();
    quote.last = words[1];
    quote.change = words[4];
    quote.high = words[6];
    quote.low = words[7];
    quote.volume = words[8];
}

// The volume as its whole-number value, right-aligned in at least eight characters as "%8d" wrote it,
// but 64 bits wide: a day's volume passes 2^31 (BTC-USD trades tens of billions). A field without a
// number, as from a source that has no volumes, stays empty rather than reading as 0.
std::string FormatVolume(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) {
        ++first;
    }
    if (first < text.size() && (text[first] == '-' || text[first] == '+')) {
        ++first;
    }
    if (first == text.size() || text[first] < '0' || text[first] > '9') {
        return {};
    }
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), LeadingInteger(text));
    const std::string_view number(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
    std::string volume(number.size() < 8 ? 8 - number.size() : 0, ' ');
    volume += number;
    return volume;
}

// Gives `to` the counters and fields of `from`: the state that one scan leaves for the next.
void CopyRowState(const ScanRow& from, ScanRow& to)
{
    to.fields = from.fields;
    to.rowIndex = from.rowIndex;
    to.cellIndex = from.cellIndex;
}

// The realtime layout's row that also keeps the texts of the symbol cell (cell 0) apart: field 0
// joins cells 0 and 1, and the scanner splits a symbol such as BRK.B or SP3 into pieces.
class SymbolCellRow final : public ScanRow
{
public:
    SymbolCellRow() : ScanRow(RealtimeQuoteLayout(), kRealtimeFieldCount) {}

    void AddText(std::string_view text) override
    {
        if (cellIndex == 0) {
            // Joined as the field joins them, and cut at the same length.
            if (!m_symbolCell.empty() && m_symbolCell.size() < RowFields::kCapacity) {
                m_symbolCell += ' ';
            }
            m_symbolCell.append(text.substr(0, RowFields::kCapacity - m_symbolCell.size()));
        }
        ScanRow::AddText(text);
    }

    // The pieces of the symbol cell of the row that just ended, joined by blanks; empties them for the next row.
    std::string TakeSymbolCell() { return std::exchange(m_symbolCell, {}); }

private:
    std::string m_symbolCell;
};

// Gives the scanner the row and the input for one scan, taking over the state of the scanner's own
// realtime row; hands the state back to that row when the scan ends, as if it had scanned the page itself.
class LentRow
{
public:
    LentRow(QuoteScanner& scanner, ScanRow& row, std::FILE* input) : m_scanner(scanner), m_row(row)
    {
        CopyRowState(m_scanner.RealtimeRow(), m_row);
        m_scanner.SetCurrentRow(&m_row);
        m_scanner.SetInput(input);
    }
    ~LentRow()
    {
        m_scanner.SetInput(nullptr);
        CopyRowState(m_row, m_scanner.RealtimeRow());
        m_scanner.SetCurrentRow(&m_scanner.RealtimeRow());
    }
    LentRow(const LentRow&) = delete;
    LentRow& operator=(const LentRow&) = delete;

private:
    QuoteScanner& m_scanner;
    ScanRow& m_row;
};

// The pieces a cell holding exactly this symbol (escaped as a page writes it) gives to a field.
class SymbolPieces
{
public:
    std::string Of(std::string_view symbol)
    {
        const std::string page = "<TABLE ><TR><TD>" + HtmlEscape(symbol) + "</TD></TR>";
        const File input(fmemopen(const_cast<char*>(page.data()), page.size(), "r"));
        if (!input) {
            return {};
        }
        m_scanner.SetCurrentRow(&m_row);
        m_scanner.SetInput(input.get());
        std::string pieces;
        while (m_scanner.ScanNextRow() != 0) {
            pieces = m_row.Field(0);
        }
        m_scanner.SetInput(nullptr);
        return pieces;
    }

private:
    static constexpr std::array<std::int32_t, 1> kOneCell{0};
    QuoteScanner m_scanner{256};
    ScanRow m_row{kOneCell, 1};
};

bool IsLetters(std::string_view text)
{
    for (const char c : text) {
        if ((c < 'A' || c > 'Z') && (c < 'a' || c > 'z')) {
            return false;
        }
    }
    return !text.empty() && text.size() <= RowFields::kCapacity;
}

// Finds the entry of a realtime row. A row names an entry when its symbol cell reads as the entry's
// symbol would read in a cell (so BRK.B, read as BRK and B, is found); otherwise, as ever, by the
// first word of field 0. A reading that two symbols share names neither, unless one is that very text.
class RowSymbols
{
public:
    explicit RowSymbols(Profile& profile)
    {
        m_bySymbol.reserve(profile.entries.size());
        for (TickerEntry& entry : profile.entries) {
            m_bySymbol.emplace(entry.symbol, &entry);
        }
        std::unique_ptr<SymbolPieces> pieces;
        for (TickerEntry& entry : profile.entries) {
            if (IsLetters(entry.symbol)) {
                continue; // a run of letters is one piece: the symbol itself
            }
            if (!pieces) {
                pieces = std::make_unique<SymbolPieces>();
            }
            std::string reading = pieces->Of(entry.symbol);
            if (reading.empty() || m_bySymbol.contains(reading)) {
                continue;
            }
            const auto [it, added] = m_byReading.emplace(std::move(reading), &entry);
            if (!added) {
                it->second = nullptr;
            }
        }
    }

    TickerEntry* Find(const std::string& symbolCell, std::string_view field0) const
    {
        if (!symbolCell.empty()) {
            if (TickerEntry* entry = Exact(symbolCell)) {
                return entry;
            }
            if (const auto it = m_byReading.find(symbolCell); it != m_byReading.end() && it->second != nullptr) {
                return it->second;
            }
        }
        std::size_t pos = 0;
        const std::string_view word = NextWord(field0, pos);
        return word.empty() ? nullptr : Exact(word);
    }

private:
    TickerEntry* Exact(std::string_view symbol) const
    {
        const auto it = m_bySymbol.find(symbol);
        return it == m_bySymbol.end() ? nullptr : it->second;
    }

    std::unordered_map<std::string_view, TickerEntry*> m_bySymbol;
    std::unordered_map<std::string, TickerEntry*> m_byReading;
};

} // namespace

int ReadCsvQuotes(Profile& profile, const std::string& path)
{
    ReadStream file;
    if (!OpenRegularStream(path, kAnyFileSize, file)) {
        return -1;
    }
    int count = 0;
    std::string line;
    while (ReadPiece(file.get(), line)) {
        for (char& c : line) {
            if (c == ',' || c == '"') {
                c = ' ';
            }
        }
        std::size_t pos = 0;
        const std::string_view symbol = NextWord(line, pos);
        if (symbol.empty()) {
            continue;
        }
        TickerEntry* entry = profile.Find(symbol);
        if (entry == nullptr) {
            continue;
        }
        ++count;
        StoreCsvLine(*entry, line);
    }
    return count;
}

int ReadRealtimeQuotes(Profile& profile, const std::string& path)
{
    LockedScanner scanner = LockScanner();
    return ReadRealtimeQuotes(*scanner, profile, path);
}

int ReadRealtimeQuotes(QuoteScanner& scanner, Profile& profile, const std::string& path)
{
    ReadStream file;
    if (!OpenRegularStream(path, kAnyFileSize, file)) {
        scanner.SetCurrentRow(&scanner.RealtimeRow());
        return -1;
    }
    const RowSymbols symbols(profile);
    SymbolCellRow row;
    const LentRow lent(scanner, row, file.get());
    int count = 0;
    while (const int result = scanner.ScanNextRow()) {
        const std::string symbolCell = row.TakeSymbolCell();
        if (result < 2) {
            continue; // a heading row, or a row without exactly 15 cells
        }
        TickerEntry* entry = symbols.Find(symbolCell, row.Field(0));
        if (entry == nullptr) {
            continue;
        }
        ++count;
        QuoteTexts& quote = entry->MutableQuote();
        quote.bid = row.Field(1);
        quote.ask = row.Field(2);
        quote.last = row.Field(3);
        quote.change = row.Field(4);
        quote.high = row.Field(5);
        quote.low = row.Field(6);
        quote.volume = FormatVolume(row.Field(7));
        quote.tick = row.Field(8);
    }
    return count;
}

} // namespace orvex
