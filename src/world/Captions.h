// Captions: each spoken announcement also as a line of text at the top of
// the battlefield for two seconds, for a player who cannot hear it or plays
// muted. It watches the sound bank's start counts, so a line shows exactly
// when its voice starts, however the announcement was asked for. Like the
// score pop-ups it is the player's feedback only: nothing in play reads it,
// it draws no random numbers and the replay checksum leaves it out.
#pragma once

#include <allegro.h>

#include "env/SoundBank.h"

class Captions {
public:
    static constexpr int SHOW_TICKS = 50;   // 2 s at 25 ticks a second

    bool shown;         // the player's setting; off at start
    const char* line;   // the announcement on screen, null when none
    int ticksLeft;
    int seenStarts[SoundBank::SOUND_COUNT];

    Captions();

    // The words sound `id` speaks, null for a sound that is no announcement.
    static const char* lineFor(int id);
    // A new game: no line, the bank's starts so far already seen.
    void reset(const SoundBank& bank);
    // Once a tick, after the bank's update: the latest announcement that
    // started since the last call takes the line, the line ages.
    void update(const SoundBank& bank);
    // White text on a dark band, centred over the battlefield.
    void draw(BITMAP* dest) const;
};
