#include "world/World.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "defences/SmokeTrail.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/SoundBank.h"
#include "env/Terrain.h"
#include "world/CollisionGrid.h"

namespace {

// Sound ids of the bank.
constexpr int SOUND_ARGH_FIRST = 0;
constexpr int SOUND_CANNON = 3;
constexpr int SOUND_CHINK_FIRST = 4;
constexpr int SOUND_CRASH_FIRST = 7;
constexpr int SOUND_GUNS = 10;
constexpr int SOUND_JET = 11;
constexpr int SOUND_PROP = 12;
constexpr int SOUND_SPLAT = 15;
constexpr int SOUND_NOMORE = 21;
constexpr int SOUND_NOBUILD = 22;
constexpr int SOUND_LOAD_SABOT = 23;
constexpr int SOUND_DEFENCE_DESTROYED = 25;
constexpr int SOUND_POUNDING = 26;

// Construction and the new game.
constexpr int FIRST_LAUNCH_DELAY = 50;   // ticks
constexpr int CANNON_ROW = 80;           // pixels above the bottom, less the slot index
constexpr int NEST_ROW = 60;             // pixels above the bottom, less the slot index
constexpr int MINE_FIELD_ROW = 65;       // pixels above the bottom
constexpr int PANEL_WIDTH = 130;         // pixels at the right edge
constexpr int START_NEST_OFFSET = 32;    // pixels either side of the first cannon
constexpr int START_RIGHT_NEST = 0;
constexpr int START_LEFT_NEST = 5;

// The tick.
constexpr float LEFT_ESCAPE_X = -20.0f;    // pixels
constexpr int RIGHT_ESCAPE_MARGIN = 110;   // pixels from the right edge
constexpr int WATER_LINE = 15;             // pixels above the bottom
constexpr double LANDING_DAMAGE_DIVISOR = 3.5;
constexpr float RUNNING_SPEED = 2.5f;   // pixels per tick
constexpr int CRUSH_DAMAGE = 5;
constexpr int CRUSH_STEP = 15;   // pixels between the four crush points
constexpr int CRUSH_POINTS = 4;
constexpr int ORK_SPLASH = 12;
constexpr float PLANE_SINK_DEPTH = 15.0f;   // pixels below the crash line
constexpr int BIPLANE_SPLASH = 18;
constexpr int PROP_PLANE_SPLASH = 22;

// Combat.
constexpr int SHELL_DAMAGE = 4;
constexpr int SABOT_DAMAGE = 15;
constexpr int FRAGMENT_DAMAGE = 1;
constexpr int ROUND_DAMAGE = 1;
constexpr int WRECK_PIECE_DAMAGE = 4;
constexpr int WRECK_DAMAGING_PIECES = 10;
constexpr int FALLING_PLANE_DAMAGE = 20;
constexpr int PLANE_WRECK_HEALTH = -20;
constexpr int GROUND_PROBE = 20;         // pixels above the bottom
constexpr float DEFENCE_REACH = 30.0f;   // pixels either side
constexpr int BOMB_STRIKE_LINE = 65;     // pixels above the bottom
constexpr int BOMB_STRIKE_DAMAGE = 28;
constexpr int POUND_DAMAGE = 1;
constexpr float CANNON_POUND_DROP = 40.0f;       // pixels below the cannon's position
constexpr float NEST_POUND_DROP = 25.0f;         // pixels below the nest's position
constexpr float WRECKED_CANNON_SPREAD = 15.0f;   // pixels either side

// Controls.
constexpr int SALVO_TICKS = 50;
constexpr int CANNON_COOLDOWN = 50;   // ticks
constexpr float SABOT_SEARCH_BOUND = 5000.0f;
constexpr int NEST_HEAT_PER_DEPLOYED = 5;
constexpr float PLACEMENT_MARGIN = 20.0f;     // pixels of ground either side
constexpr float CANNON_SPACING = 30.0f;       // pixels
constexpr float NEST_SPACING = 20.0f;         // pixels
constexpr float MINE_FIELD_SPACING = 30.0f;   // pixels

// Drawing.
constexpr int MARKER_APEX = 27;             // pixels above the bottom
constexpr int MARKER_BASE = 8;              // pixels above the bottom
constexpr float MARKER_HALF_WIDTH = 5.0f;   // pixels

// Asset slots.
constexpr int SLOT_ORK_FALL = 1;
constexpr int SLOT_ORK_GIB = 7;
constexpr int SLOT_ORK_DRIFT = 17;
constexpr int SLOT_CHUTE = 18;
constexpr int SLOT_ORK_RUN = 22;
constexpr int SLOT_POUND = 30;
constexpr int SLOT_BOMB = 36;
constexpr int SLOT_BOMB_DRIFT = 37;
constexpr int SLOT_PLANES = 38;
constexpr int SLOT_WRECK = 46;
constexpr int WRECK_PICTURES = 8;
constexpr int SLOT_SMOKE = 54;
constexpr int SLOT_CANNON_BARREL = 55;
constexpr int SLOT_CANNON_BASE = 56;
constexpr int SLOT_CANNON_SHIELD = 57;
constexpr int SLOT_GUNNER = 58;
constexpr int SLOT_BUNKER = 62;
constexpr int SLOT_MINES = 63;
constexpr int SLOT_TRACER = 66;
constexpr int SLOT_CASING = 67;
constexpr int SLOT_SHELL = 68;
constexpr int SLOT_SABOT = 69;
constexpr int SLOTS_USED = 70;

const char* const ORK_ART[SLOT_PLANES] = {
    "Textures/crosshair.bmp", "Textures/orkfall0.bmp",  "Textures/orkfall1.bmp",
    "Textures/orkfall2.bmp",  "Textures/orkfall3.bmp",  "Textures/orkfall4.bmp",
    "Textures/orkfall5.bmp",  "Textures/orkgib0.bmp",   "Textures/orkgib1.bmp",
    "Textures/orkgib2.bmp",   "Textures/orkgib3.bmp",   "Textures/orkgib4.bmp",
    "Textures/orkgib5.bmp",   "Textures/orkgib6.bmp",   "Textures/orkgib7.bmp",
    "Textures/orkgib8.bmp",   "Textures/orkgib9.bmp",   "Textures/orkDrift.bmp",
    "Textures/chute0.bmp",    "Textures/chute1.bmp",    "Textures/chute2.bmp",
    "Textures/chute3.bmp",    "Textures/orkrun0.bmp",   "Textures/orkrun1.bmp",
    "Textures/orkrun2.bmp",   "Textures/orkrun3.bmp",   "Textures/orkrun4.bmp",
    "Textures/orkrun5.bmp",   "Textures/orkrun6.bmp",   "Textures/orkrun7.bmp",
    "Textures/pound0.bmp",    "Textures/pound1.bmp",    "Textures/pound2.bmp",
    "Textures/pound3.bmp",    "Textures/pound4.bmp",    "Textures/pound5.bmp",
    "Textures/bomb.bmp",      "Textures/bombDrift.bmp",
};

const char* const PLANE_ART[Plane::KIND_COUNT] = {
    "Textures/biPlane.bmp",
    "Textures/propPlane.bmp",
    "Textures/jet.bmp",
    "Textures/buss.bmp",
};

const char* const WRECK_AND_SMOKE_ART[SLOT_CANNON_BARREL - SLOT_WRECK] = {
    "Textures/propgib0.bmp", "Textures/propgib1.bmp", "Textures/propgib2.bmp",
    "Textures/propgib3.bmp", "Textures/propgib4.bmp", "Textures/propgib5.bmp",
    "Textures/propgib6.bmp", "Textures/propgib7.bmp", "Textures/smoke.bmp",
};

const char* const DEFENCE_ART[SLOTS_USED - SLOT_CANNON_BARREL] = {
    "Textures/canBar.bmp",  "Textures/canBase.bmp",  "Textures/canShield.bmp",
    "Textures/gunner0.bmp", "Textures/gunner1.bmp",  "Textures/gunner2.bmp",
    "Textures/gunner3.bmp", "Textures/bunker.bmp",   "Textures/mines0.bmp",
    "Textures/mines1.bmp",  "Textures/mines2.bmp",   "Textures/MgTracer.bmp",
    "Textures/MgShell.bmp", "Textures/CanShell.bmp", "Textures/Sabbot.bmp",
};

// Wreck picture of each of a plane's 20 pieces: the eight pictures, then the
// first two again, twice over.
const int PIECE_PICTURE[Plane::PIECE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1,
                                               0, 1, 2, 3, 4, 5, 6, 7, 0, 1};

// A dead or removed ork may still be listed in the grid for the rest of the
// tick that killed it; shots pass through it as through any dead ork, so it is
// neither killed nor scored twice.
bool takesPart(const Ork& ork)
{
    return ork.state != Ork::FREE && ork.state != Ork::GIBBED;
}

bool withinReach(float x, float centre)
{
    return x > centre - DEFENCE_REACH && x < centre + DEFENCE_REACH;
}

}   // namespace

World::World()
    : palette{}, grid(nullptr), console(nullptr), soundBank(nullptr),
      backBuffer(nullptr), loadSlots{}, leftWasDown(false), rightWasDown(false), key3WasDown(false),
      key2WasDown(false), key1WasDown(false), crosshair(nullptr), orks{}, orkTurn(1),
      planeCountdown(0), planes{}, cannons{}, nests{}, nestTurn(0), mineFields{}, fireCountdown(0),
      sabotArmed(false), shells{}, shellTurn(1), terrain(nullptr)
{
    planeCountdown = FIRST_LAUNCH_DELAY;
    backBuffer = create_bitmap(SCREEN_W, SCREEN_H);
    crosshair = new Vertex();
    terrain = new Terrain();
    console = new Console();
    soundBank = new SoundBank();
    orkTurn = 1;
    terrain->soundBank = soundBank;
    console->soundBank = soundBank;
    sabotArmed = false;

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
    shellTurn = 1;
    for (int i = 0; i < CANNON_COUNT; ++i) {
        cannons[i] = new Cannon();
        cannons[i]->position->y = static_cast<float>(SCREEN_H + i - CANNON_ROW);
    }
    for (int i = 0; i < NEST_COUNT; ++i) {
        nests[i] = new MachineGunNest();
        nests[i]->position->y = static_cast<float>(SCREEN_H + i - NEST_ROW);
        nests[i]->soundBank = soundBank;
    }
    nestTurn = 0;
    for (MineField*& field : mineFields) {
        field = new MineField();
        field->position->y = static_cast<float>(SCREEN_H - MINE_FIELD_ROW);
    }
    grid = new CollisionGrid();
    leftWasDown = rightWasDown = key3WasDown = key2WasDown = key1WasDown = false;
    fireCountdown = 0;
    reset();
}

World::~World()
{
    // The World owns every bitmap it loaded: the staging slots hold each file
    // once, and the panel and terrain art went straight to their users.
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
    orkTurn = 1;
    for (Plane* plane : planes) {
        plane->setKind(console->choosePlaneKind());
        plane->state = Plane::FREE;
    }
    for (Ork* ork : orks)
        ork->state = Ork::FREE;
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

    const int centre = (SCREEN_W - PANEL_WIDTH) / 2;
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
    shell->isSabot = false;
    shell->fire(at, at);
    return shell;
}

void World::tick()
{
    handleControls();
    terrain->update();
    console->tick();
    // Sounds the controls asked for start now; everything requested further
    // down plays at the next tick's update.
    soundBank->update();

    planeCountdown -= 1;
    if (planeCountdown < 0) {
        launchPlane();
        planeCountdown = console->nextLaunchDelay();
    }

    for (Ork* ork : orks) {
        if (ork->state != Ork::FREE)
            tickOrk(*ork);
    }
    for (Plane* plane : planes) {
        if (plane->state != Plane::FREE)
            tickPlane(*plane);
    }

    for (Cannon* cannon : cannons)
        cannon->update(*crosshair);
    if (fireCountdown > 0)
        fireCountdown -= 1;
    for (MachineGunNest* nest : nests)
        nest->update(*crosshair);
    nestTurn += 1;
    if (nestTurn >= NEST_COUNT)
        nestTurn = 0;

    for (Shell* shell : shells) {
        if (shell->active)
            shell->update();
    }

    // Everything has moved: the grid now matches what combat will test.
    rebuildGrid();
    resolveHits();
    resolveGround();
}

void World::tickOrk(Ork& ork)
{
    ork.update();
    Vertex& at = ork.position;

    // An escaped ork still meets the water test below in the same tick.
    if (at.x < LEFT_ESCAPE_X || at.x > static_cast<float>(SCREEN_W - RIGHT_ESCAPE_MARGIN)) {
        ork.state = Ork::FREE;
        if (ork.kind == Ork::SOLDIER)
            console->orkLost();
    }

    const bool inTheAir = ork.state == Ork::FALLING || ork.state == Ork::DRIFTING;
    if (at.y > at.z && terrain->isLand(at.x) && inTheAir) {
        at.y = at.z;
        ork.health = static_cast<int>(ork.health - ork.vy / LANDING_DAMAGE_DIVISOR);
        if (ork.kind == Ork::BOMB) {
            console->orkFell(Ork::BOMB);
            explodeAt(at);
            ork.state = Ork::FREE;
        } else if (ork.health < 0) {
            console->orkFell(ork.kind);
            ork.gib();
            soundBank->play(SOUND_SPLAT, at);
            // What the soldier hit the ground beside takes the blow, top down.
            for (int i = 1; i <= CRUSH_POINTS; ++i)
                damageAt(at.x, static_cast<float>(SCREEN_H - i * CRUSH_STEP), CRUSH_DAMAGE);
        } else {
            ork.vx = ork.vx < 0.0f ? -RUNNING_SPEED : RUNNING_SPEED;
            console->orkLanded();
            ork.hasChute = false;
            ork.vy = 0.0f;
            ork.state = Ork::RUNNING;
        }
    } else if (at.y > static_cast<float>(SCREEN_H - WATER_LINE)) {
        if (ork.state == Ork::FALLING)
            console->orkFell(ork.kind);
        else if (ork.state == Ork::DRIFTING)
            console->orkLost();
        ork.state = Ork::FREE;
        terrain->startSplash(at.x, at.y, ORK_SPLASH);
    }
}

void World::tickPlane(Plane& plane)
{
    plane.update();
    Vertex& at = plane.position;
    if (plane.dropNow) {
        plane.dropNow = false;
        dropOrks(at);
    }
    // Requested every tick; the bank's minimum gap paces the engine sound.
    if (plane.state == Plane::FLYING) {
        const bool jetEngine = plane.kind == Plane::JET || plane.kind == Plane::BUSS;
        soundBank->play(jetEngine ? SOUND_JET : SOUND_PROP, at);
    }
    if (at.y > at.z && terrain->isLand(at.x)) {
        at.y = at.z;
        plane.breakUp();
        soundBank->play(SOUND_CRASH_FIRST + rand() % 2, at);
        console->planeDowned(plane.kind, plane.dropsLeft);
    } else if (at.y > at.z + PLANE_SINK_DEPTH) {
        if (plane.kind == Plane::BIPLANE)
            terrain->startSplash(at.x, at.y, BIPLANE_SPLASH);
        else if (plane.kind == Plane::PROPELLER)
            terrain->startSplash(at.x, at.y, PROP_PLANE_SPLASH);
        plane.state = Plane::FREE;
        console->planeDowned(plane.kind, plane.dropsLeft);
    }
}

void World::dropOrks(const Vertex& from)
{
    // With every ork busy the search gives up where it stands and restarts
    // that ork.
    for (int step = 0; step < ORK_COUNT; ++step) {
        if (orks[orkTurn]->state == Ork::FREE)
            break;
        nextOrkTurn();
    }
    const int kind = console->chooseDropKind();
    Ork& ork = *orks[orkTurn];
    ork.spawn(kind, from);

    // The threat as it stands after the drop choice has drifted it.
    const int threat = console->threat;
    if (threat < 300) {
        ork.drag = 0.7f;
        ork.health = 2;
    } else if (threat < 650) {
        ork.drag = 0.8f;
        ork.health = 3;
    } else if (threat < 750) {
        ork.drag = 0.9f;
        ork.health = 4;
    } else {
        ork.drag = 0.9f;
        ork.health = 5;
    }
}

void World::launchPlane()
{
    // The search steps through planes 0 to 48 only; plane 49 is reached only
    // as the random start.
    int a = rand() % PLANE_COUNT;
    for (int step = 0; step <= PLANE_COUNT; ++step) {
        if (planes[a]->state == Plane::FREE)
            break;
        a += 1;
        if (a >= PLANE_COUNT - 1)
            a = 0;
    }
    Plane& plane = *planes[a];
    // A plane shot down on its last pass always gets a new kind; the second
    // random number is drawn only when it was not.
    if (plane.health <= 0 || rand() % 10 < 2)
        plane.setKind(console->choosePlaneKind());
    plane.lowFlying = console->threat > 780;
    plane.launch();
}

void World::rebuildGrid()
{
    grid->clear();
    for (int i = 0; i < ORK_COUNT; ++i) {
        Ork& ork = *orks[i];
        if (!takesPart(ork))
            continue;
        ork.updateHitBoxes();
        // With the chute: the body's two bottom corners and the chute's four.
        const int first = ork.hasChute ? 2 : 0;
        const int last = ork.hasChute ? 7 : 3;
        for (int c = first; c <= last; ++c)
            grid->insert(GridCell::ORK, i, ork.pieces[c].x, ork.pieces[c].y);
    }
    for (int i = 0; i < PLANE_COUNT; ++i) {
        Plane& plane = *planes[i];
        if (plane.state != Plane::FLYING && plane.state != Plane::GOING_DOWN)
            continue;
        for (int c = 0; c < 4; ++c)
            grid->insert(GridCell::PLANE, i, plane.pieces[c].x, plane.pieces[c].y);
    }
}

bool World::damageAt(float x, float y, int damage)
{
    const GridCell& cell = grid->cellAt(x, y);
    for (int slot = 0; slot < GridCell::SLOT_COUNT; ++slot) {
        const int type = cell.types[slot];
        if (type == GridCell::EMPTY)
            return false;
        if (type == GridCell::ORK) {
            Ork& ork = *orks[cell.ids[slot]];
            if (!takesPart(ork))
                continue;
            if (ork.chuteContains(x, y)) {
                ork.hasChute = false;
                const int r = rand() % 10;
                if (r < 3 && ork.kind == Ork::SOLDIER)
                    soundBank->play(SOUND_ARGH_FIRST + r, ork.position);
                return true;
            }
            if (!ork.bodyContains(x, y) || ork.health < 0)
                continue;
            if (ork.kind == Ork::BOMB)
                damage += rand() % 2;
            ork.health -= damage;
            if (ork.health >= 1)
                return true;
            if (ork.kind == Ork::BOMB) {
                console->orkShot(ork.position.y, Ork::BOMB);
                Shell* shell = explodeAt(ork.position);
                // The burst at the shell's next update sets fresh fragment
                // speeds, so this doubling does not show; kept as it stands.
                for (Vertex* fragment : shell->fragments) {
                    fragment->nx *= 2.0f;
                    fragment->ny *= 2.0f;
                }
                ork.state = Ork::FREE;
            } else {
                ork.gib();
                console->orkShot(ork.position.y, ork.kind);
            }
            return true;
        }
        if (type == GridCell::PLANE) {
            Plane& plane = *planes[cell.ids[slot]];
            // A point exactly on the plane's own position in either coordinate
            // is ignored: a plane going down strikes there and must not hit
            // itself.
            if (!plane.contains(x, y) || plane.position.x == x || plane.position.y == y ||
                plane.state == Plane::WRECKED)
                continue;
            soundBank->play(SOUND_CHINK_FIRST + rand() % 3, plane.position);
            plane.health -= damage;
            if (plane.health >= 0)
                return true;
            if (plane.health <= PLANE_WRECK_HEALTH) {
                plane.breakUp();
                soundBank->play(SOUND_CRASH_FIRST + rand() % 2, plane.position);
                console->planeDowned(plane.kind, plane.dropsLeft);
            } else {
                plane.state = Plane::GOING_DOWN;
            }
            return true;
        }
    }
    return false;
}

void World::resolveHits()
{
    for (Shell* shell : shells) {
        if (!shell->active)
            continue;
        if (shell->fuse < 0) {
            const Vertex& at = *shell->position;
            if (shell->isSabot)
                damageAt(at.x, at.y, SABOT_DAMAGE);
            else if (damageAt(at.x, at.y, SHELL_DAMAGE))
                shell->fuse = 0;
            continue;
        }
        for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
            if (shell->fragmentLive[j] > 0 &&
                damageAt(shell->fragments[j]->x, shell->fragments[j]->y, FRAGMENT_DAMAGE))
                shell->fragmentLive[j] -= 1;
        }
    }
    for (MachineGunNest* nest : nests) {
        for (int j = 0; j < MachineGunNest::ROUND_COUNT; ++j) {
            if (nest->roundAges[j] > 0 &&
                damageAt(nest->rounds[j]->x, nest->rounds[j]->y, ROUND_DAMAGE))
                nest->roundAges[j] = -1;
        }
    }
    for (Plane* plane : planes) {
        if (plane->state == Plane::WRECKED) {
            for (int j = 0; j < WRECK_DAMAGING_PIECES; ++j) {
                if (!plane->pieceLanded[j])
                    damageAt(plane->pieces[j].x, plane->pieces[j].y, WRECK_PIECE_DAMAGE);
            }
        } else if (plane->state == Plane::GOING_DOWN) {
            damageAt(plane->position.x, plane->position.y, FALLING_PLANE_DAMAGE);
        }
    }
}

void World::strikeDefence(const Vertex& at, int& health, float poundDrop)
{
    const GridCell& cell = grid->cellAt(at.x, static_cast<float>(SCREEN_H - GROUND_PROBE));
    for (int slot = 0; slot < GridCell::SLOT_COUNT; ++slot) {
        const int type = cell.types[slot];
        if (type == GridCell::EMPTY)
            return;
        if (type != GridCell::ORK)
            continue;
        Ork& ork = *orks[cell.ids[slot]];
        // A bomb already gone off this tick (shot, or striking a defence
        // before this one) is still listed but must not go off again.
        if (ork.kind == Ork::BOMB && ork.state != Ork::FREE && withinReach(ork.position.x, at.x) &&
            ork.position.y > static_cast<float>(SCREEN_H - BOMB_STRIKE_LINE)) {
            // Half of the bombs that reach a defence harm it; all explode.
            if (rand() % 2 == 0)
                health -= BOMB_STRIKE_DAMAGE;
            explodeAt(ork.position);
            ork.state = Ork::FREE;
        }
        if (ork.kind == Ork::SOLDIER && rand() % 5 == 1 && withinReach(ork.position.x, at.x)) {
            if (ork.state == Ork::RUNNING) {
                ork.state = Ork::POUNDING;
                ork.position.y = at.y + poundDrop;
                soundBank->play(SOUND_POUNDING, at);
            }
            if (ork.state == Ork::POUNDING)
                health -= POUND_DAMAGE;
        }
    }
}

void World::resolveGround()
{
    console->mineFieldsDeployed = 0;
    for (MineField* field : mineFields) {
        if (field->charges <= 1)
            continue;
        console->mineFieldsDeployed += 1;
        const GridCell& cell =
            grid->cellAt(field->position->x, static_cast<float>(SCREEN_H - GROUND_PROBE));
        for (int slot = 0; slot < GridCell::SLOT_COUNT; ++slot) {
            if (cell.types[slot] == GridCell::EMPTY)
                break;
            if (cell.types[slot] != GridCell::ORK)
                continue;
            Ork& ork = *orks[cell.ids[slot]];
            if (ork.state != Ork::RUNNING || !field->covers(ork.position.x))
                continue;
            ork.gib();
            explodeAt(ork.position);
            field->charges -= 1;
            break;
        }
    }

    // A defence destroyed here still counts for this tick, so the game-over
    // test fires one tick after the last one has fallen.
    console->cannonsDeployed = 0;
    for (Cannon* cannon : cannons) {
        if (!cannon->deployed)
            continue;
        console->cannonsDeployed += 1;
        const Vertex& at = *cannon->position;
        if (cannon->health < 0) {
            cannon->deployed = false;
            cannon->muzzle->x = at.x - WRECKED_CANNON_SPREAD;
            cannon->muzzle->y = at.y;
            explodeAt(*cannon->muzzle);
            cannon->muzzle->x = at.x + WRECKED_CANNON_SPREAD;
            cannon->muzzle->y = at.y;
            explodeAt(*cannon->muzzle);
            soundBank->play(SOUND_DEFENCE_DESTROYED, at);
        }
        strikeDefence(at, cannon->health, CANNON_POUND_DROP);
    }

    console->nestsDeployed = 0;
    for (MachineGunNest* nest : nests) {
        if (!nest->deployed)
            continue;
        console->nestsDeployed += 1;
        const Vertex& at = *nest->position;
        if (nest->health < 0) {
            nest->deployed = false;
            soundBank->play(SOUND_DEFENCE_DESTROYED, at);
            explodeAt(at);
        }
        strikeDefence(at, nest->health, NEST_POUND_DROP);
    }
}

Cannon* World::nearestCannon(float bound, bool readyOnly, int fallback)
{
    Cannon* choice = fallback >= 0 ? cannons[fallback] : nullptr;
    float best = bound;
    for (Cannon* cannon : cannons) {
        if (!cannon->deployed || (readyOnly && cannon->cooldown != 0))
            continue;
        const float distance = cannon->position->distanceTo(*crosshair);
        // Strictly nearer: ties go to the lower pool index.
        if (distance < best) {
            best = distance;
            choice = cannon;
        }
    }
    return choice;
}

void World::handleControls()
{
    Vertex& aim = *crosshair;
    const float rightmost = static_cast<float>(SCREEN_W - PANEL_WIDTH);
    if (aim.x < 0.0f)
        aim.x = 0.0f;
    if (aim.y < 0.0f)
        aim.y = 0.0f;
    if (aim.x > rightmost)
        aim.x = rightmost;
    if (aim.y > static_cast<float>(SCREEN_H))
        aim.y = static_cast<float>(SCREEN_H);

    const bool leftDown = (mouse_b & 1) != 0;
    const bool rightDown = (mouse_b & 2) != 0;

    // A new click fires at once; a held button fires again once the salvo
    // countdown has run out.
    if (leftDown && (!leftWasDown || fireCountdown == 0)) {
        int standing = 0;
        for (Cannon* cannon : cannons)
            standing += cannon->deployed ? 1 : 0;
        if (standing > 0)
            fireCountdown = SALVO_TICKS / standing;
        Cannon* cannon = nearestCannon(static_cast<float>(SCREEN_W + SCREEN_H), true, -1);
        if (cannon) {
            soundBank->play(SOUND_CANNON, *cannon->position);
            cannon->cooldown = CANNON_COOLDOWN;
            Shell* shell = shells[nextShellTurn()];
            shell->isSabot = sabotArmed;
            sabotArmed = false;
            shell->fire(*cannon->muzzle, aim);
        }
    }

    // No edge test: the nests fire in rotation while the button is held.
    if (rightDown) {
        MachineGunNest& nest = *nests[nestTurn];
        if (nest.deployed && !nest.jammed)
            soundBank->play(SOUND_GUNS, *nest.position);
        nest.fire(aim);
        if (!nest.jammed)
            nest.heat += NEST_HEAT_PER_DEPLOYED * console->nestsDeployed;
    }

    if (key[KEY_3] && !key3WasDown && placementAllowed()) {
        for (Cannon* cannon : cannons) {
            if (cannon->deployed)
                continue;
            if (console->takeCannon())
                cannon->deploy(aim.x);
            break;
        }
    }
    if (key[KEY_2] && !key2WasDown && placementAllowed()) {
        for (MachineGunNest* nest : nests) {
            if (nest->deployed)
                continue;
            if (console->takeNest())
                nest->deploy(aim.x);
            break;
        }
    }
    if (key[KEY_1] && !key1WasDown && placementAllowed()) {
        for (MineField* field : mineFields) {
            if (field->charges > 1)
                continue;
            if (console->takeMineField())
                field->deploy(aim.x);
            break;
        }
    }

    // No edge test either: a held space bar arms the next sabot as soon as
    // the armed one has been fired.
    if (key[KEY_SPACE] && !sabotArmed) {
        if (console->sabotRounds <= 0) {
            soundBank->play(SOUND_NOMORE, console->soundPosition);
        } else {
            sabotArmed = true;
            console->sabotRounds -= 1;
            soundBank->play(SOUND_LOAD_SABOT, console->soundPosition);
            // The loading cannon is ready at once, even while cooling down.
            nearestCannon(SABOT_SEARCH_BOUND, false, 0)->cooldown = 0;
        }
    }

    leftWasDown = leftDown;
    rightWasDown = rightDown;
    key3WasDown = key[KEY_3] != 0;
    key2WasDown = key[KEY_2] != 0;
    key1WasDown = key[KEY_1] != 0;
}

bool World::placementAllowed()
{
    if (canPlaceAt(crosshair->x, PLACEMENT_MARGIN))
        return true;
    soundBank->play(SOUND_NOBUILD, console->soundPosition);
    return false;
}

bool World::canPlaceAt(float x, float margin)
{
    if (!terrain->isLand(x) || !terrain->isLand(x + margin) || !terrain->isLand(x - margin))
        return false;
    for (Cannon* cannon : cannons) {
        if (cannon->deployed && std::fabs(cannon->position->x - x) < CANNON_SPACING)
            return false;
    }
    for (MachineGunNest* nest : nests) {
        if (nest->deployed && std::fabs(nest->position->x - x) < NEST_SPACING)
            return false;
    }
    for (MineField* field : mineFields) {
        if (field->charges > 1 && std::fabs(field->position->x - x) < MINE_FIELD_SPACING)
            return false;
    }
    return true;
}

BITMAP* World::loadSlot(int slot, const char* file)
{
    loadSlots[slot] = load_bitmap(file, palette);
    return loadSlots[slot];
}

void World::loadAssets()
{
    Console& panel = *console;
    panel.conSabb = load_bitmap("Menues/conSabb.bmp", palette);
    panel.conMine = load_bitmap("Menues/conMine.bmp", palette);
    panel.conNest = load_bitmap("Menues/conNest.bmp", palette);
    panel.conCann = load_bitmap("Menues/conCann.bmp", palette);
    panel.conScore = load_bitmap("Menues/conScore.bmp", palette);
    panel.conBox = load_bitmap("Menues/conBox.bmp", palette);
    panel.conBack = load_bitmap("Menues/conBack.bmp", palette);

    for (int slot = 0; slot < SLOT_PLANES; ++slot)
        loadSlot(slot, ORK_ART[slot]);
    for (Ork* ork : orks) {
        for (size_t i = 0; i < std::size(ork->fallFrames); ++i)
            ork->fallFrames[i] = loadSlots[SLOT_ORK_FALL + i];
        for (size_t i = 0; i < std::size(ork->poundFrames); ++i)
            ork->poundFrames[i] = loadSlots[SLOT_POUND + i];
        for (int i = 0; i < Ork::PIECE_COUNT; ++i)
            ork->gibBitmaps[i] = loadSlots[SLOT_ORK_GIB + i];
        ork->driftBitmap = loadSlots[SLOT_ORK_DRIFT];
        for (size_t i = 0; i < std::size(ork->chuteFrames); ++i)
            ork->chuteFrames[i] = loadSlots[SLOT_CHUTE + i];
        for (size_t i = 0; i < std::size(ork->runFrames); ++i)
            ork->runFrames[i] = loadSlots[SLOT_ORK_RUN + i];
        ork->bombBitmap = loadSlots[SLOT_BOMB];
        ork->bombDriftBitmap = loadSlots[SLOT_BOMB_DRIFT];
    }

    // Each plane picture gets an upside-down copy for flying right. The copy
    // starts all magenta and the flip skips magenta, so it stays see-through
    // wherever the picture is.
    for (int k = 0; k < Plane::KIND_COUNT; ++k) {
        BITMAP* picture = loadSlot(SLOT_PLANES + 2 * k, PLANE_ART[k]);
        if (!picture)
            continue;
        BITMAP* flipped = create_bitmap(picture->w, picture->h);
        clear_to_color(flipped, makecol(255, 0, 255));
        draw_sprite_v_flip(flipped, picture, 0, 0);
        loadSlots[SLOT_PLANES + 2 * k + 1] = flipped;
    }
    for (int slot = SLOT_WRECK; slot < SLOT_CANNON_BARREL; ++slot)
        loadSlot(slot, WRECK_AND_SMOKE_ART[slot - SLOT_WRECK]);
    BITMAP* smokeMask = loadSlots[SLOT_SMOKE];
    for (Plane* plane : planes) {
        for (int k = 0; k < Plane::KIND_COUNT; ++k) {
            plane->kindBitmaps[k][0] = loadSlots[SLOT_PLANES + 2 * k];
            plane->kindBitmaps[k][1] = loadSlots[SLOT_PLANES + 2 * k + 1];
        }
        for (int i = 0; i < Plane::PIECE_COUNT; ++i)
            plane->pieceBitmaps[i] = loadSlots[SLOT_WRECK + PIECE_PICTURE[i]];
        for (SmokeTrail& puff : plane->smoke)
            puff.maskBitmap = smokeMask;
    }
    for (Shell* shell : shells)
        shell->smoke->maskBitmap = smokeMask;

    for (int slot = SLOT_CANNON_BARREL; slot < SLOTS_USED; ++slot)
        loadSlot(slot, DEFENCE_ART[slot - SLOT_CANNON_BARREL]);
    for (Cannon* cannon : cannons) {
        cannon->baseBitmap = loadSlots[SLOT_CANNON_BASE];
        cannon->barrelBitmap = loadSlots[SLOT_CANNON_BARREL];
        cannon->shieldBitmap = loadSlots[SLOT_CANNON_SHIELD];
        for (int i = 0; i < Cannon::GUNNER_FRAME_COUNT; ++i)
            cannon->gunnerFrames[i] = loadSlots[SLOT_GUNNER + i];
        for (SmokeTrail* puff : cannon->smoke)
            puff->maskBitmap = smokeMask;
    }
    for (Shell* shell : shells) {
        shell->shellBitmap = loadSlots[SLOT_SHELL];
        shell->sabotBitmap = loadSlots[SLOT_SABOT];
    }
    for (MachineGunNest* nest : nests) {
        nest->gunnerBitmap = loadSlots[SLOT_GUNNER + Cannon::GUNNER_FRAME_COUNT];
        nest->bunkerBitmap = loadSlots[SLOT_BUNKER];
        for (SmokeTrail* puff : nest->smoke)
            puff->maskBitmap = smokeMask;
        nest->casingBitmap = loadSlots[SLOT_CASING];
        nest->tracerBitmap = loadSlots[SLOT_TRACER];
    }
    for (MineField* field : mineFields) {
        field->fullBitmap = loadSlots[SLOT_MINES];
        field->halfBitmap = loadSlots[SLOT_MINES + 1];
        field->lastBitmap = loadSlots[SLOT_MINES + 2];
    }

    terrain->waterBitmaps[0] = load_bitmap("Textures/water0.bmp", palette);
    terrain->waterBitmaps[1] = load_bitmap("Textures/water1.bmp", palette);
    terrain->waterBitmaps[2] = load_bitmap("Textures/water2.bmp", palette);
    terrain->grassBitmaps[0] = load_bitmap("Textures/tsGrass0.bmp", palette);
    terrain->grassBitmaps[1] = load_bitmap("Textures/tsGrass1.bmp", palette);
    terrain->grassBitmaps[2] = load_bitmap("Textures/tsGrass2.bmp", palette);
    terrain->splashBitmap = load_bitmap("Textures/splash.bmp", palette);
}

void World::draw()
{
    BITMAP* dest = backBuffer;
    clear_bitmap(dest);
    clear_to_color(dest, makecol(155, 155, 255));
    terrain->draw(dest);
    for (Plane* plane : planes) {
        if (plane->state != Plane::FREE)
            plane->draw(dest);
    }
    for (Ork* ork : orks) {
        if (ork->state != Ork::FREE)
            ork->draw(dest);
    }
    for (MineField* field : mineFields)
        field->draw(dest);
    for (Cannon* cannon : cannons) {
        if (cannon->deployed)
            cannon->draw(dest);
    }
    for (MachineGunNest* nest : nests)
        nest->draw(dest);
    // Orks on the ground a second time, in front of the defences they run
    // past or beat on.
    for (Ork* ork : orks) {
        if (ork->state == Ork::RUNNING || ork->state == Ork::POUNDING)
            ork->draw(dest);
    }
    for (Shell* shell : shells) {
        if (shell->active)
            shell->draw(dest);
    }
    console->drawPanel(dest);

    const float cx = crosshair->x;
    const int colour = canPlaceAt(cx, PLACEMENT_MARGIN) ? makecol(0, 255, 0) : makecol(200, 0, 0);
    triangle(dest, static_cast<int>(cx), SCREEN_H - MARKER_APEX,
             static_cast<int>(cx - MARKER_HALF_WIDTH), SCREEN_H - MARKER_BASE,
             static_cast<int>(cx + MARKER_HALF_WIDTH), SCREEN_H - MARKER_BASE, colour);
}
