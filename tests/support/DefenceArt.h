// Small stand-in pictures, pixel checks and points for the tests of the game
// objects: solid rectangles of one colour, so a test can tell from a pixel
// which picture (barrel, shield, base, gunner, ...) was drawn there.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

namespace art {

struct Rgb {
    int r, g, b;
};

// The sky the picture tests draw over.
const Rgb SKY = {155, 155, 255};

inline BITMAP* solid(int w, int h, Rgb c)
{
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, makecol(c.r, c.g, c.b));
    return b;
}

inline BITMAP* seeThrough(int w, int h)
{
    return solid(w, h, {255, 0, 255});
}

// True when the pixel holds the colour as the 16-bit bitmap stores it.
inline bool pixelIs(BITMAP* b, int x, int y, Rgb c)
{
    return getpixel(b, x, y) == makecol(c.r, c.g, c.b);
}

inline Vertex at(float x, float y)
{
    Vertex v;
    v.x = x;
    v.y = y;
    return v;
}

}   // namespace art
