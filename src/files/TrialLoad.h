// TrialLoad: loads every data file once with the library's own loader and
// lets it go again, before anything is built from the data. The header check
// vouches only for what a header declares; a picture whose pixels the loader
// still refuses comes back as nothing, and the game would draw that nothing
// much later. Failing here names the file instead.
#pragma once

class TrialLoad {
public:
    // The first listed data file below `folder` that the library does not
    // load, or nullptr when every one loads.
    static const char* firstRefused(const char* folder);

    // True when the library's loader for the file's kind (.bmp, .wav, .mid)
    // returns something for `path`; files of other kinds are not tried.
    static bool loads(const char* path);
};
