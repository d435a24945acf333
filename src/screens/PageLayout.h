// PageLayout: the measures and drawing every front-end page shares. They
// follow the screen size and the width of the title art, which fills the left
// part of every page; the right-hand column holds the page's heading and its
// picture buttons. Built on the stack where needed, from the title picture.
#pragma once

#include <allegro.h>

class PageLayout {
public:
    int screenW;      // pixels, SCREEN_W
    int screenH;      // pixels, SCREEN_H
    int titleWidth;   // pixels, TW: the right edge of the title art
    int rowHeight;    // pixels, a: the height of a heading or button row
    int rowStep;      // pixels, s: from one main-menu row to the next
    int centreX;      // pixels, cx: the centre line of the right-hand column
    int backTop;      // pixels: top of the back button of the pages other than the main menu

    // Reads SCREEN_W, SCREEN_H and the width of the title picture.
    explicit PageLayout(const BITMAP* title);
    PageLayout(int screenWidth, int screenHeight, int titleArtWidth);

    // Top of main-menu button k, k = 1..5 (the heading is row 0).
    int mainButtonTop(int k) const;
    // Strict on every side, no right-hand bound: TW < x, top < y < top + a.
    bool overButton(float x, float y, int top) const;
    // Title art stretched over the left part, the right column cleared to
    // black, the heading picture on top of the column.
    void drawFrame(BITMAP* target, BITMAP* title, BITMAP* heading) const;
    // A button across the right column, lit while (x, y) is over it.
    void drawButton(BITMAP* target, BITMAP* on, BITMAP* off, int top, float x, float y) const;

    // stretch_sprite(target, art, x, y, w, h), pixel for pixel. The pages'
    // art is drawn at its own size every frame, where the library's masked
    // stretch costs five times a plain copy: a 16-bit picture of that size
    // inside the target's clipping goes row by row, each row without the
    // mask colour copied whole.
    static void drawArt(BITMAP* target, BITMAP* art, int x, int y, int w, int h);
};
