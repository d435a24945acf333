// BestReplays: the replays of the games that entered the high-score table,
// kept beside last.flr under a BestReplayName so a player can watch a best
// game again. A run that ends keeps its recording once for every game of its
// summary that entered the table, each file naming its own game (watched from
// that game's battle, ReplayFile::watchStart) and stamped with the time that
// game ended, never over another file: two games of one score in one second
// (two copies, or one run) each get a name of their own.
// The folder then keeps the KEPT highest scores and drops the rest, an older
// file going first among equal scores. Only regular files whose whole name
// is of the pattern count; anything else in the folder (another name, a
// folder, a FIFO, a link) is never counted or touched.
#pragma once

#include <ctime>
#include <string>

class ReplayFile;

class BestReplays {
public:
    static constexpr int KEPT = 10;

    // Writes `replay` into `folder` for each game of its summary that
    // entered the table, then prunes; `when` stamps a game whose summary
    // line does not say when it ended. Returns how many were written; a
    // write that failed is named in `problem`.
    static int keep(const ReplayFile& replay, const std::string& folder, std::time_t when,
                    std::string& problem);
    // Removes all but the KEPT best replays in `folder`.
    static void prune(const std::string& folder);
};
