#include "files/PlainFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens `path` for reading without blocking (a FIFO or a device must never
// hang the game) and keeps it only when it is a regular file. Returns the
// descriptor, or -1 with `status` saying why not.
int openRegular(const char* path, struct stat& info, PlainFile::Status& status)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status = PlainFile::CannotOpen;
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        status = PlainFile::NotRegular;
        return -1;
    }
    return fd;
}

}   // namespace

PlainFile::Status PlainFile::readHead(const char* path, size_t limit, std::string& head,
                                      uint64_t& size)
{
    head.clear();
    size = 0;
    struct stat info;
    Status status = Read;
    const int fd = openRegular(path, info, status);
    if (fd < 0)
        return status;
    size = static_cast<uint64_t>(info.st_size);
    head.resize(size < limit ? static_cast<size_t>(size) : limit);
    size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = read(fd, &head[got], head.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    // A file that shrank while it was read ends where the reading did.
    head.resize(got);
    return Read;
}

PlainFile::Status PlainFile::readAll(const std::string& path, size_t limit, std::string& bytes)
{
    bytes.clear();
    struct stat info;
    Status status = Read;
    const int fd = openRegular(path.c_str(), info, status);
    if (fd < 0)
        return status;
    if (static_cast<uint64_t>(info.st_size) > limit) {
        close(fd);
        return TooLarge;
    }
    // The size is only a hint: a file that grows while it is read is read
    // one byte past the limit, which is enough to refuse it.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) {
                status = TooLarge;
                break;
            }
            bytes.resize(std::min(limit + 1, got * 2 + 4096));
        }
        const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            status = ReadError;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(status == Read ? got : 0);
    return status;
}

const char* PlainFile::describe(Status status)
{
    switch (status) {
    case Read:
        return "read";
    case CannotOpen:
        return std::strerror(errno);
    case NotRegular:
        return "not a regular file";
    case TooLarge:
        return "too large";
    case ReadError:
        return "cannot be read";
    }
    return "cannot be read";
}
