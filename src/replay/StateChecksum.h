// StateChecksum: a 32-bit fingerprint of everything that decides how a game
// goes on - the screen, the player's options, the console's score, threat,
// counters and stocks, the state and position of every pooled object, and the
// crosshair. Two runs whose fingerprints agree after the same tick are, for
// every practical purpose, in the same state; a replay stores them to find
// where a playback drifts. Pictures, sounds and the high-score table are left
// out: they never feed back into the game.
#pragma once

#include <cstdint>

class Menu;

class StateChecksum {
public:
    static uint32_t of(const Menu& menu);
};
