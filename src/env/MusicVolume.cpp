/*
 * Maps a music step to a MIDI level on a decibel curve and hands it, ducked on request, to the
 * library.
 */
#include "env/MusicVolume.h"

#include "env/Ducking.h"

#include <allegro.h>
#include <cmath>

namespace {

constexpr int FULL = 255;   // the library's loudest MIDI volume

}   // namespace

int MusicVolume::midiLevel(int step)
{
    if (step <= 0)
        return 0;
    if (step >= MAX)
        return FULL;
    const double below = (MAX - step) * STEP_DB;
    // Step 9 lies 1 dB below full: 255 x 0.891 rounds to 227.
    return static_cast<int>(std::lround(FULL * std::pow(10.0, -below / 20.0)));
}

void MusicVolume::apply(int step, bool ducked)
{
    // The -1 leaves the digital volume unchanged; ducked, step 9 sets 227 x 20 / 100 = 45.
    set_volume(-1, Ducking::applied(midiLevel(step), ducked));
}
