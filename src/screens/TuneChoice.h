// TuneChoice: the background-music choices of the options page. Choice 0 is
// silence; 1 to 4 name the Menu's tunes, which are loaded in file order, not
// in the order the page offers them.
#pragma once

#include <allegro.h>

class TuneChoice {
public:
    static constexpr int COUNT = 5;   // "None" and the four tunes

    // The name the page shows, or nullptr outside 0..COUNT-1.
    static const char* name(int choice);
    // The tune to loop for a choice; nullptr (which stops the music) for
    // "None" or a choice outside the range.
    static MIDI* tune(int choice, MIDI* const (&tunes)[4]);
};
