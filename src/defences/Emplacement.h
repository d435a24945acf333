// Emplacement: what a cannon and a machine-gun nest share as defences on the
// ground line: where they stand, which way the gun points, their health and
// the ring of damage smoke it feeds, and being deployed or not. Deploying
// is the same for both; each gun does its own aiming, firing and drawing.
#pragma once

#include "defences/Gunnery.h"
#include "world/Vertex.h"

class SmokeTrail;

class Emplacement {
public:
    static constexpr int SMOKE_COUNT = gunnery::SMOKE_PUFFS;

    Vertex* position;   // where the defence stands; each gun says which point of it
    int aimAngle;       // 0 straight up, 64 level, 256 to the full turn
    int health;         // at most gunnery::FULL_HEALTH once deployed
    bool deployed;
    SmokeTrail* smoke[SMOKE_COUNT];
    int smokeTimer;   // 0 to 99, paces repair and smoke

    // `undeployedHealth` is what the health reads before the first deploy.
    explicit Emplacement(int undeployedHealth);
    ~Emplacement();
    Emplacement(const Emplacement&) = delete;
    Emplacement& operator=(const Emplacement&) = delete;

    // Stands the defence at `x` with full health, the gun straight up.
    void deploy(float x);
};
