#include "defences/MachineGunNest.h"

MachineGunNest::MachineGunNest()
    : position(new Vertex()), deployed(false), jammed(false), facingLeft(false),
      soundBank(nullptr), gunBuffer(create_bitmap(16, 34)), gunnerBitmap(nullptr),
      bunkerBitmap(nullptr), tracerBitmap(nullptr), casingBitmap(nullptr), aimAngle(0),
      roundTurn(0), heat(0), health(0), smokeTimer(0)
{
    for (int i = 0; i < ROUND_COUNT; ++i) {
        rounds[i] = new Vertex();
        roundAges[i] = -1;
        roundAngles[i] = 0;
        casings[i] = new Vertex();
        casingAngles[i] = 0;
    }
    for (int i = 0; i < SMOKE_COUNT; ++i) {
        smoke[i] = nullptr;
    }
}

MachineGunNest::~MachineGunNest()
{
    delete position;
    for (int i = 0; i < ROUND_COUNT; ++i) {
        delete rounds[i];
        delete casings[i];
    }
    destroy_bitmap(gunBuffer);
}

void MachineGunNest::deploy(float x)
{
    position->x = x;
    health = 30;
    aimAngle = 0;
    deployed = true;
}

void MachineGunNest::fire(const Vertex&) {}

void MachineGunNest::update(const Vertex&) {}

void MachineGunNest::draw(BITMAP*) {}
