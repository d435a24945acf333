#include "enemies/Plane.h"

#include "env/Terrain.h"

Plane::Plane()
    : position(), age(0), dropsLeft(2), dropCount(2), lowFlying(false), kind(BIPLANE), state(FREE),
      dropCountdown(0), dropInterval(5), pitchCountdown(0), health(10), dropNow(false), smoke(),
      smokeTurn(0), terrain(nullptr), pieces(), pieceBitmaps{}, pieceAngles{}, pieceLanded{},
      sprite(nullptr), kindBitmaps{}
{
    for (SmokeTrail& puff : smoke)
        puff.setColour(15, 15, 15);
}

void Plane::setKind(int k) { kind = k; }
int Plane::floorY() const { return 0; }
int Plane::ceilingY() const { return 0; }
void Plane::launch() {}
void Plane::update() {}
void Plane::updateHitBox() {}
bool Plane::contains(float, float) const { return false; }
void Plane::breakUp() {}
void Plane::draw(BITMAP*) {}

float Plane::fallStep(float v) const
{
    return static_cast<float>((v + 2.0) * 0.95);
}
