// BestReplayName: the name of a best replay, best-<score>-<date>[-<n>].flr,
// the date the local time as YYYYmmdd-HHMMSS and <n> a sequence number from 1
// up, added when a game of the same score in the same second already had the
// plain name. Only a name wholly of that pattern, its numbers written as the
// game writes them (no sign, no leading zero), is read as one, so a name read
// gives back the same name, and a file the player named by hand is not taken
// for one.
#pragma once

#include <ctime>
#include <string>

struct BestReplayName {
    BestReplayName();

    // best-1234-20261215-173000.flr for a score at a local time, with
    // -<sequence> before .flr for a sequence above 0.
    static std::string of(int score, std::time_t when, int sequence = 0);
    // False, and `parsed` as it was, for any name not wholly of the pattern.
    static bool parse(const std::string& name, BestReplayName& parsed);
    static bool isOne(const std::string& name);
    // The name again.
    std::string text() const;
    // Whether this one goes before `other` in the kept order: the higher
    // score, and among equal scores the newer (a later date, or in the same
    // second the higher sequence, which was claimed later).
    bool keptBefore(const BestReplayName& other) const;

    int score;
    std::string date;   // YYYYmmdd-HHMMSS, which sorts as the time does
    int sequence;       // 0 without one
};
