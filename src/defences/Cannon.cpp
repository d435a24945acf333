#include "defences/Cannon.h"

Cannon::Cannon()
    : position(new Vertex()), muzzle(new Vertex()), barrelBuffer(create_bitmap(60, 120)),
      barrelBitmap(nullptr), shieldBitmap(nullptr), baseBitmap(nullptr), aimAngle(0),
      health(-1), crankFrame(0), cooldown(0), facingLeft(false), deployed(false),
      smokeTimer(0)
{
    for (int i = 0; i < GUNNER_FRAME_COUNT; ++i) {
        gunnerFrames[i] = nullptr;
    }
    for (int i = 0; i < SMOKE_COUNT; ++i) {
        smoke[i] = nullptr;
    }
}

Cannon::~Cannon()
{
    delete position;
    delete muzzle;
    destroy_bitmap(barrelBuffer);
}

void Cannon::deploy(float x)
{
    position->x = x;
    health = 30;
    aimAngle = 0;
    deployed = true;
}

void Cannon::update(const Vertex&) {}

void Cannon::draw(BITMAP*) {}
