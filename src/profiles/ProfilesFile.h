// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Profile.h"

#include "files/AtomicFile.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The contents of profiles.dat as read: the two names and the profiles in file order.
struct ProfilesFileContents
{
    std::string currentProfile;
    std::string currentFormat;
    std::vector<std::shared_ptr<Profile>> profiles;
};

// Reads the text of profiles.dat: line 1 currentProfile, line 2 currentFormat, then one profile per
// line. Lines end at LF (a CR before it is dropped) and may be of any length; a last line without
// a line end is not a profile.
ProfilesFileContents ParseProfilesFile(std::string_view text);

// What in the text of profiles.dat the reader drops or cannot keep as it is, so that a save would lose
// it: bytes that are not text, lines ending in CR alone, lines that are not profile lines, a last line
// without a line end, two profiles of one name. Empty for a file that has none of these, and for one
// that a save of the unchanged store would write again byte for byte (such as one the store wrote).
std::string ProfilesFileOddity(std::string_view text);

// Reads profiles.dat (a regular file of at most maxBytes bytes) as ParseProfilesFile and
// ProfilesFileOddity read its text, in one pass over pieces of it: the file is never held whole, nor
// is a profile line of many pieces, whose entries are made as its pieces come.
struct ReadProfilesResult
{
    FileResult file; // why it could not be read
    ProfilesFileContents contents;
    std::string oddity;
};
ReadProfilesResult ReadProfilesFile(const std::string& path, std::uint64_t maxBytes);

// Appends a line of profiles.dat and its CR LF.
void AppendProfilesFileLine(std::string& out, std::string_view line);

// Writes the text of profiles.dat (the two names, then a line per profile) to sink in pieces of a
// quarter of a megabyte, so that no whole copy of a large store is ever made. Stops at the first piece the sink
// refuses; false then.
bool WriteProfilesText(std::string_view currentProfile, std::string_view currentFormat,
                       std::span<const Profile* const> profiles, const std::function<bool(std::string_view)>& sink);

} // namespace orvex
