/*
 * Turns a choice number of the options page into its label or its tune, through two tables indexed
 * by that number.
 */
#include "screens/TuneChoice.h"

namespace {

constexpr const char* NAMES[TuneChoice::COUNT] = {"None", "It's Raining Men", "O Fortuna",
                                                  "Mars God of War", "Infernal Dance"};
// Index into the Menu's tunes for each choice; -1 is silence.
constexpr int SLOTS[TuneChoice::COUNT] = {-1, 1, 0, 2, 3};

}   // namespace

const char* TuneChoice::name(int choice)
{
    if (choice < 0 || choice >= COUNT)
        return nullptr;
    return NAMES[choice];
}

MIDI* TuneChoice::tune(int choice, MIDI* const (&tunes)[4])
{
    // The range test runs first, so SLOTS is only read in bounds; choice 2 gives tunes[0].
    if (choice < 0 || choice >= COUNT || SLOTS[choice] < 0)
        return nullptr;
    return tunes[SLOTS[choice]];
}
