#include "world/World.h"

#include <cstdlib>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/SoundBank.h"
#include "env/Terrain.h"
#include "world/Captions.h"
#include "world/HitBounds.h"
#include "world/RandomDraws.h"
#include "world/ScorePopups.h"

namespace {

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

}   // namespace

// Every step below draws its rand() numbers in this order, so the order of
// the steps is part of the game as much as their content.
void World::tick(const TickInput& input)
{
    // The player acts first, on the scene as last drawn: the crosshair is
    // clamped before anything aims at it, and a shell fired now moves below.
    handleControls(input);
    // The water's frame and the splashes age before the bank's update, so a
    // splash that ends this tick frees its slot for the orks that fall below.
    terrain->update();
    // Refills announce themselves before the bank's update, so their voices
    // start in the tick the stock appears on the panel.
    console->tick();
    // Sounds the controls asked for start now; everything requested further
    // down plays at the next tick's update.
    soundBank->update();
    captions->update(*soundBank);

    // A plane launches before the planes move, so it flies its first step in
    // the tick it appears.
    planeCountdown -= 1;
    if (planeCountdown < 0) {
        launchPlane();
        planeCountdown = console->nextLaunchDelay();
    }

    // Orks before planes: an ork dropped by a plane in this tick starts
    // falling next tick, from the plane's position at the drop.
    for (Ork* ork : orks) {
        if (ork->state != Ork::FREE)
            tickOrk(*ork);
    }
    for (Plane* plane : planes) {
        if (plane->state != Plane::FREE)
            tickPlane(*plane);
    }

    // The guns turn toward the crosshair after the controls have fired them,
    // so a shot leaves along the barrel drawn in the previous frame.
    for (Cannon* cannon : cannons)
        cannon->update(*crosshair);
    // Counted down after the controls read it: a salvo set this tick waits
    // its full length.
    if (fireCountdown > 0)
        fireCountdown -= 1;
    for (MachineGunNest* nest : nests)
        nest->update(*crosshair);
    // The next nest takes its turn only after this tick's nest has fired.
    nestTurn += 1;
    if (nestTurn >= NEST_COUNT)
        nestTurn = 0;

    // Shells last of the movers: shells fired or exploded above move or
    // burst in this same tick.
    for (Shell* shell : shells) {
        if (shell->active)
            shell->update();
    }

    // Everything has moved: the grid now matches what combat will test.
    rebuildGrid();
    // Shots before the ground: a bomb or ork shot in the air this tick no
    // longer strikes a defence or sets off a mine.
    resolveHits();
    resolveGround();
    popups->tick();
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
            popups->scored(console->score, at);
            ork.gib();
            soundBank->play(SoundBank::SPLAT, at);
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
        if (ork.state == Ork::FALLING) {
            console->orkFell(ork.kind);
            popups->scored(console->score, at);
        } else if (ork.state == Ork::DRIFTING)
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
        soundBank->play(jetEngine ? SoundBank::JET : SoundBank::PROP, at);
    }
    if (at.y > at.z && terrain->isLand(at.x)) {
        at.y = at.z;
        plane.breakUp();
        soundBank->play(SoundBank::CRASH1 + RandomDraws::next() % 2, at);
        console->planeDowned(plane.kind, plane.dropsLeft);
        popups->scored(console->score, at);
    } else if (at.y > at.z + PLANE_SINK_DEPTH) {
        if (plane.kind == Plane::BIPLANE)
            terrain->startSplash(at.x, at.y, BIPLANE_SPLASH);
        else if (plane.kind == Plane::PROPELLER)
            terrain->startSplash(at.x, at.y, PROP_PLANE_SPLASH);
        plane.state = Plane::FREE;
        console->planeDowned(plane.kind, plane.dropsLeft);
        popups->scored(console->score, at);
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
    // Its hit boxes are those of its last life until the grid is rebuilt.
    hitBounds->forget();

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
    int a = RandomDraws::next() % PLANE_COUNT;
    for (int step = 0; step <= PLANE_COUNT; ++step) {
        if (planes[a]->state == Plane::FREE)
            break;
        a += 1;
        if (a >= PLANE_COUNT - 1)
            a = 0;
    }
    Plane& plane = *planes[a];
    hitBounds->forget();
    // A plane shot down on its last pass always gets a new kind; the second
    // random number is drawn only when it was not.
    if (plane.health <= 0 || RandomDraws::next() % 10 < 2)
        plane.setKind(console->choosePlaneKind());
    plane.lowFlying = console->threat > 780;
    plane.launch();
}
