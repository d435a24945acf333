// Ork: one thing dropped from a plane, an ork soldier or a bomb, each on a
// parachute. It falls, opens its chute, drifts down, and a soldier that
// survives the landing runs along the grass, turning at the water, and pounds
// the defences it reaches. Killed, it bursts into ten spinning gib pieces.
// The World owns 200 of them and reuses them; state 0 marks a free slot. The
// World decides landings, escapes and hits; the Ork moves and draws itself.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class Terrain;

class Ork {
public:
    static constexpr int PIECE_COUNT = 10;

    // kind
    static constexpr int SOLDIER = 0;
    static constexpr int BOMB = 1;
    // state
    static constexpr int FREE = 0;
    static constexpr int FALLING = 1;
    static constexpr int DRIFTING = 2;
    static constexpr int RUNNING = 3;
    static constexpr int POUNDING = 4;
    static constexpr int GIBBED = 5;

    int kind;
    int state;
    int frame;
    int health;
    int age;   // ticks since spawning; above 500 the ork is removed
    bool hasChute;
    // Gib pieces in state 5; otherwise 0..3 the body box corners and 4..7 the
    // chute box corners.
    Vertex pieces[PIECE_COUNT];
    int pieceAngles[PIECE_COUNT];   // 256 per full turn
    bool pieceLanded[PIECE_COUNT];
    Terrain* terrain;   // not owned
    float drag;         // braking factor of the open chute
    Vertex position;    // feet; z = ground line
    float vx;           // pixels per tick
    float vy;           // pixels per tick, positive downward
    BITMAP* fallFrames[6];
    BITMAP* runFrames[8];
    BITMAP* gibBitmaps[PIECE_COUNT];
    BITMAP* driftBitmap;
    BITMAP* chuteFrames[4];
    BITMAP* poundFrames[6];
    BITMAP* bombBitmap;
    BITMAP* bombDriftBitmap;

    Ork();

    void spawn(int kind, const Vertex& from);
    void update();
    void gib();
    void updateHitBoxes();
    bool chuteContains(float x, float y) const;
    bool bodyContains(float x, float y) const;
    // Drawing a pounding ork clamps its animation frame, so it is not const.
    void draw(BITMAP* dest);
    float fallStep(float v) const;
};
