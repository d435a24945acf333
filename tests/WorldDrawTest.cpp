/*
 * Checks how a World hands out its loaded pictures and in which order it paints them. The loading
 * tests compare the bitmap pointers held by the pooled objects with the World's slots, so sharing
 * is proved by identity and not by equal pixels. The drawing tests place objects by hand, call
 * draw and read single pixels from the back buffer. Most run on the generated art of WorldTest,
 * where a solid colour tells which picture was painted; one loads the real game data and is
 * skipped when that is not there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "WorldFixture.h"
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

using worldtest::WorldTest;

namespace {

// Four plane kinds take two slots each, the picture and then its flipped copy: kind k uses 38 + 2k
// and 39 + 2k, so the last copy sits in slot 45, just before the wreck pictures.
constexpr int SLOT_PLANES = 38;
constexpr int SLOT_WRECK = 46;
constexpr int SLOT_SMOKE = 54;
// Slots 0 to 69 are filled by loading; the rest up to LOAD_SLOT_COUNT must stay null.
constexpr int SLOTS_USED = 70;

// Row r of the picture must equal row h - 1 - r of the copy, with columns unchanged, so the
// picture is turned upside down. The null and size checks come first because the loop relies on
// them. A failed ASSERT returns only from this helper and the calling test goes on.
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

TEST_F(WorldTest, LoadedArtIsSharedByEveryObjectOfAPool)
{
    // The first ork is tied to slots at chosen frames, then every ork is compared with the first.
    // A change in loading order shows up in the first group, a private copy of a picture in the
    // second.
    const Ork& first = *world->orks[0];
    EXPECT_EQ(first.fallFrames[0], world->loadSlots[1]);
    EXPECT_EQ(first.gibBitmaps[9], world->loadSlots[16]);
    EXPECT_EQ(first.runFrames[7], world->loadSlots[29]);
    EXPECT_EQ(first.poundFrames[0], world->loadSlots[30]);
    EXPECT_EQ(first.bombDriftBitmap, world->loadSlots[37]);
    for (const Ork* ork : world->orks) {
        for (int i = 0; i < 6; ++i) {
            ASSERT_EQ(ork->fallFrames[i], first.fallFrames[i]);
            ASSERT_EQ(ork->poundFrames[i], first.poundFrames[i]);
        }
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(ork->runFrames[i], first.runFrames[i]);
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(ork->gibBitmaps[i], first.gibBitmaps[i]);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(ork->chuteFrames[i], first.chuteFrames[i]);
        ASSERT_EQ(ork->driftBitmap, first.driftBitmap);
        ASSERT_EQ(ork->bombBitmap, first.bombBitmap);
        ASSERT_EQ(ork->bombDriftBitmap, first.bombDriftBitmap);
    }
    BITMAP* smoke = world->loadSlots[SLOT_SMOKE];
    for (const Plane* plane : world->planes) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(plane->kindBitmaps[k][0], world->loadSlots[SLOT_PLANES + 2 * k]);
            ASSERT_EQ(plane->kindBitmaps[k][1], world->loadSlots[SLOT_PLANES + 2 * k + 1]);
        }
        // Twenty pieces share eight wreck pictures. Each run of ten starts over at the first
        // picture, so pieces 0 to 7 use slots 46 to 53, pieces 8 and 9 use 46 and 47 again, and
        // pieces 10 to 19 repeat that pattern.
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(plane->pieceBitmaps[i], world->loadSlots[SLOT_WRECK + i]);
            ASSERT_EQ(plane->pieceBitmaps[10 + i], world->loadSlots[SLOT_WRECK + i]);
        }
        ASSERT_EQ(plane->pieceBitmaps[8], world->loadSlots[SLOT_WRECK]);
        ASSERT_EQ(plane->pieceBitmaps[9], world->loadSlots[SLOT_WRECK + 1]);
        ASSERT_EQ(plane->pieceBitmaps[18], world->loadSlots[SLOT_WRECK]);
        ASSERT_EQ(plane->pieceBitmaps[19], world->loadSlots[SLOT_WRECK + 1]);
        for (const SmokeTrail& puff : plane->smoke)
            ASSERT_EQ(puff.maskBitmap, smoke);
    }
    for (const Shell* shell : world->shells) {
        ASSERT_EQ(shell->smoke->maskBitmap, smoke);
        ASSERT_EQ(shell->shellBitmap, world->loadSlots[68]);
        ASSERT_EQ(shell->sabotBitmap, world->loadSlots[69]);
    }
    for (const Cannon* cannon : world->cannons) {
        EXPECT_EQ(cannon->barrelBitmap, world->loadSlots[55]);
        EXPECT_EQ(cannon->baseBitmap, world->loadSlots[56]);
        EXPECT_EQ(cannon->shieldBitmap, world->loadSlots[57]);
        EXPECT_EQ(cannon->gunnerFrames[2], world->loadSlots[60]);
        for (const SmokeTrail* puff : cannon->smoke)
            EXPECT_EQ(puff->maskBitmap, smoke);
    }
    for (const MachineGunNest* nest : world->nests) {
        EXPECT_EQ(nest->gunnerBitmap, world->loadSlots[61]);
        EXPECT_EQ(nest->bunkerBitmap, world->loadSlots[62]);
        EXPECT_EQ(nest->tracerBitmap, world->loadSlots[66]);
        EXPECT_EQ(nest->casingBitmap, world->loadSlots[67]);
        for (const SmokeTrail* puff : nest->smoke)
            EXPECT_EQ(puff->maskBitmap, smoke);
    }
    for (const MineField* field : world->mineFields) {
        EXPECT_EQ(field->fullBitmap, world->loadSlots[63]);
        EXPECT_EQ(field->halfBitmap, world->loadSlots[64]);
        EXPECT_EQ(field->lastBitmap, world->loadSlots[65]);
    }
    // Compares "is filled" with "should be filled", so a gap among the first 70 slots and a stray
    // picture after them both fail.
    for (int slot = 0; slot < World::LOAD_SLOT_COUNT; ++slot)
        EXPECT_EQ(world->loadSlots[slot] != nullptr, slot < SLOTS_USED) << "slot " << slot;
    EXPECT_NE(world->terrain->grassBitmaps[2], nullptr);
    EXPECT_NE(world->terrain->splashBitmap, nullptr);
    EXPECT_NE(world->console->conBack, nullptr);
}

TEST_F(WorldTest, FlippedPlaneCopiesAreMirroredRowsWithMagentaKept)
{
    for (int k = 0; k < 4; ++k) {
        BITMAP* picture = world->loadSlots[SLOT_PLANES + 2 * k];
        BITMAP* copy = world->loadSlots[SLOT_PLANES + 2 * k + 1];
        expectFlippedCopy(picture, copy);
        EXPECT_NE(copy, picture);
        EXPECT_EQ(getpixel(copy, 0, 0), makecol(255, 0, 255));
        // The fixture puts a magenta pixel at column 5, row 3 of each plane picture. In a copy 32
        // rows high it has to turn up at row 28.
        EXPECT_EQ(getpixel(copy, 5, worldtest::PLANE_H - 1 - 3), makecol(255, 0, 255));
    }
}

TEST(WorldGameData, TheRealArtLoadsIntoEverySlotAndFlipsWithoutLoss)
{
    headless::start();
    // An empty name or an unreadable biPlane.bmp means the data was not generated, which skips the
    // test instead of failing it.
    const std::string dir = headless::gameDir();
    if (dir.empty() || access((dir + "/Textures/biPlane.bmp").c_str(), R_OK) != 0)
        GTEST_SKIP() << "the generated game data is not built";
    World world;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The pictures are found relative to the working folder, so the test moves there for the load
    // and goes back afterwards, leaving later tests where they started.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    world.loadAssets();
    ASSERT_EQ(chdir(previous), 0);
    for (int slot = 0; slot < SLOTS_USED; ++slot)
        EXPECT_NE(world.loadSlots[slot], nullptr) << "slot " << slot;
    for (int k = 0; k < 4; ++k)
        expectFlippedCopy(world.loadSlots[SLOT_PLANES + 2 * k],
                          world.loadSlots[SLOT_PLANES + 2 * k + 1]);
    EXPECT_EQ(world.orks[199]->runFrames[3], world.orks[0]->runFrames[3]);
}

TEST_F(WorldTest, ARunningOrkShowsInFrontOfACannonAndADriftingOneBehind)
{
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
    const int cannonPixel = getpixel(world->backBuffer, probeX, probeY);
    // No colour from artColour can equal this one, as their blue part is at most 127. A match
    // would mean that the cannon was not painted at the probe.
    EXPECT_NE(cannonPixel, makecol(155, 155, 255));

    ork.state = Ork::RUNNING;
    ork.vx = 2.5f;
    ork.frame = 0;
    // The position marks the sprite's lower edge: 730 less the 34 rows of a running picture gives
    // 696, so the probe at row 710 lies inside.
    ork.position.y = 730.0f;   // sprite rows 696 to 729
    world->draw();
    EXPECT_EQ(getpixel(world->backBuffer, probeX, probeY),
              worldtest::artColour("Textures/orkrun0.bmp"));

    ork.state = Ork::DRIFTING;
    // The drifting picture is 60 rows high, so it starts at row 700 and covers the probe as well.
    // Only the painting order can now decide which colour shows there.
    ork.position.y = 760.0f;   // sprite rows 700 to 759
    world->draw();
    EXPECT_EQ(getpixel(world->backBuffer, probeX, probeY), cannonPixel);
    // Row 750 shows the ork itself, which proves that it was painted and that the cannon really
    // hid it at the probe.
    EXPECT_EQ(getpixel(world->backBuffer, probeX, 750),
              worldtest::artColour("Textures/orkDrift.bmp"));
}

TEST_F(WorldTest, ShellsAreDrawnOverTheFieldButUnderThePanel)
{
    clearDefences();
    world->draw();
    // Both reference pixels are taken before the shell is set up, so the second draw can be
    // compared with them.
    const int panelPixel = getpixel(world->backBuffer, 1000, 740);
    const int skyPixel = getpixel(world->backBuffer, 800, 300);
    Shell& shell = *world->shells[10];
    shell.active = true;
    shell.fuse = 1;
    // Odd fragments go on the panel and even ones in the open sky. The sky pixel has to change, or
    // an unchanged panel pixel would prove nothing.
    for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
        shell.fragmentLive[j] = 1;
        shell.fragments[j]->x = j % 2 ? 1000.0f : 800.0f;
        shell.fragments[j]->y = j % 2 ? 740.0f : 300.0f;
    }
    world->draw();
    EXPECT_EQ(getpixel(world->backBuffer, 1000, 740), panelPixel);
    EXPECT_NE(getpixel(world->backBuffer, 800, 300), skyPixel);
}

TEST_F(WorldTest, ThePlacementMarkerIsGreenOverGrassAndRedOverWater)
{
    struct MarkerCase {
        float x;
        int colour;
    };
    clearDefences();
    // 400 is over grass, 100 and 170 are over water.
    const MarkerCase cases[] = {
        {400.0f, makecol(0, 255, 0)}, {100.0f, makecol(200, 0, 0)}, {170.0f, makecol(200, 0, 0)}};
    for (const MarkerCase& c : cases) {
        world->crosshair->x = c.x;
        world->draw();
        const int x = static_cast<int>(c.x);
        // The four probes outline the marker: it covers rows 741 and 758 at the crosshair's
        // column, and on row 759 it reaches 4 pixels to the right but not 7.
        EXPECT_EQ(getpixel(world->backBuffer, x, 768 - 27), c.colour) << c.x;
        EXPECT_EQ(getpixel(world->backBuffer, x, 768 - 10), c.colour) << c.x;
        EXPECT_EQ(getpixel(world->backBuffer, x + 4, 768 - 9), c.colour) << c.x;
        EXPECT_NE(getpixel(world->backBuffer, x + 7, 768 - 9), c.colour) << c.x;
    }
}
