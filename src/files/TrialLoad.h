// TrialLoad: loads every data file once with the library's own loader before
// anything is built from the data. The header check vouches only for what a
// header declares; a picture whose pixels the loader still refuses comes back
// as nothing, and the game would draw that nothing much later. Failing here
// names the file instead.
//
// At start-up the loaded files are kept, and the game's loaders take them
// from here instead of reading each file a second time (takeBitmap, ...). A
// loader asking for a file that is not kept (in tests, or after the first
// taker) loads it itself, so the loaders work the same with or without a
// trial before them.
#pragma once

#include <allegro.h>

class TrialLoad {
public:
    // The first listed data file below `folder` that the library does not
    // load, or nullptr when every one loads. Nothing is kept.
    static const char* firstRefused(const char* folder);
    // The same, keeping every file that loaded for the loaders; what is
    // kept is named relative to `folder`, as the loaders name it.
    static const char* firstRefusedKeeping(const char* folder);

    // The kept file `name`, handed over to the caller once; else `name`
    // loaded now. `palette` is filled only by a picture loaded now: the
    // game's pictures are true-colour, and nothing reads their palette.
    static BITMAP* takeBitmap(const char* name, RGB* palette);
    static SAMPLE* takeSample(const char* name);
    static MIDI* takeMidi(const char* name);
    // Destroys every kept file no loader took.
    static void dropKept();

    // True when the library's loader for the file's kind (.bmp, .wav, .mid)
    // returns something for `path`; files of other kinds are not tried.
    static bool loads(const char* path);
};
