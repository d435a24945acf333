// BestReplays: the replays of the games that entered the high-score table,
// kept beside last.flr as best-<score>-<date>.flr so a player can watch a
// best game again. A run that ends keeps its recording once for every game
// of its summary that entered the table; the folder then keeps the KEPT
// highest scores and drops the rest, an older file going first among equal
// scores. Files of other names in the folder are never touched.
#pragma once

#include <ctime>
#include <string>

class ReplayFile;

class BestReplays {
public:
    static constexpr int KEPT = 10;

    // best-1234-20261215-173000.flr for a score at a local time.
    static std::string fileName(int score, std::time_t when);
    // The score in a best replay's file name; false for any other name.
    static bool scoreOf(const std::string& name, int& score);

    // Writes `replay` into `folder` for each game of its summary that
    // entered the table, then prunes. Returns how many were written; a
    // write that failed is named in `problem`.
    static int keep(const ReplayFile& replay, const std::string& folder, std::time_t when,
                    std::string& problem);
    // Removes all but the KEPT best replays in `folder`.
    static void prune(const std::string& folder);
};
