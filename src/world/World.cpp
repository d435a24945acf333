#include "world/World.h"

#include <allegro.h>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/SoundBank.h"
#include "env/Terrain.h"
#include "world/Captions.h"
#include "world/CollisionGrid.h"
#include "world/GameFigures.h"
#include "world/HitBounds.h"
#include "world/ScorePopups.h"
#include "world/TurnedSprite.h"

namespace {

constexpr int FIRST_LAUNCH_DELAY = 50;   // ticks
constexpr int CANNON_ROW = 80;           // pixels above the bottom, less the slot index
constexpr int NEST_ROW = 60;             // pixels above the bottom, less the slot index
constexpr int MINE_FIELD_ROW = 65;       // pixels above the bottom
constexpr int START_NEST_OFFSET = 32;    // pixels either side of the first cannon
constexpr int START_RIGHT_NEST = 0;
constexpr int START_LEFT_NEST = 5;

}   // namespace

World::World(TrialLoad* trial)
    : palette{}, grid(nullptr), hitBounds(nullptr), console(nullptr), soundBank(nullptr),
      backBuffer(nullptr), loadSlots{}, turnedSprites{}, leftWasDown(false), rightWasDown(false),
      key3WasDown(false), key2WasDown(false), key1WasDown(false), crosshair(nullptr), orks{},
      orkTurn(1), planeCountdown(FIRST_LAUNCH_DELAY), planes{}, cannons{}, nests{},
      nestTurn(0), mineFields{}, fireCountdown(0), sabotArmed(false), shells{}, shellTurn(1),
      terrain(nullptr), popups(nullptr), figures(nullptr), captions(nullptr)
{
    backBuffer = create_bitmap(SCREEN_W, SCREEN_H);
    crosshair = new Vertex();
    terrain = new Terrain();
    console = new Console();
    soundBank = new SoundBank(trial);
    terrain->soundBank = soundBank;
    console->soundBank = soundBank;

    for (Ork*& ork : orks) {
        ork = new Ork();
        ork->terrain = terrain;
    }
    // Each plane asks the console for its kind, one rand()-driven choice per
    // plane in pool order, before any other random number of the run.
    for (Plane*& plane : planes) {
        plane = new Plane();
        plane->setKind(console->choosePlaneKind());
        plane->terrain = terrain;
    }
    for (Shell*& shell : shells) {
        shell = new Shell();
        shell->soundBank = soundBank;
    }
    for (int i = 0; i < CANNON_COUNT; ++i) {
        cannons[i] = new Cannon();
        cannons[i]->position->y = static_cast<float>(SCREEN_H + i - CANNON_ROW);
    }
    for (int i = 0; i < NEST_COUNT; ++i) {
        nests[i] = new MachineGunNest();
        nests[i]->position->y = static_cast<float>(SCREEN_H + i - NEST_ROW);
        nests[i]->soundBank = soundBank;
    }
    for (MineField*& field : mineFields) {
        field = new MineField();
        field->position->y = static_cast<float>(SCREEN_H - MINE_FIELD_ROW);
    }
    grid = new CollisionGrid();
    hitBounds = new HitBounds();
    popups = new ScorePopups();
    figures = new GameFigures();
    captions = new Captions();
    static_assert(GameFigures::SHELL_SLOTS == SHELL_COUNT);
    // reset sets what a new game starts from: the starting defences and
    // each plane's first kind, drawn after the pool's kinds above.
    reset();
}

World::~World()
{
    // The World owns every bitmap it loaded: the staging slots hold each file
    // once, and the panel and terrain art went straight to their users.
    for (TurnedSprite*& turns : turnedSprites) {
        delete turns;
        turns = nullptr;
    }
    for (BITMAP*& slot : loadSlots) {
        if (slot)
            destroy_bitmap(slot);
        slot = nullptr;
    }
    BITMAP* direct[] = {
        console->conSabb,         console->conMine,         console->conNest,
        console->conCann,         console->conScore,        console->conBox,
        console->conBack,         terrain->waterBitmaps[0], terrain->waterBitmaps[1],
        terrain->waterBitmaps[2], terrain->grassBitmaps[0], terrain->grassBitmaps[1],
        terrain->grassBitmaps[2], terrain->splashBitmap};
    for (BITMAP* bitmap : direct) {
        if (bitmap)
            destroy_bitmap(bitmap);
    }
    delete figures;
    delete popups;
    delete hitBounds;
    delete captions;
    delete grid;
    for (MineField* field : mineFields)
        delete field;
    for (MachineGunNest* nest : nests)
        delete nest;
    for (Cannon* cannon : cannons)
        delete cannon;
    for (Shell* shell : shells)
        delete shell;
    for (Plane* plane : planes)
        delete plane;
    for (Ork* ork : orks)
        delete ork;
    delete soundBank;
    delete console;
    delete terrain;
    delete crosshair;
    destroy_bitmap(backBuffer);
}

void World::reset()
{
    planeCountdown = FIRST_LAUNCH_DELAY;
    console->reset();
    popups->reset(console->score);
    figures->reset();
    captions->reset(*soundBank);
    orkTurn = 1;
    for (Plane* plane : planes) {
        plane->setKind(console->choosePlaneKind());
        plane->state = Plane::FREE;
    }
    for (Ork* ork : orks)
        ork->state = Ork::FREE;
    // The grid keeps its listing until the next rebuild, and a new game may
    // place objects before that, so every listed object is tested in full.
    hitBounds->forget();
    for (Cannon* cannon : cannons)
        cannon->deployed = false;
    for (MachineGunNest* nest : nests)
        nest->deployed = false;
    nestTurn = 0;
    for (MineField* field : mineFields)
        field->charges = 0;
    for (Shell* shell : shells)
        shell->active = false;
    shellTurn = 1;
    // key2WasDown, key1WasDown and sabotArmed carry over into the new game.
    key3WasDown = rightWasDown = leftWasDown = false;
    fireCountdown = 0;

    const int centre = (SCREEN_W - Console::PANEL_WIDTH) / 2;
    cannons[0]->deploy(static_cast<float>(centre));
    nests[START_RIGHT_NEST]->deploy(static_cast<float>(centre + START_NEST_OFFSET));
    nests[START_LEFT_NEST]->deploy(static_cast<float>(centre - START_NEST_OFFSET));
}

int World::nextShellTurn()
{
    shellTurn += 1;
    if (shellTurn >= SHELL_COUNT - 1)
        shellTurn = 1;
    return shellTurn;
}

int World::nextOrkTurn()
{
    orkTurn += 1;
    if (orkTurn >= ORK_COUNT - 1)
        orkTurn = 1;
    return orkTurn;
}

Shell* World::explodeAt(const Vertex& at)
{
    Shell* shell = shells[nextShellTurn()];
    figures->shellReused(shellTurn);
    shell->isSabot = false;
    shell->fire(at, at);
    return shell;
}
