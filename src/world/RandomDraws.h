// RandomDraws: the one road every random choice of play takes to rand(). It
// only counts the draws on the way, so the state's checksum can cover how many
// were made: a change of the draw order that happens to leave the visible
// state alone is still caught at the next checksum. rand() itself stays
// unseeded and its sequence untouched.
#pragma once

#include <cstdint>
#include <cstdlib>

class RandomDraws {
public:
    // Draws since the start of the process or the last reset; a recording
    // and its playback reset it when they attach, so both count from the
    // same tick.
    static uint32_t count;

    static int next()
    {
        count++;
        return std::rand();
    }
};
