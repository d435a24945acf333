// Plane: one enemy aircraft. It crosses the screen from either edge inside a
// height band set by its kind, changes pitch at most once per pass, turns back
// gently when it strays out of the band and raises dropNow at set intervals
// for the World to drop an ork. A damaged plane trails smoke and loses health;
// when its health runs out it goes down, and on the ground it breaks into up to
// 20 spinning pieces. The World owns 50 of them; state 0 marks a free slot.
#pragma once

#include <allegro.h>

#include "defences/SmokeTrail.h"
#include "world/Vertex.h"

class Terrain;

class Plane {
public:
    static constexpr int PIECE_COUNT = 20;
    static constexpr int SMOKE_COUNT = 20;
    static constexpr int KIND_COUNT = 4;

    // kind
    static constexpr int BIPLANE = 0;
    static constexpr int PROPELLER = 1;
    static constexpr int JET = 2;
    static constexpr int BUSS = 3;
    // state
    static constexpr int FREE = 0;
    static constexpr int FLYING = 1;
    static constexpr int GOING_DOWN = 2;
    static constexpr int WRECKED = 3;

    Vertex position;   // centre of the sprite; z = crash line; nx, ny = velocity
    int age;           // ticks since launch; above 600 the plane is removed
    int dropsLeft;
    int dropCount;
    bool lowFlying;
    int kind;
    int state;
    int dropCountdown;    // ticks
    int dropInterval;     // ticks
    int pitchCountdown;   // ticks
    int health;
    bool dropNow;
    SmokeTrail smoke[SMOKE_COUNT];
    int smokeTurn;      // puff started last
    Terrain* terrain;   // not owned
    // Wreck pieces in state 3; otherwise 0..3 the hit box corners and 7 the
    // drawing's look-ahead point.
    Vertex pieces[PIECE_COUNT];
    BITMAP* pieceBitmaps[PIECE_COUNT];
    int pieceAngles[PIECE_COUNT];   // 256 per full turn
    bool pieceLanded[PIECE_COUNT];
    BITMAP* sprite;   // picture of this pass
    // [kind][0] nose to the left as loaded, [kind][1] its vertically flipped copy.
    BITMAP* kindBitmaps[KIND_COUNT][2];

    Plane();

    void setKind(int kind);
    int floorY() const;
    int ceilingY() const;
    void launch();
    void update();
    void updateHitBox();
    bool contains(float x, float y) const;
    void breakUp();
    void draw(BITMAP* dest);
    // Sprite rotation in library angle units (256 per turn) for the current
    // motion: 0 flying level to the left, 127 level to the right.
    int spriteAngle() const;
    float fallStep(float v) const;
    // Starts the next puff of the ring in grey (grey, grey, grey) at the plane.
    void startPuff(int grey);
};
