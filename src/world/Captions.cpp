/*
 * Turns sound starts into a timed line of text. reset() takes the bank's start counts as a
 * baseline, update() compares each announcement's count with the one last seen and restarts the
 * countdown on a change, and draw() paints whatever line is left. The countdown runs even while
 * captions are not shown.
 */
#include "world/Captions.h"

#include <cstring>

#include "console/Console.h"
#include "env/SoundEntry.h"

namespace {

constexpr int TOP = 12;              // pixels from the top of the screen to the text
constexpr int BAND_MARGIN = 4;       // pixels of band around the text
constexpr int TEXT_HEIGHT = 8;       // pixels, the font's
constexpr int CHARACTER_WIDTH = 8;   // pixels, the font's

struct CaptionLine {
    SoundBank::Id id;
    const char* text;
};

// What each announcement says, as the data generator speaks it.
constexpr CaptionLine LINES[] = {
    {SoundBank::NEW_MINE, "Mine field ready."},
    {SoundBank::NEW_NEST, "Machine gun ready."},
    {SoundBank::NEW_CANNON, "New cannon ready."},
    {SoundBank::NEW_SABOT, "Sabot round ready."},
    {SoundBank::NO_MORE, "None left!"},
    {SoundBank::NO_BUILD, "Can't build there!"},
    {SoundBank::LOAD_SABOT, "Sabot loaded."},
    {SoundBank::HIGH_SCORE, "New high score!"},
    {SoundBank::DEFENCE_DESTROYED, "We lost a gun!"},
    {SoundBank::POUNDING, "Orks at the gun!"},
};

}   // namespace

Captions::Captions() : shown(false), line(nullptr), ticksLeft(0), seenStarts{} {}

const char* Captions::lineFor(int id)
{
    for (const CaptionLine& caption : LINES)
        if (caption.id == id)
            return caption.text;
    return nullptr;
}

void Captions::reset(const SoundBank& bank)
{
    line = nullptr;
    ticksLeft = 0;
    for (int id = 0; id < SoundBank::SOUND_COUNT; ++id)
        seenStarts[id] = bank.sounds[id]->startCount;
}

void Captions::update(const SoundBank& bank)
{
    // Ageing comes before the search for new starts, so a line set below keeps its full 50 ticks.
    if (ticksLeft > 0 && --ticksLeft == 0)
        line = nullptr;
    for (const CaptionLine& caption : LINES) {
        const int starts = bank.sounds[caption.id]->startCount;
        // Any difference counts as one start, however many happened since the last call.
        if (starts == seenStarts[caption.id])
            continue;
        seenStarts[caption.id] = starts;
        // When several announcements start in one tick, the one latest in LINES wins.
        line = caption.text;
        ticksLeft = SHOW_TICKS;
    }
}

void Captions::draw(BITMAP* dest) const
{
    if (!shown || !line)
        return;
    const int centre = (SCREEN_W - Console::PANEL_WIDTH) / 2;
    const int half = static_cast<int>(std::strlen(line)) * CHARACTER_WIDTH / 2;
    // "None left!" has 10 characters, so half is 40 and the band runs from centre - 44 to centre +
    // 44, rows 8 to 23.
    rectfill(dest, centre - half - BAND_MARGIN, TOP - BAND_MARGIN, centre + half + BAND_MARGIN,
             TOP + TEXT_HEIGHT + BAND_MARGIN - 1, makecol(0, 0, 0));
    textout_centre_ex(dest, font, line, centre, TOP, makecol(255, 255, 255), -1);
}
