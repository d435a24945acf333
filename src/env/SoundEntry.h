// SoundEntry: one sound effect of the SoundBank. It holds the loaded sample,
// the volume and pan of the sound waiting to start, and the count of bank
// updates since the last accepted request, which paces how often the sound may
// start again (minGap) and tells a pending request (0) from an idle entry.
#pragma once

#include <allegro.h>

class TrialLoad;
class SoundEntry {
public:
    SAMPLE* sample;        // null when the file is missing, unreadable or absent
    int ticksSinceStart;   // bank updates since the last accepted request; 0 = pending
    int minGap;            // updates that must pass before a new request is accepted
    int volume;            // 0..255, of the pending (or last) sound
    int pan;               // 0..255, 0 left, 255 right
    // How many times update has actually handed the sample to the library;
    // lets callers (and tests) see what was heard.
    int startCount;

    SoundEntry();
    ~SoundEntry();
    SoundEntry(const SoundEntry&) = delete;
    SoundEntry& operator=(const SoundEntry&) = delete;

    // The sample from `trial` where it kept it, else from `file`.
    void load(const char* file, int gap, TrialLoad* trial = nullptr);
    // True when the request was accepted (it is now the pending sound).
    bool request(float x, float y);
    // Starts the pending sound, lowered when `ducked` (Ducking); the
    // request's volume stays as it was computed. The library's voice it
    // started on, or -1.
    int update(bool ducked = false);
    // The sample's length in ticks of 40 ms, 0 without one.
    int lengthTicks() const;
    int volumeAt(float x, float y) const;
    void aimAt(float x, float y);
};
