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

#include "defences/Emplacement.h"
#include "world/Vertex.h"

class SoundBank;
class TurnedSprite;

class MachineGunNest : public Emplacement {
public:
    static constexpr int ROUND_COUNT = 30;

    // The position is the gun's pivot; the health reads 0 until the first
    // deploy.

    bool jammed;
    bool facingLeft;
    SoundBank* soundBank;   // not owned; set by the World
    BITMAP* gunBuffer;      // owned 16 x 34 scratch bitmap
    BITMAP* gunnerBitmap;
    BITMAP* bunkerBitmap;
    BITMAP* tracerBitmap;
    BITMAP* casingBitmap;
    // Their kept turns, shared and owned by the World; null turns them live.
    const TurnedSprite* tracerTurns;
    const TurnedSprite* casingTurns;
    Vertex* rounds[ROUND_COUNT];
    int roundAges[ROUND_COUNT];   // -1 free, else ticks since the round was fired
    int roundAngles[ROUND_COUNT];
    Vertex* casings[ROUND_COUNT];
    int casingAngles[ROUND_COUNT];
    int roundTurn;   // slot of the last round fired, 0 to 29
    int heat;        // +10 per shot capped at 200, -2 per tick

    MachineGunNest();
    ~MachineGunNest();

    void fire(const Vertex& target);
    void update(const Vertex& target);
    void draw(BITMAP* dest);
};
