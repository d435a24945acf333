// ScreenshotWriter: F12's picture, the game's 1024 x 768 frame as it stands in
// the back buffer (not the scaled one on the screen), as a PNG in the
// player's pictures folder, named by the date and time it was taken. The
// frame is a 16-bit one; its colours are widened as the presenters widen them.
#pragma once

#include <allegro.h>
#include <string>

class ScreenshotWriter {
public:
    // Writes `frame` as a new file in `folder` (made when missing) and
    // returns its path, or an empty string with `error` set.
    static std::string save(const BITMAP* frame, const std::string& folder, std::string& error);
    // F12: save() into the player's pictures folder (Paths::pictures), a
    // failure as one line on stderr.
    static void take(const BITMAP* frame, const std::string& folder);
};
