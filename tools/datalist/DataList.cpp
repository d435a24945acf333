// flakline_datalist: prints the game's list of data files, one name a line,
// relative to the game folder. The shell tests read the list from here, so
// they check exactly the files the game loads.
//
//   flakline_datalist            every file, in the order the game checks them
//   flakline_datalist sounds     the sound effects, by sound id
//   flakline_datalist tunes      the tunes, by tune number
//
// Exit codes: 0 listed, 2 usage.
#include <cstdio>
#include <cstring>

#include "files/DataFiles.h"

namespace {

template <typename List> void print(const List& names)
{
    for (const char* name : names)
        std::printf("%s\n", name);
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        print(DataFiles::NAMES);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "sounds") == 0) {
        print(DataFiles::SOUNDS);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "tunes") == 0) {
        print(DataFiles::TUNES);
        return 0;
    }
    std::fprintf(stderr, "usage: flakline_datalist [sounds|tunes]\n");
    return 2;
}
