// MusicVolume: the player's music volume, 0 to 10, as the library's MIDI
// volume. It acts on the tunes alone (the software synth's notes), never on
// the effects, whose volume the sound bank computes per request. Each step
// is the same number of decibels, so the row sounds even to the ear; step 0
// is silence.
#pragma once

class MusicVolume {
public:
    static constexpr int MAX = 10;
    static constexpr int START = 9;
    static constexpr double STEP_DB = 1.0;   // decibels between two steps

    // The library's MIDI volume (0 to 255) for `step`, clamped into 0..MAX.
    static int midiLevel(int step);
    // Sets the library's MIDI volume, lowered while an announcement speaks
    // (Ducking); harmless before sound is installed.
    static void apply(int step, bool ducked = false);
};
