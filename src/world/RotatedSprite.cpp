#include "world/RotatedSprite.h"

#include <cstdint>

namespace {

// Far enough off any screen that a sprite placed there is never seen, close
// enough that the fixed-point position cannot overflow.
constexpr int COORDINATE_LIMIT = 16000;   // pixels

constexpr double LEFT_HEADING = 270.0;          // degrees; the art's own direction
constexpr double UNITS_PER_DEGREE = 0.708333;   // 255 / 360, rounded

// The bits of value << 16, computed without a signed shift.
fixed shifted(int value)
{
    return static_cast<fixed>(static_cast<std::uint32_t>(value) << 16);
}

int limited(int v)
{
    return v < -COORDINATE_LIMIT ? -COORDINATE_LIMIT : v > COORDINATE_LIMIT ? COORDINATE_LIMIT : v;
}

// The library's own call behind both rotate_sprite forms: the sprite turns
// about its centre, placed at the centre of the unturned sprite.
void drawTurned(BITMAP* dest, BITMAP* sprite, int x, int y, int angle, int vFlip)
{
    const fixed w = sprite->w;
    const fixed h = sprite->h;
    dest->vtable->pivot_scaled_sprite_flip(dest, sprite, shifted(limited(x)) + (w * 0x10000) / 2,
                                           shifted(limited(y)) + (h * 0x10000) / 2, w << 15,
                                           h << 15, shifted(angle), 0x10000, vFlip);
}

}   // namespace

namespace rotatedSprite {

void draw(BITMAP* dest, BITMAP* sprite, int x, int y, int angle)
{
    drawTurned(dest, sprite, x, y, angle, FALSE);
}

void drawVFlip(BITMAP* dest, BITMAP* sprite, int x, int y, int angle)
{
    drawTurned(dest, sprite, x, y, angle, TRUE);
}

int angleTowards(const Vertex& from, const Vertex& to)
{
    return static_cast<int>((LEFT_HEADING - from.headingTo(to)) * UNITS_PER_DEGREE);
}

}   // namespace rotatedSprite
