// HeadlessAllegro: starts the library without a display, sound or input, for
// work that only computes: verifying a replay, the unit tests, the
// benchmarks. The system driver is SYSTEM_NONE and a stand-in graphics driver
// answers SCREEN_W and SCREEN_H with the game's picture size (GamePicture), which the game's
// logic reads; `screen` stays NULL, so only memory bitmaps may be drawn on.
// Setting a graphics mode afterwards would crash. A stand-in timer accepts
// the timed callbacks a tune asks for and never runs them.
#pragma once

class HeadlessAllegro {
public:
    // Starts it once; later calls do nothing.
    static void start();
};
