/*
 * Moves torn-off pieces by a shared falling law and keeps hit boxes in the same kind of Vertex
 * array. In flight nx and ny are a piece's speed and z its resting line; a box uses only x and y
 * of four corners, so one array slot cannot serve both at once.
 */
#include "enemies/EnemyPieces.h"

#include "env/Terrain.h"
#include "world/RotatedSprite.h"

namespace {

constexpr int FIRST_BACKWARD_PIECE = 5;   // pieces from here on spin the other way
constexpr int PIECE_HALF = 12;            // pixels, half the 24-pixel piece pictures

}   // namespace

namespace enemyPieces {

// The speed climbs towards 38, where (38 + 2) x 0.95 gives 38 again; from rest it goes 0, 1.9,
// 3.705.
float fallStep(float v)
{
    return static_cast<float>((v + 2.0) * 0.95);
}

void draw(BITMAP* dest, BITMAP* const bitmaps[], const Vertex pieces[], const int angles[],
          int count)
{
    for (int i = 0; i < count; ++i)
        rotatedSprite::draw(dest, bitmaps[i], static_cast<int>(pieces[i].x - PIECE_HALF),
                            static_cast<int>(pieces[i].y - PIECE_HALF), angles[i]);
}

void fly(Vertex pieces[], bool landed[], int angles[], int count, Terrain& terrain, float sinkDepth,
         int splashSize, float parkedY)
{
    for (int i = 0; i < count; ++i) {
        if (landed[i])
            continue;
        Vertex& p = pieces[i];
        p.ny = fallStep(p.ny);
        p.x += p.nx;
        p.y += p.ny;
        if (terrain.isLand(p.x)) {
            if (p.y > p.z) {
                p.y = p.z;
                landed[i] = true;
            }
        } else if (p.y > p.z + sinkDepth) {
            // The splash needs the entry point, so it starts before p.y is overwritten.
            terrain.startSplash(p.x, p.y, splashSize);
            p.y = parkedY;
            landed[i] = true;
        }
        // Piece 4 gains 13 a tick and piece 5 loses 15, the landing tick included.
        if (i < FIRST_BACKWARD_PIECE)
            angles[i] += 2 * i + 5;
        else
            angles[i] -= 2 * i + 5;
    }
}

void setBox(Vertex corners[], float left, float top, float right, float bottom)
{
    corners[0].x = left;
    corners[0].y = top;
    corners[1].x = right;
    corners[1].y = top;
    corners[2].x = right;
    corners[2].y = bottom;
    corners[3].x = left;
    corners[3].y = bottom;
}

bool boxContains(const Vertex corners[], float x, float y)
{
    return corners[0].x <= x && x <= corners[2].x && corners[0].y <= y && y <= corners[2].y;
}

}   // namespace enemyPieces
