// RotatedSprite: the turned-sprite drawing that planes and gib pieces share.
// It draws exactly what the library's rotate_sprite draws, but the library's
// inline version shifts negative coordinates and angles left, which C++ leaves
// undefined; planes entering from the left and pieces spinning backwards hit
// that every frame. Free function only.
#pragma once

#include <allegro.h>

namespace rotatedSprite {

// rotate_sprite(dest, sprite, x, y, itofix(angle)): sprite's top-left corner
// at (x, y) before turning, angle in library units (256 per turn).
void draw(BITMAP* dest, BITMAP* sprite, int x, int y, int angle);

} // namespace rotatedSprite
