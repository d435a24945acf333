/*
 * Builds a fresh World with the test art before a test and frees it afterwards, and lets tests
 * strip its defences or count live shells.
 */
#include "support/WorldFixture.h"

#include <cstdlib>

#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "support/Headless.h"

namespace worldtest {

int activeShells(const World& world)
{
    int count = 0;
    for (const Shell* shell : world.shells)
        count += shell->active ? 1 : 0;
    return count;
}

void loadTestArt(World& world)
{
    headless::start();
    headless::ScopedWorkingDir inData(headless::gameDataFolder());
    world.loadAssets();
}

void WorldTest::SetUp()
{
    headless::start();
    // Seeded before the World is built, so any draws made while building it repeat from run to
    // run.
    srand(1);
    world = new World();
    loadTestArt(*world);
}

void WorldTest::TearDown()
{
    delete world;
}

void WorldTest::clearDefences()
{
    for (Cannon* cannon : world->cannons)
        cannon->deployed = false;
    for (MachineGunNest* nest : world->nests)
        nest->deployed = false;
    // Emptying the charges is what takes a mine field off the board.
    for (MineField* field : world->mineFields)
        field->charges = 0;
}

}   // namespace worldtest
