// SoundBank: every sound effect of the game, loaded once at start and played
// positionally. A caller asks for a sound id at a screen position; the bank
// turns the position into loudness and pan, applies the player's volume and
// speaker setting, and keeps each sound from restarting too often. Requests are
// collected during a tick and started together by update.
#pragma once

#include "env/Ducking.h"
#include "world/Vertex.h"

class TrialLoad;
class SoundEntry;

class SoundBank {
public:
    // Every sound id; each id up to LOADED_SOUND_COUNT plays the file of the
    // same index in DataFiles::SOUNDS. The three ids after those have no file
    // and stay silent: the bank keeps their slots so that any id below
    // SOUND_COUNT is safe to ask for.
    enum Id {
        ARGH1,
        ARGH2,
        ARGH3,
        CANNON,
        CHINK1,
        CHINK2,
        CHINK3,
        CRASH1,
        CRASH2,
        FLAK,
        GUNS,
        JET,
        PROP,
        SPLASH_BIG,
        SPLASH_SMALL,
        SPLAT,
        NEW_MINE,
        GUN_JAM,
        NEW_NEST,
        NEW_CANNON,
        NEW_SABOT,
        NO_MORE,
        NO_BUILD,
        LOAD_SABOT,
        HIGH_SCORE,
        DEFENCE_DESTROYED,
        POUNDING,
        LOADED_SOUND_COUNT
    };
    static constexpr int SOUND_COUNT = LOADED_SOUND_COUNT + 3;

    SoundEntry* sounds[SOUND_COUNT];
    int sfxVolume;   // 0..10
    // 0..10, the tunes' alone (MusicVolume); the bank only keeps it, the
    // library's MIDI volume carries it.
    int musicVolume;
    bool speakersSwapped;   // mirrors every pan; set at start
    // A watched game's bank: silent while it skips (a minute of battle in
    // one frame would start a thousand sounds at once), and in the title
    // page's demo without the spoken announcements. Play never reads them.
    bool muted;
    bool announcementsMuted;

    // The samples come from `trial` where it kept them (TrialLoad), else
    // from their files.
    explicit SoundBank(TrialLoad* trial = nullptr);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    void play(int id, const Vertex& at);
    // Starts the pending sounds. An announcement among them ducks the other
    // effects and the tune for its length and a short hold (Ducking),
    // counted in updates, so a battle's ticks time it.
    void update();
    // The tune back at its volume at once, for a screen that no longer
    // updates the bank every tick (pause, game over).
    void endDucking();
    // The panel's spoken announcements, the ones that duck the rest.
    static bool announces(int id);

    int speakingTicks;   // updates left of the announcement that speaks, and its hold
    Ducking ducking;
};
