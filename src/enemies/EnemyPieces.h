// EnemyPieces: what orks and planes share about their `pieces` arrays. While a
// thing is whole, four of its pieces hold the corners of a hit box; once it is
// torn apart, every piece flies on its own under the one falling law that also
// pulls down falling orks and planes going down, lands on the grass or sinks
// into the water with a splash, and spins while it flies. Free functions only.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class Terrain;

namespace enemyPieces {

// The falling law: each tick the downward speed v (pixels per tick) becomes
// (v + 2.0) x 0.95.
float fallStep(float v);

// One tick of flight for `count` torn-off pieces. A piece over land stops on
// its resting line (its z); one over water goes `sinkDepth` pixels deeper,
// throws a splash of `splashSize` and is parked out of sight at `parkedY`.
// Pieces 0 to 4 spin one way, the others the other way, faster the later
// they come; landed pieces no longer move or spin.
void fly(Vertex pieces[], bool landed[], int angles[], int count, Terrain& terrain, float sinkDepth,
         int splashSize, float parkedY);

// Draws `count` torn-off pieces, each picture centred on its piece and turned
// by the piece's spin.
void draw(BITMAP* dest, BITMAP* const bitmaps[], const Vertex pieces[], const int angles[],
          int count);

// Stores a box as four corners, clockwise from the top left, in corners[0..3].
void setBox(Vertex corners[], float left, float top, float right, float bottom);

// Whether (x, y) lies in the box stored by setBox, edges included.
bool boxContains(const Vertex corners[], float x, float y);

}   // namespace enemyPieces
