#include "env/Ducking.h"

Ducking::Ducking() : on(false), heldCount(0), held{} {}

void Ducking::lower(const SAMPLE* const* samples, int count)
{
    on = true;
    const int voices = digi_driver ? digi_driver->voices : 0;
    for (int voice = 0; voice < voices && heldCount < MAX_HELD; ++voice) {
        const SAMPLE* playing = voice_check(voice);
        if (!playing)
            continue;
        for (int i = 0; i < count; ++i) {
            if (samples[i] != playing)
                continue;
            const int volume = voice_get_volume(voice);
            held[heldCount++] = Held{voice, playing, volume};
            voice_set_volume(voice, applied(volume, true));
            break;
        }
    }
}

void Ducking::started(int voice, const SAMPLE* sample, int volume)
{
    if (voice >= 0 && heldCount < MAX_HELD)
        held[heldCount++] = Held{voice, sample, volume};
}

void Ducking::restore()
{
    for (int i = 0; i < heldCount; ++i)
        if (voice_check(held[i].voice) == held[i].sample)
            voice_set_volume(held[i].voice, held[i].volume);
    heldCount = 0;
    on = false;
}
