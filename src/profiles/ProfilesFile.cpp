#include "ProfilesFile.h"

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

void AppendProfilesFileLine(std::string& out, std::string_view line)
{
    out += line;
    out += "\r\n";
}

} // namespace orvex
