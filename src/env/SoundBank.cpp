/*
 * Queues sound requests and starts them in one pass, lowering the effects and the tune while a
 * voice speaks. play only marks an entry as pending and fixes its volume and pan; nothing is heard
 * until update. That looks for pending announcements first, then ducks, then starts the pending
 * entries and counts the announcement down. The entries' counters advance only there, so gaps and
 * ducking are both measured in calls to update.
 */
#include "env/SoundBank.h"

#include <algorithm>
#include <iterator>

#include "env/MusicVolume.h"
#include "env/SoundEntry.h"
#include "files/DataFiles.h"

namespace {

struct SoundFile {
    SoundBank::Id id;
    // A request needs a count above the gap, and the starting update already counts one: with 2,
    // starts are at least three updates apart.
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
// Swapped rows would still compile and silently give two sounds each other's gap.
static_assert(inIdOrder(), "the table is indexed by sound id");
static_assert(DataFiles::SOUNDS.size() == SoundBank::LOADED_SOUND_COUNT, "a file for every id");

constexpr int START_SFX_VOLUME = 9;   // of 10

// The panel's voices. The high-score call is left out: it speaks on the
// game-over page, where nothing is left to duck.
constexpr SoundBank::Id ANNOUNCEMENTS[] = {
    SoundBank::NEW_MINE,   SoundBank::NEW_NEST,          SoundBank::NEW_CANNON,
    SoundBank::NEW_SABOT,  SoundBank::NO_MORE,           SoundBank::NO_BUILD,
    SoundBank::LOAD_SABOT, SoundBank::DEFENCE_DESTROYED, SoundBank::POUNDING,
};

}   // namespace

SoundBank::SoundBank(TrialLoad* trial)
    : sounds{}, sfxVolume(START_SFX_VOLUME), musicVolume(MusicVolume::START), speakersSwapped(true),
      muted(false), announcementsMuted(false), speakingTicks(0), ducking()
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
    // Tested before the entry is touched, so a muted request neither becomes pending nor restarts
    // the gap.
    if (id < 0 || id >= SOUND_COUNT || muted || (announcementsMuted && announces(id)))
        return;
    SoundEntry& entry = *sounds[id];
    if (!entry.request(at.x, at.y))
        return;
    // The entry stores the scaled volume, so a later request of the same tick
    // is compared against what would actually be heard.
    entry.volume = entry.volume * sfxVolume / 10;
    // Reached only after request has computed a fresh pan, so it is mirrored once: the left edge
    // gives 255 and becomes 0.
    if (speakersSwapped)
        entry.pan = 255 - entry.pan;
}

bool SoundBank::announces(int id)
{
    for (const Id voice : ANNOUNCEMENTS)
        if (voice == id)
            return true;
    return false;
}

void SoundBank::update()
{
    for (const Id voice : ANNOUNCEMENTS) {
        const SoundEntry& entry = *sounds[voice];
        // A count of 0 means pending, and the start loop below advances it, so this must come
        // first. The longer remaining time wins when announcements overlap.
        if (entry.ticksSinceStart == 0 && entry.sample)
            speakingTicks = std::max(speakingTicks, entry.lengthTicks() + Ducking::HOLD_TICKS);
    }
    // While ducking is on, another announcement only extends speakingTicks. Lowering before the
    // start loop lets effects of this same update start lowered.
    if (speakingTicks > 0 && !ducking.on) {
        const SAMPLE* effects[SOUND_COUNT];
        int count = 0;
        for (int id = 0; id < SOUND_COUNT; ++id)
            if (!announces(id) && sounds[id]->sample)
                effects[count++] = sounds[id]->sample;
        ducking.lower(effects, count);
        MusicVolume::apply(musicVolume, true);
    }
    for (int id = 0; id < SOUND_COUNT; ++id) {
        SoundEntry& entry = *sounds[id];
        const bool lowered = ducking.on && !announces(id);
        const int voice = entry.update(lowered);
        // Also called when nothing started: voice is then -1, and the sample may be null.
        if (lowered)
            ducking.started(voice, entry.sample, entry.volume);
    }
    // The starting update counts too, so a value of 3 ends the ducking in the third update.
    if (speakingTicks > 0 && --speakingTicks == 0)
        endDucking();
}

void SoundBank::endDucking()
{
    speakingTicks = 0;
    if (!ducking.on)
        return;
    ducking.restore();
    MusicVolume::apply(musicVolume);
}
