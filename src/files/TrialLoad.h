// TrialLoad: loads every data file once with the library's own loader before
// anything is built from the data. The header check vouches only for what a
// header declares; a picture whose pixels the loader still refuses comes back
// as nothing, and the game would draw that nothing much later. Failing here
// names the file instead.
//
// At start-up the loaded files are kept in a TrialLoad that main makes, and
// the game's loaders, handed it, take them from there instead of reading each
// file a second time (takeBitmap, ...). A loader with no trial (in tests), or
// asking for a file that is not kept (after the first taker), loads it
// itself, so the loaders work the same with or without a trial before them.
#pragma once

#include <allegro.h>
#include <array>

#include "files/DataFiles.h"

class TrialLoad {
public:
    TrialLoad();
    // Destroys what no loader took (dropKept).
    ~TrialLoad();
    TrialLoad(const TrialLoad&) = delete;
    TrialLoad& operator=(const TrialLoad&) = delete;

    // The first listed data file below `folder` that the library does not
    // load, or nullptr when every one loads. Nothing is kept.
    static const char* firstRefused(const char* folder);
    // The same, keeping every file that loaded for the loaders; what is
    // kept is named relative to `folder`, as the loaders name it.
    const char* firstRefusedKeeping(const char* folder);

    // The file `name` kept in `from`, handed over to the caller once; else
    // `name` loaded now (always when `from` is null). `palette` is filled
    // only by a picture loaded now: the game's pictures are true-colour, and
    // nothing reads their palette.
    static BITMAP* takeBitmap(TrialLoad* from, const char* name, RGB* palette);
    static SAMPLE* takeSample(TrialLoad* from, const char* name);
    static MIDI* takeMidi(TrialLoad* from, const char* name);
    // Destroys every kept file no loader took.
    void dropKept();

    // True when the library's loader for the file's kind (.bmp, .wav, .mid)
    // returns something for `path`; files of other kinds are not tried.
    static bool loads(const char* path);

    // The loaded file of each entry of DataFiles::NAMES, until a loader takes it.
    std::array<void*, DataFiles::COUNT> kept;
};
