#include "input/StickCurve.h"

#include <cmath>

namespace {

float clampUnit(float v)
{
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

}   // namespace

StickCurve::StickCurve() : restX(0.0f), restY(0.0f) {}

float StickCurve::speedAt(float r)
{
    if (r <= DEAD_ZONE)
        return 0.0f;
    if (r >= OUTER_ZONE)
        return TOP_SPEED;
    const float t = (r - DEAD_ZONE) / (OUTER_ZONE - DEAD_ZONE);
    return TOP_SPEED * t * t;
}

void StickCurve::step(float x, float y, int* mickeysX, int* mickeysY)
{
    x = clampUnit(x);
    y = clampUnit(y);
    // The zones are round: a diagonal push is as fast as a straight one of
    // the same length, and a corner of the stick's square is full speed.
    const float r = std::sqrt(x * x + y * y);
    const float speed = speedAt(r);
    if (speed == 0.0f) {
        // A stick let go leaves nothing to drift in later.
        restX = 0.0f;
        restY = 0.0f;
        *mickeysX = 0;
        *mickeysY = 0;
        return;
    }
    restX += speed * x / r;
    restY += speed * y / r;
    // Toward zero, so what is kept always has the sign of the motion.
    *mickeysX = static_cast<int>(restX);
    *mickeysY = static_cast<int>(restY);
    restX -= static_cast<float>(*mickeysX);
    restY -= static_cast<float>(*mickeysY);
}
