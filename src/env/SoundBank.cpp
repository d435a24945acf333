#include "env/SoundBank.h"

#include "env/SoundEntry.h"

namespace {

struct SoundFile {
    const char* name;
    int minGap;   // updates between starts
};

// Indexed by sound id; ids 27 to 29 have no file and keep the fresh entry.
constexpr SoundFile SOUND_FILES[SoundBank::LOADED_SOUND_COUNT] = {
    {"sounds/argh1.wav", 30},     {"sounds/argh2.wav", 15},     {"sounds/argh3.wav", 20},
    {"sounds/cannon.wav", 2},     {"sounds/chink1.wav", 5},     {"sounds/chink2.wav", 8},
    {"sounds/chink3.wav", 6},     {"sounds/crash1.wav", 8},     {"sounds/crash2.wav", 8},
    {"sounds/flack.wav", 4},      {"sounds/guns.wav", 2},       {"sounds/jet.wav", 11},
    {"sounds/prop.wav", 11},      {"sounds/splashbg.wav", 10},  {"sounds/splashsm.wav", 8},
    {"sounds/splat.wav", 10},     {"sounds/newMine.wav", 50},   {"sounds/GunJam.wav", 5},
    {"sounds/newMG.wav", 50},     {"sounds/newCannon.wav", 50}, {"sounds/newSabbot.wav", 50},
    {"sounds/nomore.wav", 50},    {"sounds/nobuild.wav", 50},   {"sounds/loadSabbot.wav", 50},
    {"sounds/HighScore.wav", 50}, {"sounds/canargh.wav", 50},   {"sounds/canover.wav", 50},
};

constexpr int START_SFX_VOLUME = 9;   // of 10

}   // namespace

SoundBank::SoundBank() : sounds{}, sfxVolume(START_SFX_VOLUME), speakersSwapped(true)
{
    for (int id = 0; id < SOUND_COUNT; ++id)
        sounds[id] = new SoundEntry();
    for (int id = 0; id < LOADED_SOUND_COUNT; ++id)
        sounds[id]->load(SOUND_FILES[id].name, SOUND_FILES[id].minGap);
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
