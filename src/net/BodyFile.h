#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace orvex {

// The output file of a fetch: created or emptied only when the first byte of an accepted answer
// arrives (or when an accepted answer has no body), then written byte for byte.
class BodyFile
{
public:
    explicit BodyFile(std::string path) : m_path(std::move(path)) {}
    ~BodyFile();

    BodyFile(const BodyFile&) = delete;
    BodyFile& operator=(const BodyFile&) = delete;

    // Opens the file when it is not open yet. False, with the reason in error(), when it cannot be.
    bool open();
    // Appends the bytes, opening the file first. False when the file cannot be opened or written.
    bool write(const char* data, std::size_t size);
    // Closes the file; false when the last bytes could not be written.
    bool close();

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    std::string m_error;
};

} // namespace orvex
