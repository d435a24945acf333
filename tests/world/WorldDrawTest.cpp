/*
 * Checks that the right pictures reach the right objects and that draw stacks them in the right
 * order. The loading tests compare pixels with the colour expected for a file name, then compare
 * pointers across each pool to prove that objects share one bitmap. The drawing tests place
 * objects by hand, call draw, and read single pixels from the back buffer, mostly against a pixel
 * taken from an earlier draw. No tick runs between two draws, so a changed pixel comes from what
 * the test itself changed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "defences/SmokeTrail.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/Terrain.h"
#include "support/Headless.h"
#include "support/WorldFixture.h"

using worldtest::WorldTest;

namespace {

// From this slot on, pictures and their flipped copies alternate: kind k has its picture at 38 +
// 2k and the copy right after it, so the four kinds fill slots 38 to 45.
constexpr int SLOT_PLANES = 38;
// Slots 0 to 69 are filled by loading, and those from 70 up must stay null.
constexpr int SLOTS_USED = 70;

// Compares row r of the picture with row h - 1 - r of the copy while columns stay as they are, so
// in a picture 4 rows high, row 0 is checked against row 3. Null and size checks come first
// because the loops use the picture's size for both bitmaps. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void expectFlippedCopy(BITMAP* picture, BITMAP* copy)
{
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->w, picture->w);
    ASSERT_EQ(copy->h, picture->h);
    for (int r = 0; r < picture->h; ++r) {
        for (int c = 0; c < picture->w; ++c)
            ASSERT_EQ(getpixel(copy, c, picture->h - 1 - r), getpixel(picture, c, r))
                << "row " << r << " column " << c;
    }
}

}   // namespace

// Every stand-in picture has a colour of its own name, so an object holding
// the wrong file shows the wrong colour, whatever slot it came through.
TEST_F(WorldTest, EveryObjectHoldsThePictureOfItsFileSharedAcrossItsPool)
{
    // The first object of each pool serves as the reference: its pictures are checked by colour
    // here, and the rest of the pool is compared with it by pointer further down.
    const Ork& ork = *world->orks[0];
    const Plane& plane = *world->planes[0];
    const Shell& shell = *world->shells[0];
    const Cannon& cannon = *world->cannons[0];
    const MachineGunNest& nest = *world->nests[0];
    const MineField& field = *world->mineFields[0];
    const Terrain& terrain = *world->terrain;
    const Console& panel = *world->console;
    const struct {
        const char* file;
        BITMAP* held;
    } cases[] = {
        {"Textures/orkfall0.bmp", ork.fallFrames[0]},
        {"Textures/orkfall5.bmp", ork.fallFrames[5]},
        {"Textures/orkgib9.bmp", ork.gibBitmaps[9]},
        {"Textures/orkDrift.bmp", ork.driftBitmap},
        {"Textures/chute3.bmp", ork.chuteFrames[3]},
        {"Textures/orkrun7.bmp", ork.runFrames[7]},
        {"Textures/pound0.bmp", ork.poundFrames[0]},
        {"Textures/bomb.bmp", ork.bombBitmap},
        {"Textures/bombDrift.bmp", ork.bombDriftBitmap},
        // Twenty wreck pieces from eight pictures: 0-7, 0, 1, 0-7, 0, 1.
        {"Textures/propgib7.bmp", plane.pieceBitmaps[7]},
        {"Textures/propgib0.bmp", plane.pieceBitmaps[8]},
        {"Textures/propgib1.bmp", plane.pieceBitmaps[9]},
        {"Textures/propgib0.bmp", plane.pieceBitmaps[10]},
        {"Textures/propgib1.bmp", plane.pieceBitmaps[19]},
        {"Textures/CanShell.bmp", shell.shellBitmap},
        {"Textures/Sabbot.bmp", shell.sabotBitmap},
        {"Textures/canBar.bmp", cannon.barrelBitmap},
        {"Textures/canBase.bmp", cannon.baseBitmap},
        {"Textures/canShield.bmp", cannon.shieldBitmap},
        {"Textures/gunner2.bmp", cannon.gunnerFrames[2]},
        {"Textures/gunner3.bmp", nest.gunnerBitmap},
        {"Textures/bunker.bmp", nest.bunkerBitmap},
        {"Textures/MgTracer.bmp", nest.tracerBitmap},
        {"Textures/MgShell.bmp", nest.casingBitmap},
        {"Textures/mines0.bmp", field.fullBitmap},
        {"Textures/mines1.bmp", field.halfBitmap},
        {"Textures/mines2.bmp", field.lastBitmap},
        {"Textures/water2.bmp", terrain.waterBitmaps[2]},
        {"Textures/tsGrass0.bmp", terrain.grassBitmaps[0]},
        {"Textures/splash.bmp", terrain.splashBitmap},
        {"Menues/conSabb.bmp", panel.conSabb},
        {"Menues/conScore.bmp", panel.conScore},
        {"Menues/conBack.bmp", panel.conBack},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.held, nullptr) << c.file;
        EXPECT_EQ(getpixel(c.held, 0, 0), worldtest::artColour(c.file)) << c.file;
    }

    // The smoke mask is the one white picture; every puff draws through it.
    BITMAP* smoke = plane.smoke[0].maskBitmap;
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(getpixel(smoke, 0, 0), makecol(255, 255, 255));

    // Equal pointers matter beyond equal colours: an object that had loaded its own copy of the
    // right file would pass the colour check and fail here.
    for (const Ork* other : world->orks) {
        for (int i = 0; i < 6; ++i) {
            ASSERT_EQ(other->fallFrames[i], ork.fallFrames[i]);
            ASSERT_EQ(other->poundFrames[i], ork.poundFrames[i]);
        }
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(other->runFrames[i], ork.runFrames[i]);
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(other->gibBitmaps[i], ork.gibBitmaps[i]);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(other->chuteFrames[i], ork.chuteFrames[i]);
        ASSERT_EQ(other->driftBitmap, ork.driftBitmap);
        ASSERT_EQ(other->bombBitmap, ork.bombBitmap);
        ASSERT_EQ(other->bombDriftBitmap, ork.bombDriftBitmap);
    }
    for (const Plane* other : world->planes) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(other->kindBitmaps[k][0], plane.kindBitmaps[k][0]);
            ASSERT_EQ(other->kindBitmaps[k][1], plane.kindBitmaps[k][1]);
        }
        for (int i = 0; i < Plane::PIECE_COUNT; ++i)
            ASSERT_EQ(other->pieceBitmaps[i], plane.pieceBitmaps[i]);
        for (const SmokeTrail& puff : other->smoke)
            ASSERT_EQ(puff.maskBitmap, smoke);
    }
    for (const Shell* other : world->shells) {
        ASSERT_EQ(other->smoke->maskBitmap, smoke);
        ASSERT_EQ(other->shellBitmap, shell.shellBitmap);
        ASSERT_EQ(other->sabotBitmap, shell.sabotBitmap);
    }
    for (const Cannon* other : world->cannons) {
        EXPECT_EQ(other->barrelBitmap, cannon.barrelBitmap);
        EXPECT_EQ(other->gunnerFrames[2], cannon.gunnerFrames[2]);
        for (const SmokeTrail* puff : other->smoke)
            EXPECT_EQ(puff->maskBitmap, smoke);
    }
    for (const MachineGunNest* other : world->nests) {
        EXPECT_EQ(other->bunkerBitmap, nest.bunkerBitmap);
        for (const SmokeTrail* puff : other->smoke)
            EXPECT_EQ(puff->maskBitmap, smoke);
    }
    for (const MineField* other : world->mineFields)
        EXPECT_EQ(other->lastBitmap, field.lastBitmap);
    // Checks both directions, so a slot left empty below 70 and a slot filled from 70 up both
    // fail.
    for (int slot = 0; slot < World::LOAD_SLOT_COUNT; ++slot)
        EXPECT_EQ(world->loadSlots[slot] != nullptr, slot < SLOTS_USED) << "slot " << slot;
}

TEST_F(WorldTest, FlippedPlaneCopiesAreMirroredRowsWithMagentaKept)
{
    for (int k = 0; k < 4; ++k) {
        BITMAP* picture = world->loadSlots[SLOT_PLANES + 2 * k];
        BITMAP* copy = world->loadSlots[SLOT_PLANES + 2 * k + 1];
        expectFlippedCopy(picture, copy);
        EXPECT_NE(copy, picture);
        // Magenta is the colour Allegro treats as transparent in masked drawing. A copy that
        // changed it would show a coloured box around the plane.
        EXPECT_EQ(getpixel(copy, 0, 0), makecol(255, 0, 255));
        // Row 3 of the picture ends up at PLANE_H - 1 - 3 in the copy, while column 5 stays column
        // 5.
        EXPECT_EQ(getpixel(copy, 5, worldtest::PLANE_H - 1 - 3), makecol(255, 0, 255));
    }
}

TEST(WorldGameData, TheRealArtLoadsIntoEverySlotAndFlipsWithoutLoss)
{
    headless::start();
    // One known picture stands for the whole data set. If it can't be read, the test is skipped
    // and does not fail.
    const std::string dir = headless::gameDir();
    if (dir.empty() || access((dir + "/Textures/biPlane.bmp").c_str(), R_OK) != 0)
        GTEST_SKIP() << "the generated game data is not built";
    World world;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // Asset paths are relative, so the working directory has to be the game's while loading. It is
    // put back straight afterwards because other tests in the same process depend on it too.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    world.loadAssets();
    ASSERT_EQ(chdir(previous), 0);
    for (int slot = 0; slot < SLOTS_USED; ++slot)
        EXPECT_NE(world.loadSlots[slot], nullptr) << "slot " << slot;
    for (int k = 0; k < 4; ++k)
        expectFlippedCopy(world.loadSlots[SLOT_PLANES + 2 * k],
                          world.loadSlots[SLOT_PLANES + 2 * k + 1]);
    // The last ork and the first share a bitmap, so sharing reaches the end of the pool with the
    // real files as well.
    EXPECT_EQ(world.orks[199]->runFrames[3], world.orks[0]->runFrames[3]);
}

TEST_F(WorldTest, ARunningOrkShowsInFrontOfACannonAndADriftingOneBehind)
{
    // Only the cannon deployed next may cover the probe point, so the starting defences have to
    // go.
    clearDefences();
    world->cannons[0]->deploy(447.0f);
    world->cannons[0]->update(*world->crosshair);
    Ork& ork = *world->orks[7];
    Vertex from;
    from.x = 447.0f;
    ork.spawn(0, from);
    const int probeX = 447;
    const int probeY = 710;

    // The cannon alone covers the probe point.
    world->draw();
    // Reference for both later draws. The check below makes sure the cannon really covers the
    // point, since the comparisons would prove nothing otherwise.
    const int cannonPixel = getpixel(world->backBuffer, probeX, probeY);
    EXPECT_NE(cannonPixel, makecol(155, 155, 255));

    ork.state = Ork::RUNNING;
    ork.vx = 2.5f;
    ork.frame = 0;
    // The probe row 710 lies inside the sprite, and seeing the ork's colour there means it was
    // painted after the cannon.
    ork.position.y = 730.0f;   // sprite rows 696 to 729
    world->draw();
    EXPECT_EQ(getpixel(world->backBuffer, probeX, probeY),
              worldtest::artColour("Textures/orkrun0.bmp"));

    ork.state = Ork::DRIFTING;
    ork.position.y = 760.0f;   // sprite rows 700 to 759
    world->draw();
    EXPECT_EQ(getpixel(world->backBuffer, probeX, probeY), cannonPixel);
    // Row 750 belongs to the same sprite and shows the ork. The cannon pixel at row 710 therefore
    // comes from the drawing order and not from an ork that was never drawn.
    EXPECT_EQ(getpixel(world->backBuffer, probeX, 750),
              worldtest::artColour("Textures/orkDrift.bmp"));
}

TEST_F(WorldTest, ShellsAreDrawnOverTheFieldButUnderThePanel)
{
    clearDefences();
    world->draw();
    // Both reference pixels are taken before the shell is set up, one inside the panel and one in
    // the open field.
    const int panelPixel = getpixel(world->backBuffer, 1000, 740);
    const int skyPixel = getpixel(world->backBuffer, 800, 300);
    Shell& shell = *world->shells[10];
    shell.active = true;
    shell.fuse = 1;
    for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
        shell.fragmentLive[j] = 1;
        // Odd fragments go onto the panel and even ones into the open, so a single draw tests both
        // places.
        shell.fragments[j]->x = j % 2 ? 1000.0f : 800.0f;
        shell.fragments[j]->y = j % 2 ? 740.0f : 300.0f;
    }
    world->draw();
    EXPECT_EQ(getpixel(world->backBuffer, 1000, 740), panelPixel);
    // Proves that the fragments are visible at all. Without it, the unchanged panel pixel would
    // also pass if nothing had been drawn.
    EXPECT_NE(getpixel(world->backBuffer, 800, 300), skyPixel);
}

TEST_F(WorldTest, ThePlacementMarkerIsGreenOverGrassAndRedOverWater)
{
    struct MarkerCase {
        float x;
        int colour;
    };
    // The starting nest at 415 is only 15 pixels from the first case at 400, closer than the 20
    // that placement asks for.
    clearDefences();
    // The third case is on land but just 10 pixels from the shore at 160, within the margin of 20,
    // so it is red like open water.
    const MarkerCase cases[] = {
        {400.0f, makecol(0, 255, 0)}, {100.0f, makecol(200, 0, 0)}, {170.0f, makecol(200, 0, 0)}};
    for (const MarkerCase& c : cases) {
        world->crosshair->x = c.x;
        world->draw();
        const int x = static_cast<int>(c.x);
        // The marker is probed at four points: its centre column in rows 741 and 758, then row
        // 759, where it reaches x + 4 but no longer x + 7.
        EXPECT_EQ(getpixel(world->backBuffer, x, 768 - 27), c.colour) << c.x;
        EXPECT_EQ(getpixel(world->backBuffer, x, 768 - 10), c.colour) << c.x;
        EXPECT_EQ(getpixel(world->backBuffer, x + 4, 768 - 9), c.colour) << c.x;
        EXPECT_NE(getpixel(world->backBuffer, x + 7, 768 - 9), c.colour) << c.x;
    }
}
