// StickCurve: how far a stick's deflection moves the crosshair in one tick,
// in the mickeys a mouse would have given, so the pad reaches the tick as a
// mouse does and the player's mouse speed applies to both. Inside a radial
// dead zone the stick rests; past the outer zone it runs at top speed; in
// between the speed grows with the square of the deflection, so small
// movements aim finely and a full push crosses the battlefield quickly. The
// fraction of a mickey that one tick cannot give is kept for the next, so a
// slight deflection still moves, slowly. (The d-pad aims as the arrow keys
// do, at Bindings::SLOW_AIM_MICKEYS, about a quarter of the top speed.)
#pragma once

class StickCurve {
public:
    static constexpr float DEAD_ZONE = 0.12f;    // of full deflection
    static constexpr float OUTER_ZONE = 0.9f;    // of full deflection: top speed from here
    static constexpr float TOP_SPEED = 120.0f;   // mickeys per tick

    StickCurve();

    // Speed (mickeys per tick) at deflection `r` (0..1, longer is clamped).
    static float speedAt(float r);
    // One tick: the stick at (x, y), each -1..1 (beyond is clamped); the
    // whole mickeys of this tick go to `mickeysX` and `mickeysY`, the
    // fractions stay for the next call. Back in the dead zone, nothing is
    // left over.
    void step(float x, float y, int* mickeysX, int* mickeysY);

    float restX;   // mickeys not yet given
    float restY;
};
