#include "BodyFile.h"

#include "files/AtomicFile.h"
#include "files/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

BodyFile::~BodyFile()
{
    closeFile();
    if (!m_committed && !m_temporary.empty()) {
        unlink(m_temporary.c_str());
    }
}

bool BodyFile::open()
{
    if (m_file != nullptr) {
        return true;
    }
    if (failed()) {
        return false;
    }
    m_target = FollowLinks(m_path);
    struct stat old = {};
    const bool exists = stat(m_target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // Binary: the body is kept exactly as the server sent it.
        m_file = std::fopen(m_path.c_str(), "wb");
    } else {
        // Answers of fetches killed in the middle are of no use to anyone.
        RemoveStaleTemporaryFiles(m_target);
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            m_temporary = TemporaryFileName(m_target);
            fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
            if (fd < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd >= 0 && exists) {
            (void)fchmod(fd, old.st_mode & 07777);
        }
        m_file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (m_file == nullptr) {
            const int error = errno;
            if (fd >= 0) {
                close(fd);
                unlink(m_temporary.c_str());
            }
            m_temporary.clear();
            errno = error;
        }
    }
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

bool BodyFile::closeFile()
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

bool BodyFile::commit()
{
    if (!open() || !closeFile()) {
        return false;
    }
    if (!m_temporary.empty() && rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        m_error = "cannot replace " + m_path + ": " + SystemErrorText(error);
        return false;
    }
    m_committed = true;
    return true;
}

} // namespace orvex
