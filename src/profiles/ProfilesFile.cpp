#include "ProfilesFile.h"

#include <map>
#include <set>

namespace orvex {

namespace {

// Cuts the next line off the text; false when the text had no line end left (the rest, if any, is in
// line then).
bool NextLine(std::string_view& text, std::string_view& line)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
        line = text;
        text = {};
        return false;
    }
    line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    text.remove_prefix(lf + 1);
    return true;
}

} // namespace

ProfilesFileContents ParseProfilesFile(std::string_view text)
{
    ProfilesFileContents contents;
    std::string_view line;
    // The two names are taken even without a line end; a missing line reads as empty.
    NextLine(text, line);
    contents.currentProfile.assign(line);
    NextLine(text, line);
    contents.currentFormat.assign(line);
    while (NextLine(text, line)) {
        auto profile = std::make_shared<Profile>();
        profile->FromLine(line);
        contents.profiles.push_back(std::move(profile));
    }
    return contents;
}

namespace {

// What a store that loaded the text and changed nothing would save: each name once (the later line
// wins), in name order.
std::string WrittenBack(std::string_view text)
{
    ProfilesFileContents contents = ParseProfilesFile(text);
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

std::string ProfilesFileOddity(std::string_view text)
{
    const std::string_view original = text;
    std::size_t notText = 0;
    std::size_t loneCr = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            loneCr += i + 1 == text.size() || text[i + 1] != '\n' ? 1 : 0;
        } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            ++notText;
        }
    }
    std::size_t notProfileLines = 0;
    std::size_t namedTwice = 0;
    bool cutOffLine = false;
    std::set<std::string_view> names;
    std::string_view line;
    NextLine(text, line);
    NextLine(text, line);
    for (;;) {
        if (!NextLine(text, line)) {
            cutOffLine = !line.empty();
            break;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            ++notProfileLines;
        } else if (!names.insert(line.substr(0, equals)).second) {
            ++namedTwice;
        }
    }
    std::string found;
    const auto add = [&found](std::size_t count, const char* one, const char* many) {
        if (count == 0) {
            return;
        }
        found += found.empty() ? "" : ", ";
        found += count == 1 ? std::string(one) : std::to_string(count) + many;
    };
    add(notText, "a byte that is not text", " bytes that are not text");
    add(loneCr, "a line that ends in CR alone", " lines that end in CR alone");
    add(notProfileLines, "a line that is not a profile line", " lines that are not profile lines");
    add(cutOffLine ? 1 : 0, "a last line without a line end", "");
    add(namedTwice, "a profile named twice", " profiles named twice");
    if (found.empty()) {
        return found;
    }
    // A file the store wrote itself, from odd names, loses nothing when it is written again.
    return WrittenBack(original) == original ? std::string() : found;
}

void AppendProfilesFileLine(std::string& out, std::string_view line)
{
    out += line;
    out += "\r\n";
}

} // namespace orvex
