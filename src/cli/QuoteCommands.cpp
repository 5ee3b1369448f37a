// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The subcommands that read the services' answers: price conversion, the page scanner and the two
// answer readers.

#include "Commands.h"

#include "profiles/Profile.h"
#include "quotes/ParsePrice.h"
#include "quotes/QuoteReaders.h"
#include "quotes/Scanner.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>

namespace orvex::cli {

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int UsageOf(CliContext& context, std::string_view name)
{
    return UsageError(context, *FindCommand(name));
}

// Output gathered into large writes: a page of many rows must cost little more than its scan.
class LineBuffer
{
public:
    explicit LineBuffer(std::ostream& out) : m_out(out) {}
    ~LineBuffer() { Flush(); }

    std::string& Text() { return m_text; }
    void EndLine()
    {
        m_text += '\n';
        if (m_text.size() >= 65536) {
            Flush();
        }
    }
    void Flush()
    {
        m_out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        m_text.clear();
    }

private:
    std::ostream& m_out;
    std::string m_text;
};

// A profile of the symbols of the command line, entries made as the ticker commands make them.
Profile ProfileOfSymbols(CliArgs symbols)
{
    Profile profile;
    profile.name = "cli";
    for (const std::string& symbol : symbols) {
        profile.AddUnique(TickerEntry::FromText(symbol));
    }
    return profile;
}

// FILE SYMBOL...: reads the answer into a profile of the symbols and prints the count and the entries.
int RunReader(CliContext& context, CliArgs args, std::string_view name, int (*reader)(Profile&, const std::string&))
{
    if (args.size() < 2) {
        return UsageOf(context, name);
    }
    Profile profile = ProfileOfSymbols(args.subspan(1));
    const int count = reader(profile, args[0]);
    const std::string& path = args[0];
    LineBuffer out(context.out);
    out.Text() += std::to_string(count);
    out.EndLine();
    for (const TickerEntry& e : profile.entries) {
        out.Text() += e.symbol.View();
        out.Text() += '\t';
        for (const std::string* text : {&e.Quote().bid, &e.Quote().ask, &e.Quote().last, &e.Quote().change,
                                        &e.Quote().high, &e.Quote().low, &e.Quote().volume}) {
            out.Text() += *text;
            out.Text() += '\t';
        }
        out.Text() += e.Quote().tick;
        out.EndLine();
    }
    out.Flush();
    return count < 0 ? Refuse(context, "Cannot open " + path) : kExitOk;
}

} // namespace

int RunPrice(CliContext& context, CliArgs args)
{
    if (args.empty()) {
        return UsageOf(context, "price");
    }
    for (const std::string& text : args) {
        // The shortest text that reads back to the same double.
        std::array<char, 32> digits{};
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), ParsePrice(text));
        context.out.write(digits.data(), result.ptr - digits.data()) << '\n';
    }
    return kExitOk;
}

int RunScan(CliContext& context, CliArgs args)
{
    if (args.size() < 3 || args[0] != "--layout" || (args[1] != "realtime" && args[1] != "fundamentals")) {
        return UsageOf(context, "scan");
    }
    LockedScanner scanner = LockScanner();
    ScanRow& row = args[1] == "realtime" ? scanner->RealtimeRow() : scanner->FundamentalsRow();
    scanner->SetCurrentRow(&row);
    bool readFailed = false;
    LineBuffer out(context.out);
    for (const std::string& path : args.subspan(2)) {
        const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
        if (!file) {
            out.Flush();
            return Refuse(context, "Cannot open " + path);
        }
        scanner->SetInput(file.get());
        while (const int result = scanner->ScanNextRow()) {
            std::string& line = out.Text();
            line += std::to_string(result);
            for (std::int32_t i = 0; i < row.fieldCount; ++i) {
                line += '\t';
                line += row.Field(static_cast<std::size_t>(i));
            }
            out.EndLine();
        }
        readFailed = readFailed || scanner->InputFailed(); // the scanner wrote the reason on stderr
        scanner->SetInput(nullptr);
        out.Text() += '0';
        out.EndLine();
    }
    out.Flush();
    return readFailed ? kExitRefused : kExitOk;
}

int RunReadCsv(CliContext& context, CliArgs args)
{
    return RunReader(context, args, "read-csv", ReadCsvQuotes);
}

int RunReadRealtime(CliContext& context, CliArgs args)
{
    return RunReader(context, args, "read-realtime", ReadRealtimeQuotes);
}

} // namespace orvex::cli
