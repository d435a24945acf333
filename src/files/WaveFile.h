// WaveFile: the game's sounds read as the library's load_wav reads them, in
// one pass over the bytes. The library takes a 16-bit sound one sample at a
// time through its packfile calls, which made loading the sounds most of the
// World's start-up. Only the plain layout every sound of the game has is read
// here (a RIFF WAVE of PCM, one format chunk and then one whole data chunk of
// an even length); anything else is handed to load_wav itself, so what loads,
// what is refused and every byte of a loaded sound stay the library's.
#pragma once

#include <allegro.h>

class WaveFile {
public:
    // load_wav(path): the sound, or nullptr when the library refuses it.
    static SAMPLE* load(const char* path);
};
