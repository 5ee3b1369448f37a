#include "AtomicFile.h"

#include "SystemError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace orvex {

namespace {

// A name in the file's directory that no other writer of this or another process uses.
std::string TemporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
}

// The failure of a call that just set errno, in the words "what path: the system's reason".
FileResult Failed(const char* what, const std::string& path, int error)
{
    return FileResult{std::string(what) + " " + path + ": " + SystemErrorText(error)};
}

// 0 when all was written, else the errno of the failed write.
int WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void SyncDirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

} // namespace

FileResult WriteFileAtomically(const std::string& path, std::string_view content)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            // The temporary file is ours alone; the reason (no directory, no permission) is the path's.
            return Failed("cannot write", path, errno);
        }
    }
    if (fd < 0) {
        return Failed("cannot write", path, EEXIST);
    }
    int error = WriteAll(fd, content);
    if (error == 0 && fsync(fd) != 0) {
        error = errno;
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    const char* what = "cannot write";
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        what = "cannot replace";
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return Failed(what, path, error);
    }
    // Make the rename itself durable; the data is already safe either way.
    SyncDirectoryOf(path);
    return {};
}

FileResult ReadWholeFile(const std::string& path, std::string& content)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Failed("cannot open", path, errno);
    }
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            close(fd);
            return Failed("cannot read", path, error);
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return {};
}

} // namespace orvex
