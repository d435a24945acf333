// Lettering: the game's lettering for pictures. Glyphs come from Allegro's
// built-in 8 x 8 font (the one the game writes all its text with), smoothed
// by two passes of the scale2x rule so big letters get clean diagonals
// instead of blocks, then sampled to any cell size.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

class Lettering {
public:
    // A coverage mask of `text`, each glyph `cellW` x `cellH` pixels with
    // `gap` pixels between glyphs.
    struct Mask {
        int w = 0, h = 0;
        std::vector<uint8_t> on;
        bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
    };

    static Mask render(const std::string& text, int cellW, int cellH, int gap);

    // Draws text whose top-left corner is (x, y), filled with a vertical
    // gradient, an `edge`-pixel outline and a drop shadow `shadow` pixels
    // down-right (0 for none).
    static void draw(Canvas& c, const Mask& m, int x, int y, Rgb top, Rgb bottom, Rgb edgeColour,
                     int edge, int shadow);
    // Plain one-colour text, no effects.
    static void plain(Canvas& c, const Mask& m, int x, int y, Rgb colour);
};
