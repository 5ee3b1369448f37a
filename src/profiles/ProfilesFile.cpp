// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProfilesFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sys/stat.h>

namespace orvex {

namespace {

// Whether the text holds a byte below 0x20 or 0x7f, sixty-four bytes a step: every line of a store's
// load is looked at, and the compiler takes each comparison of sixteen lanes in one instruction.
bool HasControlByte(std::string_view text)
{
    using Lanes = unsigned char __attribute__((vector_size(16)));
    const auto control = [&text](std::size_t at) {
        Lanes bytes;
        std::memcpy(&bytes, text.data() + at, sizeof bytes);
        return reinterpret_cast<Lanes>(bytes < 0x20) | reinterpret_cast<Lanes>(bytes == 0x7f);
    };
    const auto any = [](Lanes lanes) {
        std::uint64_t halves[2];
        std::memcpy(halves, &lanes, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    };
    std::size_t i = 0;
    for (; i + 4 * sizeof(Lanes) <= text.size(); i += 4 * sizeof(Lanes)) {
        if (any(control(i) | control(i + 16) | control(i + 32) | control(i + 48))) {
            return true;
        }
    }
    for (; i + sizeof(Lanes) <= text.size(); i += sizeof(Lanes)) {
        if (any(control(i))) {
            return true;
        }
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// The one reader of profiles.dat: fed the text in pieces of any size, it cuts it into lines (copying
// only a line that runs across pieces), makes the profiles and counts what the file holds that a save
// would not write back.
class ProfilesFileReader
{
public:
    // The size of the whole text when it is known: a profile line of many pieces reserves its entries
    // from it.
    void ExpectBytes(std::uint64_t size) { m_expected = size; }

    void Feed(std::string_view piece)
    {
        m_fed += piece.size();
        if (!m_pending.empty() || m_streaming) {
            const std::size_t lf = piece.find('\n');
            if (lf == std::string_view::npos) {
                m_pending.append(piece);
                Stream();
                return;
            }
            m_pending.append(piece.substr(0, lf));
            if (m_streaming) {
                EndStreamedLine();
            } else {
                Line(m_pending);
            }
            m_pending = std::string();
            piece.remove_prefix(lf + 1);
        }
        for (;;) {
            const std::size_t lf = piece.find('\n');
            if (lf == std::string_view::npos) {
                break;
            }
            Line(piece.substr(0, lf));
            piece.remove_prefix(lf + 1);
        }
        m_pending.assign(piece);
    }

    // The end of the text: a last line without a line end is no profile (the two names are taken).
    void Finish()
    {
        Count(m_pending, false);
        if (m_lines < 2) {
            Name(m_pending);
        }
        m_cutOffLine = m_lines >= 2 && (m_streaming || !m_pending.empty());
        m_pending = std::string();
        m_streaming = false;
        m_streamed = std::vector<TickerEntry>();
        m_streamedIndex = SymbolIndex();
        // A missing second line reads as empty, as a missing first one does.
        m_lines = std::max(m_lines, std::size_t{2});
    }

    ProfilesFileContents& Contents() { return m_contents; }

    std::string Oddity() const
    {
        std::string found;
        const auto add = [&found](std::size_t count, const char* one, const char* many) {
            if (count == 0) {
                return;
            }
            found += found.empty() ? "" : ", ";
            found += count == 1 ? std::string(one) : std::to_string(count) + many;
        };
        add(m_notText, "a byte that is not text", " bytes that are not text");
        add(m_loneCr, "a line that ends in CR alone", " lines that end in CR alone");
        add(m_notProfileLines, "a line that is not a profile line", " lines that are not profile lines");
        add(m_cutOffLine ? 1 : 0, "a last line without a line end", "");
        add(m_namedTwice, "a profile named twice", " profiles named twice");
        return found;
    }

private:
    // One line without its LF, its CR still there.
    void Line(std::string_view line)
    {
        Count(line, true);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (m_lines < 2) {
            Name(line);
            ++m_lines;
            return;
        }
        ++m_lines;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            ++m_notProfileLines;
        } else if (!m_names.emplace(line.substr(0, equals)).second) {
            ++m_namedTwice;
        }
        auto profile = std::make_shared<Profile>();
        profile->FromLine(line);
        m_contents.profiles.push_back(std::move(profile));
    }

    // A profile line that runs across pieces is not held whole: once its name is read, the entries up
    // to its last "+" so far are made and their text let go, so that a store of one long profile takes
    // little more memory than its entries. A symbol met before on the line is dropped as it is read
    // (the first is kept, as Profile::AddAll keeps it), so a line of one symbol repeated takes the
    // room of one entry, not of every repeat.
    void Stream()
    {
        if (m_lines < 2) {
            return;
        }
        std::size_t from = 0;
        if (!m_streaming) {
            const std::size_t equals = m_pending.find('=');
            if (equals == std::string::npos) {
                return;
            }
            m_streamName.assign(m_pending, 0, equals);
            m_streaming = true;
            from = equals + 1;
        }
        const std::size_t plus = m_pending.rfind('+');
        if (plus == std::string::npos || plus < from) {
            if (from > 0) {
                Count(std::string_view(m_pending).substr(0, from), false);
                m_pending.erase(0, from);
            }
            return;
        }
        // The text taken ends at a "+", so a CR in it is never the one before the line end.
        Count(std::string_view(m_pending).substr(0, plus + 1), false);
        const bool first = m_streamed.empty();
        const std::string_view taken = std::string_view(m_pending).substr(from, plus - from);
        AppendUniqueTickers(taken, '+', m_streamed, m_streamedIndex);
        m_pending.erase(0, plus + 1);
        if (first && !m_streamed.empty() && m_expected > m_fed) {
            // The rest of the text is likely more of this line: new symbols at the rate of those so far,
            // but never more room at once than a little over the rest of the text takes (a line of bare
            // symbols grows as it needs). The index is sized for the symbols expected, without the
            // entries' margin: its slots come in powers of two, and a margin that crosses one doubles them.
            const double rest = static_cast<double>(m_expected - m_fed + m_pending.size());
            const double perByte = static_cast<double>(m_streamed.size()) / static_cast<double>(taken.size() + 1);
            const double most = rest * 1.25 / static_cast<double>(sizeof(TickerEntry));
            m_streamed.reserve(m_streamed.size() + static_cast<std::size_t>(std::min(rest * perByte * 1.02, most)) +
                               16);
            m_streamedIndex.Reserve(m_streamed, m_streamed.size() + static_cast<std::size_t>(rest * perByte));
        }
    }

    // The rest of a streamed line has come, its LF taken off.
    void EndStreamedLine()
    {
        std::string_view rest = m_pending;
        Count(rest, true);
        if (!rest.empty() && rest.back() == '\r') {
            rest.remove_suffix(1);
        }
        AppendUniqueTickers(rest, '+', m_streamed, m_streamedIndex);
        ++m_lines;
        if (!m_names.emplace(m_streamName).second) {
            ++m_namedTwice;
        }
        if (m_streamed.capacity() - m_streamed.size() > m_streamed.size() / 8) {
            // Reserved for more than came: the store keeps the entries, not the room.
            m_streamed.shrink_to_fit();
        }
        auto profile = std::make_shared<Profile>();
        profile->name = std::move(m_streamName);
        // Each symbol once already.
        profile->entries = std::move(m_streamed);
        m_contents.profiles.push_back(std::move(profile));
        m_streamed = std::vector<TickerEntry>();
        m_streamedIndex = SymbolIndex();
        m_streamName = std::string();
        m_streaming = false;
    }

    void Name(std::string_view line)
    {
        (m_lines == 0 ? m_contents.currentProfile : m_contents.currentFormat).assign(line);
    }

    // The bytes of a line: a CR is alone unless it is the last byte of a line that has its LF.
    void Count(std::string_view line, bool ended)
    {
        // Most lines hold no control byte but their CR: one quick pass (without branches, so the
        // compiler takes many bytes a step) tells, and only a line with one is looked at byte by byte.
        const std::string_view body =
            ended && !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        if (!HasControlByte(body)) {
            return;
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (c == '\r') {
                m_loneCr += ended && i + 1 == line.size() ? 0 : 1;
            } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
                ++m_notText;
            }
        }
    }

    ProfilesFileContents m_contents;
    std::string m_pending;
    std::uint64_t m_expected = 0;
    std::uint64_t m_fed = 0;
    // A profile line read across pieces: its name and the entries made so far; m_pending holds the rest.
    bool m_streaming = false;
    std::string m_streamName;
    std::vector<TickerEntry> m_streamed;
    SymbolIndex m_streamedIndex;
    std::size_t m_lines = 0;
    std::size_t m_notText = 0;
    std::size_t m_loneCr = 0;
    std::size_t m_notProfileLines = 0;
    std::size_t m_namedTwice = 0;
    bool m_cutOffLine = false;
    std::set<std::string, std::less<>> m_names;
};

// What a store that loaded the text and changed nothing would save: each name once (the later line
// wins), in name order.
std::string WrittenBack(const ProfilesFileContents& contents)
{
    std::map<std::string_view, const Profile*> byName;
    for (const std::shared_ptr<Profile>& profile : contents.profiles) {
        byName.insert_or_assign(profile->name, profile.get());
    }
    std::string out;
    AppendProfilesFileLine(out, contents.currentProfile);
    AppendProfilesFileLine(out, contents.currentFormat);
    for (const auto& [name, profile] : byName) {
        AppendProfilesFileLine(out, profile->ToLine());
    }
    return out;
}

} // namespace

ProfilesFileContents ParseProfilesFile(std::string_view text)
{
    ProfilesFileReader reader;
    reader.Feed(text);
    reader.Finish();
    return std::move(reader.Contents());
}

std::string ProfilesFileOddity(std::string_view text)
{
    ProfilesFileReader reader;
    reader.Feed(text);
    reader.Finish();
    std::string found = reader.Oddity();
    // A file the store wrote itself, from odd names, loses nothing when it is written again.
    return found.empty() || WrittenBack(reader.Contents()) == text ? std::string() : found;
}

ReadProfilesResult ReadProfilesFile(const std::string& path, std::uint64_t maxBytes)
{
    ReadProfilesResult result;
    ProfilesFileReader reader;
    if (struct stat status = {}; stat(path.c_str(), &status) == 0 && status.st_size > 0) {
        reader.ExpectBytes(static_cast<std::uint64_t>(status.st_size));
    }
    result.file = ReadRegularFileInPieces(path, maxBytes, [&reader](std::string_view piece) { reader.Feed(piece); });
    if (!result.file) {
        return result;
    }
    reader.Finish();
    result.contents = std::move(reader.Contents());
    result.oddity = reader.Oddity();
    if (!result.oddity.empty()) {
        // Rare: whether a save would write the odd file again as it is takes the whole text.
        std::string text;
        if (ReadRegularFile(path, maxBytes, text) && WrittenBack(result.contents) == text) {
            result.oddity.clear();
        }
    }
    return result;
}

void AppendProfilesFileLine(std::string& out, std::string_view line)
{
    out += line;
    out += "\r\n";
}

namespace {

// The text of a save gathered in one block of a quarter of a megabyte and given to the sink whenever it is
// full: a store of millions of entries is written in few large writes, each entry straight into it.
class PieceWriter
{
public:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;

    explicit PieceWriter(const std::function<bool(std::string_view)>& sink) : m_sink(sink) {}

    bool Append(std::string_view text)
    {
        while (text.size() > kPiece - m_used) {
            const std::size_t room = kPiece - m_used;
            std::memcpy(m_buffer.get() + m_used, text.data(), room);
            m_used = kPiece;
            text.remove_prefix(room);
            if (!Flush()) {
                return false;
            }
        }
        if (!text.empty()) {
            std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
            m_used += text.size();
        }
        return true;
    }

    bool Append(char c) { return Append(std::string_view(&c, 1)); }

    // The entry: its symbol, then its numbers written in place.
    bool Append(const TickerEntry& entry)
    {
        if (!Append(entry.symbol) || (kPiece - m_used < TickerEntry::kMaxNumbersText && !Flush())) {
            return false;
        }
        m_used = static_cast<std::size_t>(entry.WriteNumbers(m_buffer.get() + m_used) - m_buffer.get());
        return true;
    }

    bool Flush()
    {
        const bool taken = m_used == 0 || m_sink(std::string_view(m_buffer.get(), m_used));
        m_used = 0;
        return taken;
    }

private:
    const std::function<bool(std::string_view)>& m_sink;
    std::unique_ptr<char[]> m_buffer{new char[kPiece]};
    std::size_t m_used = 0;
};

} // namespace

bool WriteProfilesText(std::string_view currentProfile, std::string_view currentFormat,
                       std::span<const Profile* const> profiles, const std::function<bool(std::string_view)>& sink)
{
    PieceWriter out(sink);
    if (!out.Append(currentProfile) || !out.Append("\r\n") || !out.Append(currentFormat) || !out.Append("\r\n")) {
        return false;
    }
    for (const Profile* profile : profiles) {
        if (!out.Append(profile->name) || !out.Append('=')) {
            return false;
        }
        for (std::size_t i = 0; i < profile->entries.size(); ++i) {
            if ((i > 0 && !out.Append('+')) || !out.Append(profile->entries[i])) {
                return false;
            }
        }
        if (!out.Append("\r\n")) {
            return false;
        }
    }
    return out.Flush();
}

} // namespace orvex
