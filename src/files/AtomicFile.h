#pragma once

#include <string>
#include <string_view>

namespace orvex {

// The outcome of a file operation: true when it worked; otherwise error says why, with the path and
// the system's text ("cannot write /home/ann/profiles.dat: No space left on device").
struct FileResult
{
    std::string error;

    explicit operator bool() const { return error.empty(); }
    bool ok() const { return error.empty(); }
};

// Replaces the file at path by the content in one step: a temporary file in the same directory is
// written, flushed to disk and renamed over it. On failure the old file is untouched, the temporary
// file is removed and the result says why.
FileResult WriteFileAtomically(const std::string& path, std::string_view content);

// The whole content of a file; on failure the result says why it cannot be opened or read.
FileResult ReadWholeFile(const std::string& path, std::string& content);

} // namespace orvex
