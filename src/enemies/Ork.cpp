#include "enemies/Ork.h"

#include "env/Terrain.h"

Ork::Ork()
    : kind(SOLDIER), state(FREE), frame(0), health(0), age(0), hasChute(false), pieces(),
      pieceAngles{}, pieceLanded{}, terrain(nullptr), drag(0.0f), position(), vx(0.0f), vy(0.0f),
      fallFrames{}, runFrames{}, gibBitmaps{}, driftBitmap(nullptr), chuteFrames{},
      poundFrames{}, bombBitmap(nullptr), bombDriftBitmap(nullptr)
{
}

void Ork::spawn(int, const Vertex&) {}
void Ork::update() {}
void Ork::gib() {}
void Ork::updateHitBoxes() {}
bool Ork::chuteContains(float, float) const { return false; }
bool Ork::bodyContains(float, float) const { return false; }
void Ork::draw(BITMAP*) {}

float Ork::fallStep(float v) const
{
    return static_cast<float>((v + 2.0) * 0.95);
}
