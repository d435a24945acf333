// ClipRect: the rectangle a bitmap's drawing functions write inside, its
// clipping rectangle when clipping is on and else the whole bitmap. Drawing
// code that puts pixels itself, or decides whether a kept picture fits, asks
// this instead of reading the bitmap's fields.
#pragma once

#include <allegro.h>

class ClipRect {
public:
    static ClipRect of(const BITMAP* dest);

    // Right and bottom lie just outside, as the library's cr and cb do.
    int left, top, right, bottom;   // pixels
};
