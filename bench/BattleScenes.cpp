#include "BattleScenes.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "support/Headless.h"

namespace bench {

const SceneSize TYPICAL = {6, 0, 40, 10, 4, 2, 1, 3, 0};
const SceneSize HEAVY = {20, 10, 150, 40, 20, 8, 4, 8, 8};
const SceneSize FULL_POOLS = {50, 0, 200, 0, 0, 1, 0, 2, 0};
const SceneSize HEAVY_TICK = {50, 10, 200, 100, 100, 8, 4, 8, 8};

namespace {

constexpr int FIELD_LEFT = 190;     // pixels: defences stand on the grass
constexpr int DEFENCE_STEP = 66;    // pixels between defences of one kind
constexpr int WARM_UP_TICKS = 40;   // lets smoke puffs and rounds build up

Vertex point(float x, float y)
{
    Vertex v;
    v.x = x;
    v.y = y;
    return v;
}

void placePlanes(World& world, const SceneSize& size)
{
    for (int i = 0; i < size.planes; ++i) {
        Plane& plane = *world.planes[i];
        plane.setKind(i % 4);
        plane.launch();
        plane.position.x = 60.0f + (i * 37) % 760;
        if (i < size.smokingPlanes)
            plane.health = 4;
        plane.state = Plane::FLYING;
    }
}

void placeOrks(World& world, const SceneSize& size)
{
    for (int i = 0; i < size.orks; ++i) {
        Ork& ork = *world.orks[i];
        ork.spawn(i % 9 == 0 ? 1 : 0, point(180.0f + (i * 53) % 540, 80.0f + (i * 29) % 500));
        // A third falls, a third drifts under the canopy, a third runs.
        if (i % 3 == 1) {
            ork.state = Ork::DRIFTING;
            ork.age = 20;
        } else if (i % 3 == 2 && ork.kind == 0) {
            ork.state = Ork::RUNNING;
            ork.hasChute = false;
            ork.position.y = ork.position.z;
            ork.vx = i % 2 ? 2.5f : -2.5f;
        }
    }
}

void placeDefences(World& world, const SceneSize& size)
{
    for (Cannon* cannon : world.cannons)
        cannon->deployed = false;
    for (MachineGunNest* nest : world.nests)
        nest->deployed = false;
    for (int i = 0; i < size.cannons; ++i) {
        world.cannons[i]->deploy(FIELD_LEFT + i * DEFENCE_STEP);
        if (i < size.smokingCannons)
            world.cannons[i]->health = 12;
    }
    for (int i = 0; i < size.nests; ++i)
        world.nests[i]->deploy(FIELD_LEFT + 33 + i * DEFENCE_STEP);
    for (int i = 0; i < size.mineFields; ++i)
        world.mineFields[i]->deploy(FIELD_LEFT + 10 + i * DEFENCE_STEP);
}

// Shells in flight toward the sky, and bursts that have had 1 to 10 ticks to
// spread their flak and grow their clouds. The tick benchmarks rebuild the
// scene before the oldest burst, with 4 of its 13 ticks left, fades out.
void placeShells(World& world, const SceneSize& size)
{
    for (int i = 0; i < size.shells; ++i) {
        Shell& shell = *world.shells[i];
        shell.isSabot = i % 7 == 3;
        const Vertex target = point(100.0f + (i * 71) % 700, 60.0f + (i * 43) % 400);
        if (i < size.burstingShells) {
            shell.fire(target, target);
            for (int t = 0; t < 1 + i % 10; ++t)
                shell.update();
        } else {
            shell.fire(point(FIELD_LEFT + (i % 8) * DEFENCE_STEP, 650.0f), target);
        }
    }
}

}   // namespace

SceneSize scaled(const SceneSize& size, int part, int whole)
{
    auto of = [part, whole](int count) { return count * part / whole; };
    return {of(size.planes),         of(size.smokingPlanes),  of(size.orks),
            of(size.shells),         of(size.burstingShells), of(size.cannons),
            of(size.smokingCannons), of(size.nests),          of(size.mineFields)};
}

bool enterGameFolder()
{
    headless::start();
    // A build without data of its own (the sanitizer build's smoke run) is
    // pointed at another build's game folder.
    const char* folder = std::getenv("FLAKLINE_GAME_DIR");
    if (!folder || !*folder)
        folder = FLAKLINE_GAME_DIR;
    if (chdir(folder) != 0 || access("Textures/biPlane.bmp", R_OK) != 0) {
        std::fprintf(stderr, "bench: no game data in %s; build the data first\n", folder);
        return false;
    }
    return true;
}

void buildScene(World& world, const SceneSize& size)
{
    srand(1);
    world.reset();
    placeDefences(world, size);
    world.crosshair->x = 430.0f;
    world.crosshair->y = 240.0f;
    // The defences aim, smoke and fire for a while before the picture is taken.
    for (int t = 0; t < WARM_UP_TICKS; ++t) {
        for (Cannon* cannon : world.cannons)
            cannon->update(*world.crosshair);
        for (MachineGunNest* nest : world.nests) {
            nest->update(*world.crosshair);
            if (nest->deployed && !nest->jammed)
                nest->fire(*world.crosshair);
            nest->heat = 0;
            nest->jammed = false;
        }
    }
    placePlanes(world, size);
    for (int t = 0; t < WARM_UP_TICKS; ++t) {
        for (int i = 0; i < size.planes; ++i) {
            world.planes[i]->update();
            world.planes[i]->dropNow = false;
            if (world.planes[i]->state != Plane::FLYING) {
                world.planes[i]->state = Plane::FLYING;
                world.planes[i]->health = 4;
            }
        }
    }
    placeOrks(world, size);
    placeShells(world, size);
    world.console->score = 123456;
    world.console->sabotRounds = 3;
    world.console->nestStock = 2;
}

LiveCount& LiveCount::operator+=(const LiveCount& o)
{
    orks += o.orks;
    planes += o.planes;
    shellsFlying += o.shellsFlying;
    shellsBursting += o.shellsBursting;
    return *this;
}

LiveCount countLive(const World& world)
{
    LiveCount live;
    for (const Ork* ork : world.orks)
        live.orks += ork->state != Ork::FREE;
    for (const Plane* plane : world.planes)
        live.planes += plane->state == Plane::FLYING || plane->state == Plane::GOING_DOWN;
    // The fuse is negative in flight and counts the ticks of the burst after.
    for (const Shell* shell : world.shells)
        if (shell->active)
            (shell->fuse < 0 ? live.shellsFlying : live.shellsBursting) += 1;
    return live;
}

}   // namespace bench
