// OptionControls: the arrows, slider and knob the options pages draw their
// rows with, and which arrow a click hit. Both options pages share them, so a
// row looks and answers the same on either page.
#pragma once

#include <allegro.h>

class OptionControls {
public:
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
