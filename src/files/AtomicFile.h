#pragma once

#include <string>
#include <string_view>

namespace orvex {

// Replaces the file at path by the content in one step: a temporary file in the same directory is
// written, flushed to disk and renamed over it. True on success; on failure the old file is untouched
// and the temporary file is removed.
bool WriteFileAtomically(const std::string& path, std::string_view content);

// The whole content of a file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

} // namespace orvex
