// Ducking: while an announcement speaks, the other effects play at a
// fraction of their volume, and the tune too, so the news the player needs
// stands above the battle. The volume each request computes stays as it is;
// only what the library plays is lowered for the announcement's length and a
// short hold after it: the effects that start meanwhile start lower, the
// ones already playing are turned down, and all of them are put back when it
// ends. The game's sound bank and the mix test's player share this.
#pragma once

#include <allegro.h>

class Ducking {
public:
    // Of the volume an effect or the tune would have; about -14 dB.
    static constexpr int PERCENT = 20;
    static constexpr int TICKS_PER_SECOND = 25;
    static constexpr int MAX_HELD = 64;   // the library's voices, at most
    // Ticks the rest stays down after an announcement ends: announcements
    // often follow each other closely, and coming up between them for a
    // moment would pump the battle under the next one.
    static constexpr int HOLD_TICKS = 8;
    // Milliseconds a voice takes to go down or back up: short enough not to
    // cover the start of the words, long enough not to click.
    static constexpr int RAMP_MS = 20;

    // `volume` (0..255) as it plays while ducked or not.
    static constexpr int applied(int volume, bool ducked)
    {
        return ducked ? volume * PERCENT / 100 : volume;
    }

    struct Held {
        int voice;
        const SAMPLE* sample;
        int volume;   // to put back
    };

    bool on;
    int heldCount;
    Held held[MAX_HELD];

    Ducking();

    // Turns down every voice now playing one of `samples` (the effects, not
    // the announcements), and every note the tune is sounding.
    void lower(const SAMPLE* const* samples, int count);
    // An effect started ducked at `voice`, to be put back to `volume`.
    void started(int voice, const SAMPLE* sample, int volume);
    // Every effect's voice turned down that still plays its sample goes back
    // up; the tune's notes come back with the library's MIDI volume.
    void restore();

private:
    void lowerTune();
};
