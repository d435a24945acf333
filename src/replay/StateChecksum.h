// StateChecksum: a 32-bit fingerprint of everything that decides how a game
// goes on - the screen, the player's options, the console's score, threat,
// counters and stocks, the state and position of every pooled object, the
// crosshair and the number of random draws made. Two runs whose fingerprints
// agree after the same tick are, for every practical purpose, in the same
// state; a replay stores them to find where a playback drifts. Pictures,
// sounds and the high-score table are left out: they never feed back into the
// game.
#pragma once

#include <cstdint>
#include <vector>

class Menu;
class World;

class StateChecksum {
public:
    // One named part of the state: a plain value, or the hash of a whole
    // pool. Kept beside a scenario replay, they name what a change of play
    // changed first.
    struct Field {
        const char* name;
        int64_t value;
    };

    // `withDraws` false gives the sum of replays before format version 3.
    static uint32_t of(const Menu& menu, bool withDraws = true);
    // The World's part alone (with the draws), for tests that run a World
    // without a Menu.
    static uint32_t ofWorld(const World& world);
    static std::vector<Field> fields(const Menu& menu);
};
