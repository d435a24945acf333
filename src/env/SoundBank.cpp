#include "env/SoundBank.h"

#include <iterator>

#include "env/SoundEntry.h"
#include "files/DataFiles.h"

namespace {

struct SoundFile {
    SoundBank::Id id;
    int minGap;   // updates between starts
};

// How often each sound may start: voices and the panel's announcements are
// long and would stutter if restarted, gunfire must keep up with the guns.
constexpr SoundFile SOUND_FILES[] = {
    {SoundBank::ARGH1, 30},       {SoundBank::ARGH2, 15},
    {SoundBank::ARGH3, 20},       {SoundBank::CANNON, 2},
    {SoundBank::CHINK1, 5},       {SoundBank::CHINK2, 8},
    {SoundBank::CHINK3, 6},       {SoundBank::CRASH1, 8},
    {SoundBank::CRASH2, 8},       {SoundBank::FLAK, 4},
    {SoundBank::GUNS, 2},         {SoundBank::JET, 11},
    {SoundBank::PROP, 11},        {SoundBank::SPLASH_BIG, 10},
    {SoundBank::SPLASH_SMALL, 8}, {SoundBank::SPLAT, 10},
    {SoundBank::NEW_MINE, 50},    {SoundBank::GUN_JAM, 5},
    {SoundBank::NEW_NEST, 50},    {SoundBank::NEW_CANNON, 50},
    {SoundBank::NEW_SABOT, 50},   {SoundBank::NO_MORE, 50},
    {SoundBank::NO_BUILD, 50},    {SoundBank::LOAD_SABOT, 50},
    {SoundBank::HIGH_SCORE, 50},  {SoundBank::DEFENCE_DESTROYED, 50},
    {SoundBank::POUNDING, 50},
};

constexpr bool inIdOrder()
{
    for (int i = 0; i < static_cast<int>(std::size(SOUND_FILES)); ++i) {
        if (SOUND_FILES[i].id != i)
            return false;
    }
    return true;
}

static_assert(std::size(SOUND_FILES) == SoundBank::LOADED_SOUND_COUNT, "a gap for every sound id");
static_assert(inIdOrder(), "the table is indexed by sound id");
static_assert(DataFiles::SOUNDS.size() == SoundBank::LOADED_SOUND_COUNT, "a file for every id");

constexpr int START_SFX_VOLUME = 9;   // of 10

}   // namespace

SoundBank::SoundBank(TrialLoad* trial)
    : sounds{}, sfxVolume(START_SFX_VOLUME), speakersSwapped(true)
{
    for (int id = 0; id < SOUND_COUNT; ++id)
        sounds[id] = new SoundEntry();
    for (int id = 0; id < LOADED_SOUND_COUNT; ++id)
        sounds[id]->load(DataFiles::SOUNDS[id], SOUND_FILES[id].minGap, trial);
}

SoundBank::~SoundBank()
{
    for (SoundEntry* entry : sounds)
        delete entry;
}

void SoundBank::play(int id, const Vertex& at)
{
    if (id < 0 || id >= SOUND_COUNT)
        return;
    SoundEntry& entry = *sounds[id];
    if (!entry.request(at.x, at.y))
        return;
    // The entry stores the scaled volume, so a later request of the same tick
    // is compared against what would actually be heard.
    entry.volume = entry.volume * sfxVolume / 10;
    if (speakersSwapped)
        entry.pan = 255 - entry.pan;
}

void SoundBank::update()
{
    for (SoundEntry* entry : sounds)
        entry->update();
}
