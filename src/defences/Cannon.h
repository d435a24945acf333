// Cannon: a deployable field gun on the ground line. Every tick it turns its
// barrel toward the crosshair while the gunner cranks, cools down after a shot
// and slowly repairs itself; while damaged it gives off smoke that is darker
// the worse the damage. The World picks a ready cannon to fire and sends a
// Shell from its muzzle; the cannon only shows the recoil through its cooldown.
//
// Drawing assembles barrel and shield in a small scratch bitmap each frame and
// turns that bitmap about the pivot, 6 pixels below the reference point.
#pragma once

#include <allegro.h>

#include "defences/Emplacement.h"
#include "world/Vertex.h"

class Cannon : public Emplacement {
public:
    static constexpr int GUNNER_FRAME_COUNT = 3;

    // The position is the reference point, the barrel pivot 6 pixels below
    // it; the health reads -1 until the first deploy.
    Vertex* muzzle;         // where shells start, recomputed every tick
    BITMAP* barrelBuffer;   // owned 60 x 120 scratch bitmap
    BITMAP* barrelBitmap;
    BITMAP* shieldBitmap;
    BITMAP* baseBitmap;
    BITMAP* gunnerFrames[GUNNER_FRAME_COUNT];
    int crankFrame;   // gunner animation counter 0 to 8
    int cooldown;     // ticks until the cannon may fire again
    bool facingLeft;

    Cannon();
    ~Cannon();

    void update(const Vertex& target);
    void draw(BITMAP* dest);
};
