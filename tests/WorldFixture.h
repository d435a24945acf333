// Shared set-up for the World's tests: a folder of small generated pictures
// with the game's file names, loaded through World::loadAssets exactly as the
// game loads its own, so every object draws and sizes its hit boxes from known
// art. Each picture is one solid colour (see artColour) except the plane
// pictures, whose rows differ so that a flip shows.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include "world/World.h"

namespace worldtest {

// Sizes of the generated art, in pixels.
constexpr int PLANE_W = 64;
constexpr int PLANE_H = 32;
constexpr int ORK_W = 32;
constexpr int ORK_H = 34;

// The folder holding the generated pictures (made once per test process).
const char* artDir();

// Loads the generated art into the World through loadAssets.
void loadTestArt(World& world);

// The solid colour of a generated picture, by its file name ("Textures/orkrun0.bmp").
int artColour(const char* file);

// No key, no button: the input globals a World reads.
void releaseInput();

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
