#include "screens/OptionControls.h"

namespace {

// Arrow columns, pixels from the centre line of the right-hand column.
constexpr int ARROW_NEAR = 80;
constexpr int ARROW_FAR = 100;
constexpr int ARROW_HALF_H = 10;
constexpr int KNOB_RADIUS = 8;
constexpr int KNOB_STEP = 14;    // pixels per step of a setting
constexpr int KNOB_START = 70;   // pixels left of the centre line at the lowest value

}   // namespace

int OptionControls::arrowAt(float x, int cx)
{
    if (cx - ARROW_FAR < x && x < cx - ARROW_NEAR)
        return -1;
    if (cx + ARROW_NEAR < x && x < cx + ARROW_FAR)
        return 1;
    return 0;
}

int OptionControls::wrapped(int value, int step, int count)
{
    value += step;
    if (value < 0)
        return count - 1;
    if (value >= count)
        return 0;
    return value;
}

void OptionControls::drawArrows(BITMAP* target, int cx, int r)
{
    const int colour = makecol(0, 200, 200);
    triangle(target, cx - ARROW_FAR, r, cx - ARROW_NEAR, r + ARROW_HALF_H, cx - ARROW_NEAR,
             r - ARROW_HALF_H, colour);
    triangle(target, cx + ARROW_FAR, r, cx + ARROW_NEAR, r + ARROW_HALF_H, cx + ARROW_NEAR,
             r - ARROW_HALF_H, colour);
}

void OptionControls::drawSlider(BITMAP* target, int cx, int r)
{
    hline(target, cx - ARROW_NEAR, r, cx + ARROW_NEAR, makecol(0, 125, 125));
}

void OptionControls::drawKnob(BITMAP* target, int cx, int r, int steps)
{
    circlefill(target, cx + KNOB_STEP * steps - KNOB_START, r, KNOB_RADIUS, makecol(55, 255, 155));
}
