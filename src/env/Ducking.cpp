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
            voice_ramp_volume(voice, RAMP_MS, applied(volume, true));
            break;
        }
    }
    lowerTune();
}

// The library's MIDI volume (MusicVolume) reaches only the notes that start
// after it changes and the keys still held, and those only at the tune's
// next event, when its player runs; a note already released or a drum rings
// on at the volume it started with, and with the synth's long releases that
// is much of what sounds. The software synth plays its notes on the
// library's top voices, kept for it, so each of those that sounds is turned
// down where it stands. Nothing turns them back up: a held key comes back
// with the MIDI volume at the tune's next event (the hold and the words are
// far longer than the gaps between the tunes' events), and raising a
// released note here would cut its fade and leave it ringing.
void Ducking::lowerTune()
{
    if (!midi_driver || midi_driver->max_voices >= 0)
        return;   // not a synth on the digital voices (or none at all)
    const int first = midi_driver->basevoice;
    for (int voice = first; voice < first + midi_driver->voices; ++voice) {
        if (voice_get_position(voice) < 0)
            continue;
        const int volume = voice_get_volume(voice);
        if (volume > 0)
            voice_ramp_volume(voice, RAMP_MS, applied(volume, true));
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
            voice_ramp_volume(held[i].voice, RAMP_MS, held[i].volume);
    heldCount = 0;
    on = false;
}
