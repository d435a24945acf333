// PlainFile: reads the start of a file that the game expects to be a plain
// one (a data file, the high-score table) without ever blocking on it. Opened
// with O_NONBLOCK, a FIFO does not wait for a writer; fstat then refuses it
// along with devices and folders, so a link to /dev/zero is never read
// either; and only the first bytes are read, so a huge file costs no more
// than a small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class PlainFile {
public:
    enum Status {
        Read,         // `head` holds the first bytes, `size` the whole size
        CannotOpen,   // missing, or no permission to read it
        NotRegular,   // a FIFO, device, folder or socket
    };

    // Reads at most `limit` bytes of `path` into `head`.
    static Status readHead(const char* path, size_t limit, std::string& head, uint64_t& size);
};
