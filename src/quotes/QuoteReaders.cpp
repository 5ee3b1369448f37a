#include "QuoteReaders.h"

#include "ParsePrice.h"
#include "Scanner.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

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
    entry.last = words[1];
    entry.change = words[4];
    entry.high = words[6];
    entry.low = words[7];
    entry.volume = words[8];
}

// The volume as its whole-number value, right-aligned in at least eight characters ("%8d").
std::string FormatVolume(std::string_view text)
{
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), WholeNumberValue(text));
    const std::string_view number(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
    std::string volume(number.size() < 8 ? 8 - number.size() : 0, ' ');
    volume += number;
    return volume;
}

} // namespace

int ReadCsvQuotes(Profile& profile, const std::string& path)
{
    File file(std::fopen(path.c_str(), "r"));
    if (!file) {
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
    ScanRow& row = scanner.RealtimeRow();
    scanner.SetCurrentRow(&row);
    File file(std::fopen(path.c_str(), "r"));
    if (!file) {
        return -1;
    }
    scanner.SetInput(file.get());
    int count = 0;
    while (const int result = scanner.ScanNextRow()) {
        if (result < 2) {
            continue; // a heading row, or a row without exactly 15 cells
        }
        std::size_t pos = 0;
        const std::string_view symbol = NextWord(row.Field(0), pos);
        TickerEntry* entry = symbol.empty() ? nullptr : profile.Find(symbol);
        if (entry == nullptr) {
            continue;
        }
        ++count;
        entry->bid = row.Field(1);
        entry->ask = row.Field(2);
        entry->last = row.Field(3);
        entry->change = row.Field(4);
        entry->high = row.Field(5);
        entry->low = row.Field(6);
        entry->volume = FormatVolume(row.Field(7));
        entry->tick = row.Field(8);
    }
    scanner.SetInput(nullptr); // the file is closed here
    return count;
}

} // namespace orvex
