// Fuzz target for the high-score file reader: whatever bytes the file holds,
// reading must stay inside the table, leave every name a single word of at
// most 49 characters, and the table written back out must read in again as
// the same table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "screens/HighScoreTable.h"

namespace {

struct Table {
    int scores[HighScoreTable::ROWS];
    char names[HighScoreTable::ROWS][HighScoreTable::NAME_SIZE];
    HighScoreTable table{scores, names};
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "high-score fuzz: %s\n", what);
        std::abort();
    }
}

const std::string& scratchPath()
{
    static const std::string path = "/tmp/flakline-fuzz-" + std::to_string(getpid()) + ".txt";
    return path;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Table first;
    first.table.setDefaults();
    FILE* file =
        size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
    if (!file)
        return 0;
    first.table.read(file);
    std::fclose(file);

    for (const char* name : first.names) {
        const size_t length = strnlen(name, HighScoreTable::NAME_SIZE);
        check(length < HighScoreTable::NAME_SIZE, "name without its terminating zero");
        check(length > 0, "empty name");
        for (size_t i = 0; i < length; ++i)
            check(!isBlank(name[i]), "white space inside a name");
    }

    const std::string& path = scratchPath();
    check(first.table.write(path.c_str()), "writing the table failed");
    Table second;
    second.table.setDefaults();
    second.table.insert(123456, "SENTINEL");
    file = std::fopen(path.c_str(), "r");
    check(file != nullptr, "the written file is missing");
    second.table.read(file);
    std::fclose(file);
    std::remove(path.c_str());
    for (int i = 0; i < HighScoreTable::ROWS; ++i) {
        check(first.scores[i] == second.scores[i], "score changed on the way through the file");
        check(std::strcmp(first.names[i], second.names[i]) == 0,
              "name changed on the way through the file");
    }
    return 0;
}
