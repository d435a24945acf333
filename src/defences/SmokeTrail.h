// SmokeTrail: one puff of smoke, a soft-edged square that grows from a start
// size to an end size over its lifetime while it fades, blended into the
// battlefield in its own colour. The red channel of a shared grey-scale mask
// gives the opacity. Owners start their puffs in turn to make a trail; a puff
// only ages and draws itself, and drawing retires it once it has outlived its
// lifetime.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class SmokeTrail {
public:
    // Damaged planes, cannons and nests all smoke alike: one grey puff every
    // DAMAGE_PUFF_PERIOD ticks while the damage lasts.
    static constexpr int DAMAGE_PUFF_PERIOD = 10;   // ticks

    Vertex* position;     // owned; centre of the puff
    BITMAP* maskBitmap;   // shared, red channel = opacity
    int red;
    int green;
    int blue;
    int startSize;    // pixels, side at age 0
    int endSize;      // pixels, side at the end of the lifetime
    int size;         // pixels, side computed by the last drawing
    float lifetime;   // ticks
    float age;        // ticks since the start; -1 = idle

    SmokeTrail();
    ~SmokeTrail();
    SmokeTrail(const SmokeTrail&) = delete;
    SmokeTrail& operator=(const SmokeTrail&) = delete;

    void setColour(int red, int green, int blue);
    void start(const Vertex& at, int startSize, int endSize, int lifetime);
    // A damage puff of the given grey at `at`, growing as every damage puff.
    void startDamagePuff(const Vertex& at, int grey);
    void advance();
    bool isActive() const;
    void draw(BITMAP* dest);
    void retire();

    // The two ways of blending the square: straight through the rows of a
    // 16-bit memory bitmap, or pixel by pixel through the library for any
    // other target (another depth, a video bitmap). They give the same pixels.
    void blend16(BITMAP* dest) const;
    void blendAnyDepth(BITMAP* dest) const;
};
