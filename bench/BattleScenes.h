// Battle scenes for the benchmarks: a World filled to a known picture of a
// battle, built from a fixed rand() seed so every run measures the same work.
#pragma once

#include "world/World.h"

namespace bench {

struct SceneSize {
    int planes;
    int smokingPlanes;
    int orks;
    int shells;
    int burstingShells;
    int cannons;
    int smokingCannons;
    int nests;   // every nest fires a stream of rounds
    int mineFields;
};

// About 6 planes, 40 orks, 10 shells (4 bursting), 2 cannons (one smoking), 3 nests.
extern const SceneSize TYPICAL;
// 20 planes (10 smoking), 150 orks, 40 shells (20 bursting), 8 cannons (4 smoking),
// 8 nests firing, 8 mine fields.
extern const SceneSize HEAVY;

// Every ork and plane of the pools busy, nothing else.
extern const SceneSize FULL_POOLS;
// Full pools, 100 shells bursting, 8 nests firing.
extern const SceneSize HEAVY_TICK;

// `size` with every count taken `part` / `whole` times, rounded down.
SceneSize scaled(const SceneSize& size, int part, int whole);

// Starts the headless library and enters the game folder; false (with a
// message) when the game data is missing.
bool enterGameFolder();

// Resets the world and builds the scene in it.
void buildScene(World& world, const SceneSize& size);

// What is in play in a world: orks not yet free, planes in the sky or going
// down, shells flying and shells bursting.
struct LiveCount {
    double orks = 0;
    double planes = 0;
    double shellsFlying = 0;
    double shellsBursting = 0;
    LiveCount& operator+=(const LiveCount& o);
};
LiveCount countLive(const World& world);

}   // namespace bench
