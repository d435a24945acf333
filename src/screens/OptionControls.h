// OptionControls: the arrows, slider and knob the options pages draw their
// rows with, which arrow a click hit, and the pixel bands that take a row's
// clicks. Every options page shares them, so a row looks and answers the
// same on each.
#pragma once

#include <allegro.h>

class OptionControls {
public:
    // A row's hit band: fixed pixel lines, strict on both sides. The bands
    // match the drawn rows at a screen height of 768 and stay put on others.
    struct Band {
        int top;
        int bottom;
        bool holds(float y) const { return top < y && y < bottom; }
        // A box in the band, `halfWidth` pixels either side of cx.
        bool holds(float x, float y, int cx, int halfWidth) const
        {
            return holds(y) && cx - halfWidth < x && x < cx + halfWidth;
        }
    };

    // -1 for the left arrow, +1 for the right arrow, 0 between or beside
    // them, for a click at x on a row centred on cx.
    static int arrowAt(float x, int cx);
    // Steps a value by an arrow and wraps it around 0..count-1.
    static int wrapped(int value, int step, int count);
    static void drawArrows(BITMAP* target, int cx, int r);
    static void drawSlider(BITMAP* target, int cx, int r);
    // The knob `steps` steps right of the slider's lowest value.
    static void drawKnob(BITMAP* target, int cx, int r, int steps);
};
