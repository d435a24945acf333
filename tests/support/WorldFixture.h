// Shared set-up for the World's tests: the stand-in game data (see
// support/GameData.h) loaded through World::loadAssets exactly as the game
// loads its own, so every object draws and sizes its hit boxes from known art.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include "support/GameData.h"
#include "world/World.h"

namespace worldtest {

using headless::artColour;
using headless::ORK_H;
using headless::ORK_W;
using headless::PLANE_H;
using headless::PLANE_W;

// Loads the stand-in art into the World through loadAssets.
void loadTestArt(World& world);

// The shells in flight.
int activeShells(const World& world);

// A World as a new game leaves it, holding the test art, with the input
// released and rand() started from a known seed.
class WorldTest : public ::testing::Test {
protected:
    World* world = nullptr;

    void SetUp() override;
    void TearDown() override;

    // Leaves the field empty: no cannon, nest or mine field standing.
    void clearDefences();
};

}   // namespace worldtest
