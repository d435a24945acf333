/*
 * Owns the position and smoke puffs for the defence's whole life, so a redeploy reuses them.
 */
#include "defences/Emplacement.h"

#include "defences/SmokeTrail.h"

Emplacement::Emplacement(int undeployedHealth)
    : position(new Vertex()), aimAngle(0), health(undeployedHealth), deployed(false), smokeTimer(0)
{
    for (int i = 0; i < SMOKE_COUNT; ++i)
        smoke[i] = new SmokeTrail();
}

Emplacement::~Emplacement()
{
    delete position;
    for (SmokeTrail* puff : smoke)
        delete puff;
}

void Emplacement::deploy(float x)
{
    // Only x moves; the height, smokeTimer and any puffs still rising carry over.
    position->x = x;
    health = gunnery::FULL_HEALTH;
    aimAngle = 0;
    deployed = true;
}
