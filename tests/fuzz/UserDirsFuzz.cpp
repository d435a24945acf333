// Fuzz target for the reader of user-dirs.dirs: whatever the file holds, the
// pictures folder read from it is none or an absolute path of one line with
// no zero byte in it, and a file holding just that folder, quoted and
// escaped as the XDG tools write it, reads back as the same folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/UserFolders.h"

namespace {

constexpr const char* FUZZ_HOME = "/home/player";

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "user-dirs fuzz: %s\n", what);
        std::abort();
    }
}

// The line the XDG tools would write for `folder`.
std::string lineFor(const std::string& folder)
{
    std::string line = "XDG_PICTURES_DIR=\"";
    for (char c : folder) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            line += '\\';
        line += c;
    }
    return line + "\"\n";
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string folder = UserFolders::picturesIn(text, FUZZ_HOME);
    if (folder.empty())
        return 0;
    check(folder[0] == '/', "a folder that is not absolute");
    check(folder.find('\0') == std::string::npos, "a zero byte in the folder");
    check(folder.find('\n') == std::string::npos, "a line break in the folder");
    check(UserFolders::picturesIn(lineFor(folder), FUZZ_HOME) == folder,
          "the folder written out reads back as another");
    // A relative home is never used.
    const std::string relative = UserFolders::picturesIn(text, "relative");
    check(relative.empty() || relative[0] == '/', "a folder under a relative home");
    return 0;
}
