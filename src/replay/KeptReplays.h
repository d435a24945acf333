// KeptReplays: what the replays folder holds for the player to watch, as the
// scores page lists it: last.flr (the last run) first, then each best replay
// in the order they are kept (BestReplays), each with whether it can be
// played and, when not, why in one line. A file that is missing, damaged, of
// another game or of another play revision is listed as such, never
// removed, and reading one never ends the game. Only regular files under the
// best replays' own names are listed, as BestReplays counts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ReplayFile;

class KeptReplays {
public:
    enum State {
        Ok,              // plays in this game
        Missing,         // no such file (last.flr before any run ended)
        Damaged,         // not a replay this game can read: truncated, corrupt, not a file
        OtherRevision,   // a replay of another play revision or a newer format
    };

    struct Entry {
        std::string name;   // the file's name in the folder
        std::string path;
        // The score of the game it shows: a best replay's from its name,
        // last.flr's its last game's; -1 when unknown.
        int score;
        State state;
        std::string reason;   // one printable line; empty when Ok
        // ReplayFile::watchStart and watchEnd; 0 unless Ok.
        uint32_t watchStart;
        uint32_t watchEnd;
    };

    // Every replay of `folder` the player may watch, last.flr first (listed
    // as Missing when it is not there). An empty folder name lists nothing.
    static std::vector<Entry> list(const std::string& folder);
    // One file as list() would see it; when it is Ok and `loaded` is given,
    // the replay read is left there for playing.
    static Entry inspect(const std::string& path, ReplayFile* loaded = nullptr);
};
