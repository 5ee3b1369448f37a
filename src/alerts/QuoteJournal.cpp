// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuoteJournal.h"

#include "FormatPrice.h"

#include "files/AppendLine.h"
#include "files/Paths.h"

#include <array>

namespace orvex {

namespace {

// The number in two digits with a leading zero (every field of the journal's dates and times).
void AppendTwoDigits(std::string& out, int value)
{
    const int v = value < 0 ? 0 : value % 100;
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

void AppendDate(std::string& out, const LocalDateTime& moment, std::string_view separator)
{
    AppendTwoDigits(out, moment.month);
    out += separator;
    AppendTwoDigits(out, moment.day);
    out += separator;
    AppendTwoDigits(out, moment.year % 100);
}

} // namespace

std::string JournalSymbol(std::string_view symbol)
{
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string name;
    name.reserve(symbol.size());
    for (const char c : symbol) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '%') {
            name += '%';
            name += kHex[byte >> 4];
            name += kHex[byte & 0xF];
        } else {
            name += c;
        }
    }
    return name;
}

std::string JournalFileName(std::string_view symbol, const LocalDateTime& moment)
{
    std::string name = JournalSymbol(symbol);
    AppendDate(name, moment, "");
    name += ".csv";
    return name;
}

std::string JournalQuoteText(const TickerEntry& entry, bool realtime)
{
    std::string text = "\"" + entry.symbol.String() + "\",";
    for (const std::string* price : {&entry.Quote().bid, &entry.Quote().ask, &entry.Quote().last, &entry.Quote().change,
                                     &entry.Quote().high, &entry.Quote().low}) {
        text += realtime ? FormatPrice(*price) : *price;
        text += ',';
    }
    text += entry.Quote().volume;
    text += ',';
    return text;
}

std::string JournalTimeText(const LocalDateTime& moment)
{
    // The 12-hour clock without a mark: 13:00 and 01:00 both read 01:00.
    const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    std::string text = "\"";
    AppendTwoDigits(text, hour12);
    text += ':';
    AppendTwoDigits(text, moment.minute);
    text += "\", \"";
    AppendDate(text, moment, "/");
    text += '"';
    return text;
}

std::optional<JournalLine> TakeJournalLine(TickerEntry& entry, bool realtime, const LocalDateTime& moment)
{
    std::string quote = JournalQuoteText(entry, realtime);
    if (quote == entry.Quote().lastExportLine) {
        return std::nullopt;
    }
    entry.MutableQuote().lastExportLine = quote;
    quote += JournalTimeText(moment);
    return JournalLine{JournalFileName(entry.symbol, moment), std::move(quote)};
}

JournalReport AppendJournalLines(const std::string& dataDir, std::span<const JournalLine> lines)
{
    JournalReport report;
    for (const JournalLine& line : lines) {
        std::string problem;
        if (dataDir.empty()) {
            // Without a program directory the bare name would land in the working directory.
            problem = "Cannot write " + line.fileName + ": there is no data directory";
        } else if (AppendLine(JoinPath(dataDir, line.fileName), line.text, problem)) {
            ++report.written;
            continue;
        }
        if (report.lost++ == 0) {
            report.problem = std::move(problem);
        }
    }
    return report;
}

JournalReport ExportQuoteLine(const std::string& dataDir, TickerEntry& entry, bool realtime, const LocalClock& clock)
{
    const LocalDateTime moment = clock ? clock() : SystemLocalTime();
    const std::optional<JournalLine> line = TakeJournalLine(entry, realtime, moment);
    if (!line) {
        return {};
    }
    return AppendJournalLines(dataDir, std::span(&*line, 1));
}

} // namespace orvex
