// PlainFile: reads a file that the game expects to be a plain one (a data
// file, the high-score table, the settings, a replay) without ever blocking
// on it. Opened
// with O_NONBLOCK, a FIFO does not wait for a writer; fstat then refuses it
// along with devices and folders, so a link to /dev/zero is never read
// either; and no more than a limit is read, so a huge file costs no more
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
        TooLarge,     // readAll only: more than the limit
        ReadError,    // readAll only: a read failed part way
    };

    // Reads at most `limit` bytes of `path` into `head`.
    static Status readHead(const char* path, size_t limit, std::string& head, uint64_t& size);
    // Reads the whole of `path` into `bytes` when it holds at most `limit`
    // bytes. On CannotOpen errno tells why.
    static Status readAll(const std::string& path, size_t limit, std::string& bytes);
    // What a Status other than Read means, for a one-line message.
    static const char* describe(Status status);
};
