// SoundBank: every sound effect of the game, loaded once at start and played
// positionally. A caller asks for a sound id at a screen position; the bank
// turns the position into loudness and pan, applies the player's volume and
// speaker setting, and keeps each sound from restarting too often. Requests are
// collected during a tick and started together by update.
#pragma once

#include "world/Vertex.h"

class SoundEntry;

class SoundBank {
public:
    static constexpr int SOUND_COUNT = 30;
    static constexpr int LOADED_SOUND_COUNT = 27;   // ids 0..26 have files

    SoundEntry* sounds[SOUND_COUNT];
    int sfxVolume;          // 0..10
    bool speakersSwapped;   // mirrors every pan; set at start

    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    void play(int id, const Vertex& at);
    void update();
};
