// ScreenshotWriter: F12's picture, the game's 1024 x 768 frame as it stands in
// the back buffer (not the scaled one on the screen), as a PNG in the
// player's pictures folder, named by the date and time it was taken. The
// frame is a 16-bit one; its colours are widened as the presenters widen them.
//
// The file is written as the game writes every file (AtomicFile: a
// temporary of its own, flushed, then named), and a shot never replaces a
// file: its name is claimed only while nothing holds it, else the next
// number is taken, so two copies of the game pressing F12 in the same second
// keep every shot, and a link, FIFO or folder planted under a name is never
// opened, written through or replaced.
#pragma once

#include <allegro.h>
#include <string>

class ScreenshotWriter {
public:
    // Writes `frame` as a new file in `folder` (made when missing) and
    // returns its path, or an empty string with `error` set.
    static std::string save(const BITMAP* frame, const std::string& folder, std::string& error);
    // F12: save() into the player's pictures folder (Paths::pictures), a
    // failure as one line on stderr. Returns the line the player is shown:
    // "saved <name>" or "screenshot failed: <reason>".
    static std::string take(const BITMAP* frame, const std::string& folder);
    // A name save() gives a shot: flakline_<YYYY-mm-dd_HH-MM-SS>[-<n>].png.
    static bool isShotName(const std::string& name);
};
