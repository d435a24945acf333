// RotatedSprite: the one place that draws a turned sprite, for planes, gib and
// wreck pieces, shells, tracer rounds, cases and the turning guns. It draws
// exactly what the library's rotate_sprite and rotate_sprite_v_flip draw, but
// those inline versions shift negative coordinates and angles left, which C++
// leaves undefined; a plane entering from the left, a piece spinning backwards
// or a case near the left edge hits that every frame. Free functions only.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

namespace rotatedSprite {

// rotate_sprite(dest, sprite, x, y, itofix(angle)): sprite's top-left corner
// at (x, y) before turning, angle in library units (256 per turn).
void draw(BITMAP* dest, BITMAP* sprite, int x, int y, int angle);

// rotate_sprite_v_flip(dest, sprite, x, y, itofix(angle)): the same with the
// sprite turned upside down before it is turned by angle.
void drawVFlip(BITMAP* dest, BITMAP* sprite, int x, int y, int angle);

// The angle to draw a sprite at, whose art points left, so that it points
// from `from` toward `to`. Degrees of heading become library units at 255 per
// 360, so a whole turn of heading maps onto 0 .. 255 and never wraps to 256;
// the sprites turn that hair short of exact.
int angleTowards(const Vertex& from, const Vertex& to);

}   // namespace rotatedSprite
