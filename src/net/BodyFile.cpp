#include "BodyFile.h"

#include "files/SystemError.h"

#include <cerrno>

namespace orvex {

BodyFile::~BodyFile()
{
    close();
}

bool BodyFile::open()
{
    if (m_file != nullptr) {
        return true;
    }
    if (failed()) {
        return false;
    }
    // Binary: the body is kept exactly as the server sent it.
    m_file = std::fopen(m_path.c_str(), "wb");
    if (m_file == nullptr) {
        const int error = errno;
        m_error = "cannot open " + m_path + " for writing: " + SystemErrorText(error);
        return false;
    }
    return true;
}

bool BodyFile::write(const char* data, std::size_t size)
{
    if (!open()) {
        return false;
    }
    if (std::fwrite(data, 1, size, m_file) != size) {
        const int error = errno;
        m_error = "cannot write " + m_path + ": " + SystemErrorText(error);
        return false;
    }
    return true;
}

bool BodyFile::close()
{
    if (m_file == nullptr) {
        return !failed();
    }
    const bool closed = std::fclose(m_file) == 0;
    const int error = errno;
    m_file = nullptr;
    if (!closed && !failed()) {
        m_error = "cannot write " + m_path + ": " + SystemErrorText(error);
    }
    return !failed();
}

} // namespace orvex
