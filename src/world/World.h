// World: the battlefield. One object holds every game object in fixed pools
// (200 orks, 50 planes, 100 shells, 8 cannons, 8 nests, 8 mine fields), the
// shared services (terrain, console, sound bank, collision grid), the back
// buffer every screen draws into, the crosshair, and the bookkeeping that ties
// the pools together. Nothing is created or destroyed while playing: a new game
// resets flags and counters and places the starting defences.
//
// The operations are split by concern: the tick, dropOrks and launchPlane;
// the grid rebuild and combat (damageAt, resolveHits, resolveGround); the
// player's controls (handleControls, canPlaceAt); asset loading; drawing. Each
// concern has its own source: World.cpp (construction, reset, the rings),
// WorldTick, WorldCombat, WorldControls, WorldAssets and WorldDraw.
#pragma once

#include <allegro.h>

#include "input/TickInput.h"
#include "world/Vertex.h"

class CollisionGrid;
class HitBounds;
class Console;
class SoundBank;
class Terrain;
class Ork;
class Plane;
class Cannon;
class MachineGunNest;
class MineField;
class Shell;
class ScorePopups;
class Captions;
class GameFigures;
class TrialLoad;
class TurnedSprite;

class World {
public:
    static constexpr int ORK_COUNT = 200;
    static constexpr int PLANE_COUNT = 50;
    static constexpr int SHELL_COUNT = 100;
    static constexpr int CANNON_COUNT = 8;
    static constexpr int NEST_COUNT = 8;
    static constexpr int MINE_FIELD_COUNT = 8;
    static constexpr int LOAD_SLOT_COUNT = 100;
    // The small sprites drawn turned, kept at every angle: shell, sabot,
    // tracer round, case.
    static constexpr int TURNED_SPRITE_COUNT = 4;
    // Ground a new defence needs either side of the crosshair; the marker
    // under the crosshair shows the same test.
    static constexpr float PLACEMENT_MARGIN = 20.0f;   // pixels

    PALETTE palette;
    CollisionGrid* grid;
    // What the grid's listed objects can be hit at, for skipping sure misses.
    HitBounds* hitBounds;
    Console* console;
    SoundBank* soundBank;
    BITMAP* backBuffer;
    BITMAP* loadSlots[LOAD_SLOT_COUNT];
    // Made by loadAssets from the loaded art, in the order above; null where
    // that art is missing or too large to keep turned.
    TurnedSprite* turnedSprites[TURNED_SPRITE_COUNT];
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
    // The player's feedback, outside play: nothing in a game reads them.
    ScorePopups* popups;
    GameFigures* figures;
    Captions* captions;

    // The sounds come from `trial` where it kept them (TrialLoad), else
    // from their files.
    explicit World(TrialLoad* trial = nullptr);
    // The game keeps its one World for the whole run; tests and benchmarks
    // make many, so a World releases everything it made or loaded.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void reset();
    // Every picture, from `trial` where it kept them, else from its file.
    void loadAssets(TrialLoad* trial = nullptr);

    // `input`: the player's keys and buttons this tick; the crosshair has
    // already been moved by the Menu.
    void tick(const TickInput& input);
    void dropOrks(const Vertex& from);
    void launchPlane();

    void rebuildGrid();
    // Damage at a point to the first ork or plane the grid lists there; true
    // when something was struck, so the caller's shot is spent.
    bool damageAt(float x, float y, int damage);
    bool damageOrk(Ork& ork, float x, float y, int damage);
    bool damagePlane(Plane& plane, float x, float y, int damage);
    void resolveHits();
    void resolveGround();

    void handleControls(const TickInput& input);
    bool canPlaceAt(float x, float margin);

    void draw();
    // The plain colour behind the battle.
    static int skyColour();

    // Helpers shared by the operations above.
    // Ring advances: shells 0 and 99, orks 0 and 199 are never taken.
    int nextShellTurn();
    int nextOrkTurn();
    // An explosion at a point: the next shell of the ring, fired from the
    // point to itself, bursts there at its next update.
    Shell* explodeAt(const Vertex& at);
    void tickOrk(Ork& ork);
    void tickPlane(Plane& plane);
    // Bomb strikes and pounding against one standing cannon or nest.
    void strikeDefence(const Vertex& at, int& health, float poundDrop);
    // The deployed cannon nearest the crosshair, strictly nearer than bound;
    // `fallback` (or none when negative) when no cannon qualifies.
    Cannon* nearestCannon(float bound, bool readyOnly, int fallback);
    // The placement test of the keys, playing "nobuild" when it fails.
    bool placementAllowed();
    BITMAP* loadSlot(int slot, const char* file, TrialLoad* trial);
};
