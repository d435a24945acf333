// MachineGunNest: a sandbag bunker with a gunner and a machine gun. The gun
// follows the crosshair every tick; the World fires the nests in turn while the
// right button is held, one tracer round per shot, each round ejecting a case
// that tumbles to the ground. Every shot heats the barrel (it glows red); a hot
// gun may jam and stays silent until its heat has run down to 0. Like a cannon,
// a nest repairs itself slowly and smokes while damaged.
//
// Round i and case i share a slot: the case exists while the round's age is 0
// or more. A nest keeps its own 30 rounds; it does not use the World's shells.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class SmokeTrail;
class SoundBank;

class MachineGunNest {
public:
    static constexpr int ROUND_COUNT = 30;
    static constexpr int SMOKE_COUNT = 10;

    Vertex* position;   // the gun's pivot
    bool deployed;
    bool jammed;
    bool facingLeft;
    SoundBank* soundBank;   // not owned; set by the World
    BITMAP* gunBuffer;      // owned 16 x 34 scratch bitmap
    BITMAP* gunnerBitmap;
    BITMAP* bunkerBitmap;
    BITMAP* tracerBitmap;
    BITMAP* casingBitmap;
    int aimAngle;   // 0 straight up, 64 level, 256 to the full turn
    Vertex* rounds[ROUND_COUNT];
    int roundAges[ROUND_COUNT];   // -1 free, else ticks since the round was fired
    int roundAngles[ROUND_COUNT];
    Vertex* casings[ROUND_COUNT];
    int casingAngles[ROUND_COUNT];
    int roundTurn;   // slot of the last round fired, 0 to 29
    int heat;        // +10 per shot capped at 200, -2 per tick
    int health;      // 0 until deployed, at most 30
    SmokeTrail* smoke[SMOKE_COUNT];
    int smokeTimer;   // 0 to 99, paces repair and smoke

    MachineGunNest();
    ~MachineGunNest();
    MachineGunNest(const MachineGunNest&) = delete;
    MachineGunNest& operator=(const MachineGunNest&) = delete;

    void deploy(float x);
    void fire(const Vertex& target);
    void update(const Vertex& target);
    void draw(BITMAP* dest);
};
