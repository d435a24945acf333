/*
 * Checks the ground the game stands on: where the island is, how the water is animated and drawn,
 * and how splashes live in a fixed pool of slots. startSplash() takes a free slot and may request
 * a sound from the bank; update() then ages the splashes and moves the water on by one frame.
 * Drawing reads that state, so the drawing tests call update() to reach the frame or age they
 * want.
 */
#include <gtest/gtest.h>

#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "env/Terrain.h"
#include "support/Headless.h"

namespace {

struct LandCase {
    float x;
    bool land;
};

class TerrainLand : public ::testing::TestWithParam<LandCase> {};

TEST_P(TerrainLand, LandIsExactlyTheIsland)
{
    const Terrain terrain;
    EXPECT_EQ(terrain.isLand(GetParam().x), GetParam().land) << GetParam().x;
}

// Land runs from 160 to 736 with both ends included. This is narrower than the drawn island, whose
// columns cover 128 to 767, so the outer 32 pixels on each side look like island but count as
// water. The last two values are far too large for an int.
INSTANTIATE_TEST_SUITE_P(Boundaries, TerrainLand,
                         ::testing::Values(LandCase{160.0f, true}, LandCase{400.0f, true},
                                           LandCase{736.0f, true}, LandCase{159.9f, false},
                                           LandCase{736.1f, false}, LandCase{128.0f, false},
                                           LandCase{191.0f, true}, LandCase{704.0f, true},
                                           LandCase{767.0f, false}, LandCase{-10.0f, false},
                                           LandCase{-63.9f, false}, LandCase{1279.0f, false},
                                           LandCase{1300.0f, false}, LandCase{-1.0e30f, false},
                                           LandCase{1.0e30f, false}));

class TerrainTest : public ::testing::Test {
protected:
    // Declared before the terrain, so it outlives the terrain that points to it.
    SoundBank bank;
    Terrain terrain;

    void SetUp() override { terrain.soundBank = &bank; }

    // The id of the splash sound waiting in the bank, or -1.
    int pendingSplashSound() const
    {
        // An accepted request sets ticksSinceStart to 0 and the bank's update() raises it again.
        // The answer therefore holds only while that update has not run.
        for (int id : {13, 14})
            if (bank.sounds[id]->ticksSinceStart == 0)
                return id;
        return -1;
    }
};

TEST_F(TerrainTest, SplashSoundDependsOnSize)
{
    // Up to size 10 a splash is silent, 11 to 14 request sound 14, and from 15 on it is sound 13.
    const struct {
        int size;
        int sound;
    } cases[] = {{8, -1}, {10, -1}, {11, 14}, {12, 14}, {14, 14}, {15, 13}, {18, 13}, {22, 13}};
    for (const auto& c : cases) {
        // A new bank for each size, since a request left pending from the size before would still
        // read 0 and be taken for this one.
        SoundBank fresh;
        terrain.soundBank = &fresh;
        terrain.startSplash(300, 700, c.size);
        int pending = -1;
        for (int id : {13, 14})
            if (fresh.sounds[id]->ticksSinceStart == 0)
                pending = id;
        EXPECT_EQ(pending, c.sound) << "size " << c.size;
        // Must happen before the loop body ends, or the terrain would keep a pointer to a
        // destroyed bank.
        terrain.soundBank = &bank;
    }
}

TEST_F(TerrainTest, SplashLivesForItsSizeInTicksThenFreesItsSlot)
{
    terrain.startSplash(50, 720, 12);
    EXPECT_EQ(terrain.splashAges[0], 1);
    EXPECT_EQ(terrain.splashSizes[0], 12);
    EXPECT_EQ(terrain.splashPositions[0]->x, 50.0f);
    EXPECT_EQ(terrain.splashPositions[0]->y, 720.0f);
    // The age is 1 right after the start, so size 12 lives for that tick and eleven updates more.
    // The twelfth update makes the age negative, which marks the slot as free.
    int liveTicks = 1;   // the tick it was started in
    for (;;) {
        terrain.update();
        if (terrain.splashAges[0] < 0)
            break;
        ++liveTicks;
        // Ends the test if the splash never dies; the loop has no other limit.
        ASSERT_LE(liveTicks, 12);
    }
    EXPECT_EQ(liveTicks, 12);
    // Landing in slot 0 again shows that the slot was really freed.
    terrain.startSplash(60, 720, 8);
    EXPECT_EQ(terrain.splashPositions[0]->x, 60.0f);
}

TEST_F(TerrainTest, FullPoolDropsTheSplashAndItsSound)
{
    // Size 8 makes no sound, so a pending sound after the next call could only come from the
    // splash that found no slot.
    for (int i = 0; i < Terrain::SPLASH_COUNT; ++i)
        terrain.startSplash(static_cast<float>(i), 700, 8);
    terrain.startSplash(999, 711, 22);
    EXPECT_EQ(pendingSplashSound(), -1);
    for (int i = 0; i < Terrain::SPLASH_COUNT; ++i) {
        EXPECT_EQ(terrain.splashPositions[i]->x, static_cast<float>(i));
        EXPECT_EQ(terrain.splashSizes[i], 8);
    }
}

TEST_F(TerrainTest, WaterFrameCycles)
{
    for (int tick = 1; tick <= 20; ++tick) {
        terrain.update();
        // Frames run from 0 to 8, so tick 9 is back at 0 and tick 20 is at 2.
        EXPECT_EQ(terrain.waterFrame, tick % 9);
    }
}

TEST_F(TerrainTest, DrawsWaterEverywhereAndTheIslandOverIt)
{
    BITMAP* water[3];
    BITMAP* grass[3];
    for (int i = 0; i < 3; ++i) {
        water[i] = create_bitmap(64, 70);
        // A different shade for each picture lets a single pixel tell which one was drawn.
        clear_to_color(water[i], makecol(0, 0, 40 + 60 * i));
        terrain.waterBitmaps[i] = water[i];
        grass[i] = create_bitmap(64, 20);
        clear_to_color(grass[i], makecol(0, 80 + 60 * i, 0));
        terrain.grassBitmaps[i] = grass[i];
    }
    BITMAP* dest = create_bitmap(1024, 768);
    clear_to_color(dest, makecol(255, 255, 255));
    // Nine frames share three pictures, three frames each, so frame 4 shows picture 4 / 3 = 1.
    for (int i = 0; i < 4; ++i)
        terrain.update();   // waterFrame 4: the second water picture
    terrain.draw(dest);

    for (int c = 0; c < 16; ++c) {
        const int x = 64 * c + 10;
        // Sixteen columns of 64 fill the width of 1024. Column 2 is the left shore, 11 the right
        // shore and 3 to 10 the middle; the others show water.
        BITMAP* top = c == 2              ? grass[0]
                      : c == 11           ? grass[2]
                      : (c > 2 && c < 11) ? grass[1]
                                          : water[1];
        EXPECT_EQ(getpixel(dest, x, 698), getpixel(top, 0, 0)) << "column " << c;
        // Grass is 20 high from 698 and ends above 718, so at 760 water shows below the island
        // too.
        EXPECT_EQ(getpixel(dest, x, 760), getpixel(water[1], 0, 0)) << "column " << c;
    }
    // The water is 70 high and stands on the bottom edge, so it begins at 768 - 70 = 698 and the
    // row above stays untouched.
    EXPECT_EQ(getpixel(dest, 500, 697), makecol(255, 255, 255));

    destroy_bitmap(dest);
    for (int i = 0; i < 3; ++i) {
        destroy_bitmap(water[i]);
        destroy_bitmap(grass[i]);
    }
}

TEST_F(TerrainTest, SplashGrowsAndShrinksStandingOnItsPoint)
{
    BITMAP* splash = create_bitmap(8, 8);
    // Solid white on black, so counting the pixels that are not black measures the drawn size.
    clear_to_color(splash, makecol(255, 255, 255));
    terrain.splashBitmap = splash;
    BITMAP* dest = create_bitmap(300, 300);
    terrain.startSplash(100, 200, 12);
    // Side length at ages 1 to 12. It peaks at 36, three times the size, for ages 5 to 7, and is
    // equal at the same distance from age 6: 35 at both 4 and 8.
    const int sides[12] = {30, 32, 34, 35, 36, 36, 36, 35, 34, 32, 30, 27};
    for (int age = 1; age <= 12; ++age) {
        clear_to_color(dest, makecol(0, 0, 0));
        // Drawn before update(), so the first pass sees age 1 and the loop variable matches the
        // splash's age.
        terrain.drawSplashes(dest);
        int width = 0, height = 0;
        for (int x = 0; x < 300; ++x)
            width += getpixel(dest, x, 199) != makecol(0, 0, 0);
        for (int y = 0; y < 300; ++y)
            height += getpixel(dest, 100, y) != makecol(0, 0, 0);
        EXPECT_EQ(width, sides[age - 1]) << "age " << age;
        EXPECT_EQ(height, sides[age - 1]) << "age " << age;
        // The picture is centred on x 100 and its lowest row is 199, just above the point. With
        // side 35 the left edge is at 100 - 17 = 83.
        EXPECT_NE(getpixel(dest, 100 - sides[age - 1] / 2, 199), makecol(0, 0, 0)) << age;
        EXPECT_EQ(getpixel(dest, 100, 200), makecol(0, 0, 0)) << age;
        terrain.update();
    }
    destroy_bitmap(dest);
    destroy_bitmap(splash);
}

}   // namespace
