// World: the battlefield. One object holds every game object in fixed pools
// (200 orks, 50 planes, 100 shells, 8 cannons, 8 nests, 8 mine fields), the
// shared services (terrain, console, sound bank, collision grid), the back
// buffer every screen draws into, the crosshair, and the bookkeeping that ties
// the pools together. Nothing is created or destroyed while playing: a new game
// resets flags and counters and places the starting defences.
//
// The operations are split by concern: the tick, dropOrks and launchPlane;
// the grid rebuild and combat (damageAt, resolveHits, resolveGround); the
// player's controls (handleControls, canPlaceAt); asset loading; drawing.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class CollisionGrid;
class Console;
class SoundBank;
class Terrain;
class Ork;
class Plane;
class Cannon;
class MachineGunNest;
class MineField;
class Shell;

class World {
public:
    static constexpr int ORK_COUNT = 200;
    static constexpr int PLANE_COUNT = 50;
    static constexpr int SHELL_COUNT = 100;
    static constexpr int CANNON_COUNT = 8;
    static constexpr int NEST_COUNT = 8;
    static constexpr int MINE_FIELD_COUNT = 8;
    static constexpr int LOAD_SLOT_COUNT = 100;

    PALETTE palette;
    CollisionGrid* grid;
    Console* console;
    SoundBank* soundBank;
    BITMAP* backBuffer;
    BITMAP* loadSlots[LOAD_SLOT_COUNT];
    bool leftWasDown;
    bool rightWasDown;
    bool key3WasDown;
    bool key2WasDown;
    bool key1WasDown;
    Vertex* crosshair;
    Ork* orks[ORK_COUNT];
    int orkTurn;
    int planeCountdown;
    Plane* planes[PLANE_COUNT];
    Cannon* cannons[CANNON_COUNT];
    MachineGunNest* nests[NEST_COUNT];
    int nestTurn;
    MineField* mineFields[MINE_FIELD_COUNT];
    int fireCountdown;
    bool sabotArmed;
    Shell* shells[SHELL_COUNT];
    int shellTurn;
    Terrain* terrain;

    World();

    void reset();
    void loadAssets();

    void tick();
    void dropOrks(const Vertex& from);
    void launchPlane();

    void rebuildGrid();
    bool damageAt(float x, float y, int damage);
    void resolveHits();
    void resolveGround();

    void handleControls();
    bool canPlaceAt(float x, float margin);

    void draw();
};
