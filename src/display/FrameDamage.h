// FrameDamage: which parts of the game's picture changed since the frame
// shown before, as a few rectangles of game pixels, each made of whole tiles. Most of a battle's
// picture stands still from one frame to the next (the sky, the ground, the
// panel), so a presenter that scales and sends only what changed does a
// fraction of the work, on the CPU and in the X server alike.
#pragma once

#include <allegro.h>
#include <cstdint>
#include <vector>

class FrameDamage {
public:
    struct Rect {
        int x0;   // game pixels, the end ones not included
        int y0;
        int x1;
        int y1;
    };

    FrameDamage(int width, int height);

    // Compares `frame` (16-bit, width x height) with the copy of the frame
    // before and keeps it for the next call. The whole picture after
    // forget() or on the first call.
    const std::vector<Rect>& update(const BITMAP* frame);
    // The next update() reports the whole picture: what was shown is gone
    // (the window was drawn over, resized or made anew).
    void forget();

    int width;
    int height;
    std::vector<uint16_t> previous;
    bool known;                   // `previous` holds what is on the display
    std::vector<uint8_t> dirty;   // one flag a tile, row by row
    std::vector<Rect> rects;
};
