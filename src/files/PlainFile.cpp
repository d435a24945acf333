#include "files/PlainFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PlainFile::Status PlainFile::readHead(const char* path, size_t limit, std::string& head,
                                      uint64_t& size)
{
    head.clear();
    size = 0;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return CannotOpen;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return NotRegular;
    }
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
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return CannotOpen;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return NotRegular;
    }
    if (static_cast<uint64_t>(info.st_size) > limit) {
        close(fd);
        return TooLarge;
    }
    // The size is only a hint: a file that grows while it is read is read
    // one byte past the limit, which is enough to refuse it.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    Status status = Read;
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
