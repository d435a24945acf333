#include "files/PlainFile.h"

#include <cerrno>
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
