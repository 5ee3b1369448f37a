// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// profiles.dat read in pieces from the disk gives what the whole text gives, wherever a piece ends
// and however many pieces a line takes;
// the quote texts of an entry are held apart and still copied with it; AddAll moves and keeps the
// first of each symbol.

#include "profiles/ProfileStore.h"
#include "profiles/ProfilesFile.h"

#include "files/AtomicFile.h"

#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace orvex;

namespace {

// Where the reader's pieces end (the size it reads at a time): the cases below put line ends, CRs and
// entries across it.
constexpr std::size_t kPiece = std::size_t{1} << 18;

std::string Padded(std::string head, std::size_t length, std::string tail)
{
    // head, then "+X<n>" entries up to about length bytes, then tail.
    for (int i = 0; head.size() + 8 < length; ++i) {
        head += (head.back() == '=' ? "X" : "+X") + std::to_string(i);
    }
    head.resize(std::min(head.size(), length));
    while (!head.empty() && (head.back() == '+' || head.back() == 'X')) {
        head.pop_back();
    }
    return head + std::string(length - head.size(), ' ') + tail;
}

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

struct PieceCase
{
    const char* name;
    std::string text;
};

class PieceCases : public testing::TestWithParam<PieceCase>
{};

// Reads the text from a file and expects what ParseProfilesFile and ProfilesFileOddity give for it.
void ExpectReadLikeTheWholeText(const std::string& text)
{
    TestDirectory directory;
    const std::string path = directory / "profiles.dat";
    WriteFileBytes(path, text);
    const ReadProfilesResult read = ReadProfilesFile(path, kMaxProfilesFileBytes);
    ASSERT_TRUE(read.file) << read.file.error;
    const ProfilesFileContents whole = ParseProfilesFile(text);
    EXPECT_EQ(read.contents.currentProfile, whole.currentProfile);
    EXPECT_EQ(read.contents.currentFormat, whole.currentFormat);
    ASSERT_EQ(read.contents.profiles.size(), whole.profiles.size());
    for (std::size_t i = 0; i < whole.profiles.size(); ++i) {
        EXPECT_EQ(read.contents.profiles[i]->name, whole.profiles[i]->name) << i;
        EXPECT_EQ(read.contents.profiles[i]->ToLine(), whole.profiles[i]->ToLine()) << i;
    }
    EXPECT_EQ(read.oddity, ProfilesFileOddity(text));
}

TEST_P(PieceCases, ReadLikeTheWholeText)
{
    ExpectReadLikeTheWholeText(GetParam().text);
}

const std::string kHead = "Tech\r\nBasic\r\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, PieceCases,
    testing::Values(
        PieceCase{"Empty", ""}, PieceCase{"NamesWithoutLineEnds", "Tech\r\nBas"},
        PieceCase{"Example",
                  kHead + "ALERT=IBM 100 -1.00 -1.00 -1 -1.00 -1.00 110.00 130.00 118.25\r\nTech=MSFT+intc\r\n"},
        // A line end split between its CR and its LF by the end of a piece.
        PieceCase{"CrLfAcrossPieces", kHead + Padded("A=", kPiece - kHead.size() - 1, "\r\nB=IBM\r\n")},
        // A CR alone at the end of a piece, the next piece going on with the line.
        PieceCase{"LoneCrAtPieceEnd", kHead + Padded("A=", kPiece - kHead.size() - 1, "\rX\r\nB=IBM\r\n")},
        // A profile line three pieces long, and a last line without a line end after it.
        PieceCase{"LongLineAndCutOffLast", kHead + Padded("Big=", 3 * kPiece + 17, "\r\nCut=IBM")},
        // A line end exactly at the end of a piece, then a profile named twice and a line without "=".
        PieceCase{"LineEndAtPieceEnd",
                  kHead + Padded("A=", kPiece - kHead.size() - 2, "\r\nA=IBM\r\nnot a profile\r\n")},
        PieceCase{"ControlBytes", kHead + "A=IB\x01M\r\n"},
        // Lines of many pieces, whose entries are made as the pieces come: a symbol met again
        // pieces later, a CR alone before a "+" at a piece's end, a name that runs across
        // pieces, two such lines of one name, empty entries across a piece's end.
        PieceCase{"LongLineKeepsTheFirstOfASymbol", kHead + Padded("A=", 3 * kPiece, "+X1+x2\r\nB=IBM\r\n")},
        PieceCase{"LongLineWithLoneCrs",
                  kHead + Padded("A=", kPiece - kHead.size() - 1, "\r+Y\r" + Padded("Z", 2 * kPiece, "\r\n"))},
        PieceCase{"LongName", kHead + std::string(kPiece + 5, 'N') + Padded("=", 2 * kPiece, "\r\n")},
        PieceCase{"LongLinesNamedTwice", kHead + Padded("A=", 2 * kPiece, "\r\n") + Padded("A=", 2 * kPiece, "+Q\r\n")},
        PieceCase{"EmptyEntriesAcrossPieces",
                  kHead + Padded("A=", kPiece - kHead.size() - 1, "++" + Padded("B", 2 * kPiece, "\r\n"))},
        PieceCase{"LongLineWithoutEquals", kHead + Padded("A", 3 * kPiece, "\r\nB=IBM\r\n")},
        // A piece of one symbol repeated, then pieces of new symbols and the first again with other
        // numbers: the room taken for the first piece's few symbols grows, the first entry is kept.
        PieceCase{"LongLineOfRepeatsThenNewSymbols",
                  kHead + "A=Q 1" + Repeated("+Q 2", kPiece / 4) + Padded("+", 2 * kPiece, "+Q 3+x0 9\r\nB=IBM\r\n")}),
    [](const testing::TestParamInfo<PieceCase>& param) { return std::string(param.param.name); });

// Lines of any length and content, many of them across pieces, each byte one that a line's reading
// treats apart: a random text is read from the file as the whole text reads.
TEST(ProfilesFileRead, RandomLinesReadLikeTheWholeText)
{
    constexpr char kBytes[] = "AAAABBBBcc11119.--+++++      =\r\r\t\x01";
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> byte(0, sizeof kBytes - 2);
        std::uniform_int_distribution<int> lengths(0, 3);
        std::string text = kHead;
        while (text.size() < 3 * kPiece) {
            // Mostly short lines, some of up to two pieces.
            const int kind = lengths(random);
            const std::size_t length =
                std::uniform_int_distribution<std::size_t>(0, kind == 0 ? 2 * kPiece : 200)(random);
            std::string line = kind == 1 ? "" : "P" + std::to_string(random() % 8) + "=";
            for (std::size_t i = 0; i < length; ++i) {
                line += kBytes[byte(random)];
            }
            text += line + (random() % 16 == 0 ? "\n" : "\r\n");
        }
        text += random() % 2 == 0 ? "" : "Cut=" + std::string(kPiece, 'C');
        ExpectReadLikeTheWholeText(text);
    }
}

// Guards the quick pass over each line: a byte that is not text is found wherever it lies, at the
// start, in the middle or at the end of a line of any length, and bytes that are text are not taken
// for one.
TEST(ProfilesFileOddity, FindsAByteThatIsNotTextAnywhereInALine)
{
    const struct
    {
        char byte;
        const char* oddity;
    } bytes[] = {{'\x01', "a byte that is not text"},
                 {'\x1f', "a byte that is not text"},
                 {'\x7f', "a byte that is not text"},
                 {'\t', ""},
                 {' ', ""},
                 {'\x7e', ""},
                 {'\x80', ""},
                 {'\xff', ""}};
    for (std::size_t length = 1; length <= 140; ++length) {
        // Bare symbols, which a save writes back with their numbers: the oddity is always said.
        std::string line(length, 'X');
        for (std::size_t i = 1; i < length; i += 2) {
            line[i] = '+';
        }
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& [byte, oddity] : bytes) {
                std::string odd = line;
                odd[at] = byte;
                ASSERT_EQ(ProfilesFileOddity(kHead + "A=" + odd + "\r\n"), oddity)
                    << "length " << length << ", at " << at << ", byte " << static_cast<int>(byte);
            }
        }
    }
}

TEST(ProfilesFileRead, ExplainsWhatCannotBeRead)
{
    TestDirectory directory;
    EXPECT_EQ(ReadProfilesFile(directory / "missing", kMaxProfilesFileBytes).file.systemError, ENOENT);
    EXPECT_EQ(ReadProfilesFile(directory.Path(), kMaxProfilesFileBytes).file.reason, "it is a directory");
    WriteFileBytes(directory / "big", "Tech\r\nBasic\r\n");
    EXPECT_EQ(ReadProfilesFile(directory / "big", 4).file.reason, "it is larger than 4 bytes");
}

TEST(QuoteTexts, HeldApartMadeOnFirstWriteAndCopiedWithTheEntry)
{
    TickerEntry entry = TickerEntry::FromText("ibm 100");
    EXPECT_FALSE(entry.HasQuote());
    EXPECT_EQ(entry.Quote(), QuoteTexts{});
    entry.MutableQuote().bid = "118 1/4";
    entry.MutableQuote().lastExportLine = "IBM,118.25";
    const TickerEntry copy = entry;
    EXPECT_EQ(copy.Quote().bid, "118 1/4");
    EXPECT_EQ(copy.Quote().lastExportLine, "IBM,118.25");
    // A copy is a value of its own.
    entry.MutableQuote().bid = "119";
    EXPECT_EQ(copy.Quote().bid, "118 1/4");
    const TickerEntry stored = copy.PersistentCopy();
    EXPECT_FALSE(stored.HasQuote());
    EXPECT_EQ(stored.ToText(), copy.ToText());
    TickerEntry other;
    other.CopyQuoteFrom(copy);
    EXPECT_EQ(other.Quote(), copy.Quote());
    other.CopyQuoteFrom(stored);
    EXPECT_FALSE(other.HasQuote());
}

struct AddAllCase
{
    const char* name;
    const char* present; // the profile's symbols first
    const char* added;
    const char* expected;
};

class AddAllCases : public testing::TestWithParam<AddAllCase>
{};

// Both forms (copying from a list kept by the caller, moving from one given up) keep the first of each
// symbol, in order, with its values.
TEST_P(AddAllCases, KeepTheFirstOfEachSymbol)
{
    const auto symbols = [](const Profile& profile) {
        std::string text;
        for (const TickerEntry& entry : profile.entries) {
            text += (text.empty() ? "" : " ") + entry.symbol.String() + ":" + std::to_string(entry.shares);
        }
        return text;
    };
    for (const bool moving : {false, true}) {
        Profile profile;
        profile.AddAll(SplitTickers(GetParam().present, '+'));
        std::vector<TickerEntry> list = SplitTickers(GetParam().added, '+');
        if (moving) {
            profile.AddAll(std::move(list));
        } else {
            profile.AddAll(std::span<const TickerEntry>(list));
        }
        EXPECT_EQ(symbols(profile), GetParam().expected) << (moving ? "moving" : "copying");
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, AddAllCases,
                         testing::Values(AddAllCase{"IntoEmpty", "", "A 1+B 2+A 3+C 4+B 5", "A:1 B:2 C:4"},
                                         AddAllCase{"IntoPresent", "B 9+D 8", "A 1+B 2+A 3+D 4+E 5", "B:9 D:8 A:1 E:5"},
                                         AddAllCase{"AllTwice", "", "A 1+A 2+A 3", "A:1"},
                                         AddAllCase{"Nothing", "A 1", "", "A:1"},
                                         AddAllCase{"CaseMatters", "", "a 1+A 2", "A:1"}),
                         [](const testing::TestParamInfo<AddAllCase>& param) { return std::string(param.param.name); });

TEST(AtomicFileWriter, GivenUpLeavesTheOldFileAndNoTemporaryFile)
{
    TestDirectory directory;
    const std::string path = directory / "profiles.dat";
    WriteFileBytes(path, "old");
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.Write("new, in "));
        ASSERT_TRUE(writer.Write("pieces"));
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.Write("new, in "));
        ASSERT_TRUE(writer.Write("pieces"));
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(ReadFileBytes(path), "new, in pieces");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
    AtomicFileWriter unopened;
    EXPECT_FALSE(unopened.Write("x"));
    EXPECT_FALSE(unopened.Commit());
}

} // namespace
