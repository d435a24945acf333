/*
 * Drives single Ork objects through their states and checks motion, random draws, hit boxes and
 * pictures. State 0 is a free slot, 1 falls, 2 drifts under the chute, 3 runs, 4 pounds and 5 is
 * torn into pieces; most tests set the state and fields directly and then step update() or draw().
 * Tests that depend on chance seed rand() first, so the number and order of draws in the code
 * under test are part of what they check. The fixture lends every test one Terrain and a set of
 * small coloured bitmaps whose colours reveal which picture was drawn and where.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/Ork.h"
#include "env/Terrain.h"
#include "support/DefenceArt.h"
#include "support/Headless.h"
#include "support/Seeds.h"

using art::at;

using seeds::seedFor;

namespace {

// Solid pictures of their own colour; a running or pounding frame is split
// in two colours so a mirrored drawing can be told apart.
class OrkTest : public ::testing::Test {
protected:
    Terrain terrain;
    Ork ork;
    // Every bitmap made by solid() or twoTone() is entered here for TearDown to destroy. solid()
    // does not check the limit; SetUp uses 37 of the 64 places.
    BITMAP* owned[64] = {};
    int ownedCount = 0;

    BITMAP* solid(int w, int h, int r, int g, int b)
    {
        BITMAP* bmp = create_bitmap(w, h);
        clear_to_color(bmp, makecol(r, g, b));
        owned[ownedCount++] = bmp;
        return bmp;
    }

    // The left half is red and the right half green, so column 0 and column w - 1 differ. The
    // bitmap comes from solid() and is therefore already entered for destruction.
    BITMAP* twoTone(int w, int h, int shade)
    {
        BITMAP* bmp = solid(w, h, shade, 0, 0);
        rectfill(bmp, w / 2, 0, w - 1, h - 1, makecol(0, shade, 0));
        return bmp;
    }

    void SetUp() override
    {
        // A new Ork has no terrain, and running and flying pieces need one to tell grass from
        // water.
        ork.terrain = &terrain;
        // The shade grows with the index, so one pixel is enough to tell which frame of a set was
        // drawn.
        for (int i = 0; i < 6; ++i) {
            ork.fallFrames[i] = solid(32, 32, 10 * i + 10, 0, 200);
            ork.poundFrames[i] = twoTone(30, 34, 100 + 10 * i);
        }
        for (int i = 0; i < 8; ++i)
            ork.runFrames[i] = twoTone(32, 34, 20 + 10 * i);
        for (int i = 0; i < 4; ++i)
            ork.chuteFrames[i] = solid(18, 10, 0, 0, 40 + 50 * i);
        for (int i = 0; i < 10; ++i)
            ork.gibBitmaps[i] = solid(24, 24, 200, 200, 10 * i);
        ork.driftBitmap = solid(40, 60, 250, 250, 0);
        ork.bombBitmap = solid(10, 14, 255, 128, 0);
        ork.bombDriftBitmap = solid(20, 40, 0, 128, 255);
    }

    void TearDown() override
    {
        for (int i = 0; i < ownedCount; ++i)
            destroy_bitmap(owned[i]);
    }
};

TEST_F(OrkTest, ConstructionLeavesAFreeSlot)
{
    const Ork fresh;
    EXPECT_EQ(fresh.state, 0);
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_EQ(fresh.age, 0);
    EXPECT_FALSE(fresh.hasChute);
    EXPECT_EQ(fresh.vx, 0.0f);
    EXPECT_EQ(fresh.terrain, nullptr);
    EXPECT_EQ(fresh.bombBitmap, nullptr);
}

// With r as the remainder, the drift is r * r / 200, to the right for odd r and to the left for
// even: 18 gives -324 / 200 = -1.62. In these cases the chute opens on the update that brings the
// age to 9, so a start at -5 takes 14 updates and a start at 2 takes 7. For kind 0 some remainders
// shift the start age; the kind 1 rows start at -1 even for remainders 1 and 18, which shift it
// for kind 0.
struct SpawnCase {
    int kind;
    int remainder;   // first rand() % 20
    int startAge;
    float vx;
    int openingUpdate;
};

class OrkSpawn : public OrkTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(OrkSpawn, ChuteDelayAndDriftFollowOneRandomNumber)
{
    const SpawnCase c = GetParam();
    const unsigned seed = seedFor(20, c.remainder);
    // A rehearsal of the draws spawn() will make: the first decides delay and drift, the second
    // the landing line, and the third must still be unused when spawn() returns.
    std::srand(seed);
    std::rand();
    const int landing = std::rand() % 20;
    const int afterSpawn = std::rand();

    std::srand(seed);
    Vertex from = at(300, 120);
    from.nx = 6.0f;
    ork.spawn(c.kind, from);
    EXPECT_EQ(std::rand(), afterSpawn) << "spawn draws exactly two numbers";

    EXPECT_EQ(ork.state, 1);
    EXPECT_EQ(ork.kind, c.kind);
    EXPECT_EQ(ork.health, c.kind == 0 ? 3 : 2);
    EXPECT_EQ(ork.age, c.startAge);
    EXPECT_TRUE(ork.hasChute);
    EXPECT_FLOAT_EQ(ork.drag, 0.7f);
    EXPECT_FLOAT_EQ(ork.vx, c.vx);
    EXPECT_EQ(ork.vy, 0.0f);
    EXPECT_EQ(ork.position.x, 300.0f);
    EXPECT_EQ(ork.position.nx, 6.0f);
    // The landing line lies 0 to 19 pixels below 768 - 55 = 713; a second draw with remainder 7
    // puts it at 720.
    EXPECT_EQ(ork.position.z, static_cast<float>(landing + 768 - 55));

    int update = 0;
    // The limit of 40 ends the loop even if the chute never opens; the longest case needs 19.
    while (ork.state == 1 && update < 40) {
        ork.update();
        ++update;
    }
    EXPECT_EQ(update, c.openingUpdate);
    EXPECT_EQ(ork.state, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrkSpawn,
    ::testing::Values(SpawnCase{0, 0, -1, 0.0f, 10}, SpawnCase{0, 19, -1, 361 / 200.0f, 10},
                      SpawnCase{0, 18, 2, -1.62f, 7}, SpawnCase{0, 1, -10, 1 / 200.0f, 19},
                      SpawnCase{0, 2, -5, -4 / 200.0f, 14}, SpawnCase{0, 3, -5, 9 / 200.0f, 14},
                      SpawnCase{0, 7, -1, 49 / 200.0f, 10}, SpawnCase{1, 1, -1, 1 / 200.0f, 10},
                      SpawnCase{1, 18, -1, -1.62f, 10}));

TEST_F(OrkTest, FallsThenBrakesUnderTheChute)
{
    // Remainder 0 gives no sideways drift and a start age of -1, hence ten falling updates and an
    // unchanged x.
    std::srand(seedFor(20, 0));
    ork.spawn(0, at(300, 100));
    // Each update adds 2 to the speed and keeps 95 percent: (0 + 2) * 0.95 = 1.9, then (1.9 + 2) *
    // 0.95 = 3.705.
    const float falling[10] = {1.9f, 3.7f, 5.4f, 7.0f, 8.6f, 10.1f, 11.5f, 12.8f, 14.1f, 15.2f};
    float y = 100.0f;
    for (float expected : falling) {
        ork.update();
        EXPECT_NEAR(ork.vy, expected, 0.06f);
        // The new speed, not the old one, moves the ork in the same update.
        y += ork.vy;
        EXPECT_FLOAT_EQ(ork.position.y, y);
    }
    ASSERT_EQ(ork.state, 2);
    // The chute multiplies the speed by 0.7 while it is above 2.5: 15.25 becomes 10.7, and 2.56
    // becomes 1.8, which then stays.
    const float drifting[7] = {10.7f, 7.5f, 5.2f, 3.7f, 2.6f, 1.8f, 1.8f};
    for (float expected : drifting) {
        ork.update();
        EXPECT_NEAR(ork.vy, expected, 0.06f);
    }
    EXPECT_EQ(ork.position.x, 300.0f);
}

TEST_F(OrkTest, DriftAtExactlyTheDriftSpeedIsNotBraked)
{
    ork.state = 2;
    ork.drag = 0.7f;
    // One more braking step would give 1.75, so an unchanged 2.5 shows that the comparison is
    // strict.
    ork.vy = 2.5f;
    ork.hasChute = true;
    ork.update();
    EXPECT_EQ(ork.vy, 2.5f);
}

TEST_F(OrkTest, ShotChuteMakesItFallAgainFromItsSpeed)
{
    ork.state = 2;
    ork.vy = 1.8f;
    ork.hasChute = false;
    // This update only changes the state and leaves the speed alone; gravity acts again from the
    // next one, giving (1.8 + 2) * 0.95 = 3.61.
    ork.update();
    EXPECT_EQ(ork.state, 1);
    ork.update();
    EXPECT_FLOAT_EQ(ork.vy, (1.8f + 2.0f) * 0.95f);
    EXPECT_EQ(ork.state, 1);
}

TEST_F(OrkTest, OnlyAirborneAndGibbedOrksAge)
{
    // From age 499 the slot survives one update and is freed by the second. A drifting ork without
    // a chute turns into a falling one on the first and still expires on the second, so the age
    // carries over.
    for (int state : {1, 2, 5}) {
        ork.state = state;
        ork.hasChute = false;
        ork.age = 499;
        ork.update();
        EXPECT_EQ(ork.state, state == 2 ? 1 : state);
        ork.update();
        EXPECT_EQ(ork.state, 0) << "state " << state;
    }
    // Ten steps of 2.5 from x 400 end at 425 at most, well inside the grass, so no shore
    // interferes. A pounding ork may start running on the way; what matters is that the age stands
    // still and the slot stays taken.
    for (int state : {3, 4}) {
        ork.state = state;
        ork.age = 499;
        ork.vx = 2.5f;
        ork.position.x = 400;
        std::srand(seedFor(100, 5));
        for (int i = 0; i < 10; ++i)
            ork.update();
        EXPECT_EQ(ork.age, 499) << "state " << state;
        EXPECT_NE(ork.state, 0);
    }
}

struct RunCase {
    float x;
    float vx;
    bool turns;
};

class OrkRun : public OrkTest, public ::testing::WithParamInterface<RunCase> {};

// The step into the water is still taken and only the direction flips, so the next step leads back
// out: 735 goes to 737.5, then to 735. An ork that already starts in water keeps its direction.
// The grass includes both 160 and 736, the ends reached by the cases that stop just short of
// turning.
TEST_P(OrkRun, TurnsOnlyOnTheStepFromGrassIntoWater)
{
    const RunCase c = GetParam();
    ork.state = 3;
    ork.position.x = c.x;
    ork.position.y = 720;
    ork.vx = c.vx;
    // Running counts 16 ticks, two for each of the eight pictures, so 15 wraps to 0.
    ork.frame = 15;
    ork.update();
    EXPECT_FLOAT_EQ(ork.position.x, c.x + c.vx);
    EXPECT_EQ(ork.position.y, 720.0f);
    EXPECT_EQ(ork.frame, 0);
    EXPECT_EQ(ork.vx, c.turns ? -c.vx : c.vx);
}

INSTANTIATE_TEST_SUITE_P(
    Shores, OrkRun,
    ::testing::Values(RunCase{735.0f, 2.5f, true}, RunCase{733.5f, 2.5f, false},
                      RunCase{161.0f, -2.5f, true}, RunCase{162.5f, -2.5f, false},
                      RunCase{740.0f, 2.5f, false}, RunCase{150.0f, -2.5f, false},
                      RunCase{400.0f, 2.5f, false}));

TEST_F(OrkTest, PoundingStopsWhenRandHundredGivesOne)
{
    ork.state = 4;
    ork.frame = 5;
    // Reseeding before each update makes its first draw decide. The frame moves on either way: 5
    // wraps to 0 after the sixth picture, and 0 becomes 1 even on the update that returns to
    // running.
    std::srand(seedFor(100, 2));
    ork.update();
    EXPECT_EQ(ork.state, 4);
    EXPECT_EQ(ork.frame, 0);
    std::srand(seedFor(100, 1));
    ork.update();
    EXPECT_EQ(ork.state, 3);
    EXPECT_EQ(ork.frame, 1);
}

TEST_F(OrkTest, GibThrowsTenPiecesUpward)
{
    ork.position = at(400, 700);
    ork.position.z = 713;
    std::srand(42);
    ork.gib();
    EXPECT_EQ(ork.state, 5);
    for (int i = 0; i < Ork::PIECE_COUNT; ++i) {
        const Vertex& p = ork.pieces[i];
        EXPECT_EQ(p.x, 400.0f);
        EXPECT_GE(p.z, 712.0f);
        EXPECT_LE(p.z, 721.0f);
        // The round trip through int shows that the throw speeds are whole numbers. Integer
        // division sets the limits: 255 / 40 gives 6 sideways, and 337 / 20 gives 16 upward.
        EXPECT_EQ(p.nx, static_cast<float>(static_cast<int>(p.nx)));
        EXPECT_GE(p.nx, -6.0f);
        EXPECT_LE(p.nx, 6.0f);
        EXPECT_EQ(p.ny, static_cast<float>(static_cast<int>(p.ny)));
        EXPECT_GE(p.ny, -16.0f);
        EXPECT_LE(p.ny, 0.0f);
        EXPECT_FALSE(ork.pieceLanded[i]);
    }
    // Thirty numbers: z, nx, ny for each piece, in piece order.
    std::srand(42);
    // Skipping exactly thirty numbers finds the one that must follow gib(); a draw more or fewer
    // would shift it. The fixed values checked below also rely on the C library's own rand()
    // sequence for this seed.
    for (int i = 0; i < 30; ++i)
        std::rand();
    const int next = std::rand();
    std::srand(42);
    ork.gib();
    EXPECT_EQ(std::rand(), next);
    // From seed 42 the first six numbers are 71876166, 708592740, 1483128881,
    // 907283241, 442951012, 537146758: piece 0 rests 5 below the ork's line
    // (71876166 % 10 - 1), flies 0 across ((708592740 % 511 - 255) / 40) and
    // 4 up (1483128881 % 338 / 20); piece 1 rests on the line and flies 2
    // across and 10 up.
    EXPECT_EQ(ork.pieces[0].z, 718.0f);
    EXPECT_EQ(ork.pieces[0].nx, 0.0f);
    EXPECT_EQ(ork.pieces[0].ny, -4.0f);
    EXPECT_EQ(ork.pieces[1].z, 713.0f);
    EXPECT_EQ(ork.pieces[1].nx, 2.0f);
    EXPECT_EQ(ork.pieces[1].ny, -10.0f);
}

TEST_F(OrkTest, GibPiecesRestOnGrassAndSplashInWater)
{
    // Both orks share one terrain, which is never updated here, so splashes remain to be counted
    // after the loop. Ten in total, each at x 60, means the pieces on grass made none.
    const float xs[2] = {400.0f, 60.0f};   // grass, water
    for (float x : xs) {
        Ork o;
        o.terrain = &terrain;
        o.position = at(x, 700);
        o.position.z = 713;
        std::srand(7);
        o.gib();
        for (int i = 0; i < Ork::PIECE_COUNT; ++i)
            o.pieces[i].nx = 0.0f;
        // The flight itself is tested with the shared piece code; here, that
        // the pieces sink 15 deep, splash 8 and park 55 below the screen.
        for (int t = 0; t < 61; ++t)
            o.update();
        for (int i = 0; i < Ork::PIECE_COUNT; ++i) {
            EXPECT_TRUE(o.pieceLanded[i]);
            if (x > 100.0f)
                EXPECT_EQ(o.pieces[i].y, o.pieces[i].z);
            else
                EXPECT_EQ(o.pieces[i].y, 768.0f + 55.0f);
        }
    }
    int splashes = 0;
    for (int i = 0; i < Terrain::SPLASH_COUNT; ++i) {
        if (terrain.splashAges[i] > 0) {
            ++splashes;
            EXPECT_EQ(terrain.splashSizes[i], 8);
            EXPECT_EQ(terrain.splashPositions[i]->x, 60.0f);
        }
    }
    EXPECT_EQ(splashes, 10);
}

// Airborne, the body reaches 16 pixels to either side of the position and starts 20 above it; on
// the ground it starts 24 above. The chute box spans 20 to either side and from 60 to 20 above in
// both situations, so at (84, 180) a shot is inside body and chute at once.
TEST_F(OrkTest, HitBoxesAreInclusiveAndTheChuteNeedsItsCanopy)
{
    ork.position = at(100, 200);
    ork.hasChute = true;
    const struct {
        int state;
        float x, y;
        bool body, chute;
    } cases[] = {
        {1, 84, 180, true, true},       {1, 116, 200, true, false},
        {1, 100, 179.9f, false, true},  {1, 116.1f, 190, false, false},
        {3, 100, 176, true, true},      {4, 84, 176, true, true},
        {3, 100, 180.1f, true, false},  {3, 100, 175.9f, false, true},
        {1, 80, 140, false, true},      {1, 120, 180, false, true},
        {1, 120.1f, 160, false, false}, {2, 100, 139.9f, false, false},
    };
    for (const auto& c : cases) {
        ork.state = c.state;
        // The boxes follow the state and position only when refreshed, so this comes after every
        // change and before the queries.
        ork.updateHitBoxes();
        EXPECT_EQ(ork.bodyContains(c.x, c.y), c.body) << c.state << " " << c.x << "," << c.y;
        EXPECT_EQ(ork.chuteContains(c.x, c.y), c.chute) << c.state << " " << c.x << "," << c.y;
    }
    ork.hasChute = false;
    ork.updateHitBoxes();
    EXPECT_FALSE(ork.chuteContains(100, 160));
}

TEST_F(OrkTest, DrawsTheChuteBehindAndTheBodyByState)
{
    BITMAP* dest = create_bitmap(200, 200);
    const int sky = makecol(1, 2, 3);
    ork.kind = 0;
    ork.state = 1;
    ork.frame = 4;
    ork.position = at(100, 150);
    // The opening chute shows picture (age - 1) / 2 for ages 1 to 8, two ticks each; -1 marks ages
    // at which only sky is expected there.
    const int chuteAtAge[10] = {-1, 0, 0, 1, 1, 2, 2, 3, 3, -1};
    for (int age = 0; age < 10; ++age) {
        clear_to_color(dest, sky);
        ork.age = age;
        ork.draw(dest);
        const int chute = chuteAtAge[age];
        EXPECT_EQ(getpixel(dest, 91, 98), chute < 0 ? sky : getpixel(ork.chuteFrames[chute], 0, 0))
            << "age " << age;
        EXPECT_EQ(getpixel(dest, 84, 118), getpixel(ork.fallFrames[4], 0, 0));
        EXPECT_EQ(getpixel(dest, 83, 118), sky);
    }

    clear_to_color(dest, sky);
    ork.kind = 1;
    ork.age = 20;
    ork.draw(dest);
    // The position is the middle of the picture's bottom edge: for the 10 x 14 bomb the corner is
    // at 100 - 5 = 95 and 150 - 14 = 136. Sky one pixel to the left and one above pins that corner
    // down.
    EXPECT_EQ(getpixel(dest, 95, 136), getpixel(ork.bombBitmap, 0, 0));
    EXPECT_EQ(getpixel(dest, 94, 136), sky);
    EXPECT_EQ(getpixel(dest, 95, 135), sky);

    clear_to_color(dest, sky);
    // While drifting, a single picture chosen by kind is drawn, placed by the same rule: 20 x 40
    // starts at (90, 110) and 40 x 60 at (80, 90).
    ork.state = 2;
    ork.draw(dest);
    EXPECT_EQ(getpixel(dest, 90, 110), getpixel(ork.bombDriftBitmap, 0, 0));
    EXPECT_EQ(getpixel(dest, 89, 110), sky);
    ork.kind = 0;
    clear_to_color(dest, sky);
    ork.draw(dest);
    EXPECT_EQ(getpixel(dest, 80, 90), getpixel(ork.driftBitmap, 0, 0));
    EXPECT_EQ(getpixel(dest, 79, 90), sky);
    destroy_bitmap(dest);
}

TEST_F(OrkTest, GroundOrksFaceTheirWayAndPoundingClampsItsFrame)
{
    BITMAP* dest = create_bitmap(200, 200);
    const int sky = makecol(1, 2, 3);
    ork.position = at(100, 150);
    ork.state = 3;
    ork.frame = 13;   // picture 6
    ork.vx = 2.5f;
    clear_to_color(dest, sky);
    ork.draw(dest);
    EXPECT_EQ(getpixel(dest, 84, 116), getpixel(ork.runFrames[6], 0, 0));
    EXPECT_EQ(getpixel(dest, 115, 116), getpixel(ork.runFrames[6], 31, 0));
    EXPECT_EQ(getpixel(dest, 83, 116), sky);
    // Heading left mirrors the picture in place: screen column 84 now shows source column 31, and
    // column 115 shows column 0.
    ork.vx = -2.5f;
    clear_to_color(dest, sky);
    ork.draw(dest);
    EXPECT_EQ(getpixel(dest, 84, 116), getpixel(ork.runFrames[6], 31, 0));
    EXPECT_EQ(getpixel(dest, 115, 116), getpixel(ork.runFrames[6], 0, 0));

    ork.state = 4;
    // A running ork can have a frame count far beyond the six pounding pictures. draw() itself
    // resets such a count to 0 and stores it, so drawing changes the ork here.
    ork.frame = 12;
    ork.vx = 2.5f;
    clear_to_color(dest, sky);
    ork.draw(dest);
    EXPECT_EQ(ork.frame, 0);
    EXPECT_EQ(getpixel(dest, 85, 116), getpixel(ork.poundFrames[0], 0, 0));
    EXPECT_EQ(getpixel(dest, 84, 116), sky);
    destroy_bitmap(dest);
}

TEST_F(OrkTest, GibPiecesDrawAtTheirPlaces)
{
    BITMAP* dest = create_bitmap(300, 300);
    const int sky = makecol(1, 2, 3);
    clear_to_color(dest, sky);
    ork.position = at(150, 150);
    std::srand(3);
    ork.gib();
    // Steps of 25 across keep the 24-pixel pieces from overlapping, and the last one ends at x
    // 269, inside the 300-pixel bitmap. A piece's position is its top left corner, unlike the
    // body's. No update runs after gib(), so nothing has begun to spin and the corner pixel is
    // where an upright picture has it.
    for (int i = 0; i < Ork::PIECE_COUNT; ++i) {
        ork.pieces[i].x = 20.0f + 25 * i;
        ork.pieces[i].y = 40.0f + 20 * i;
    }
    ork.draw(dest);
    for (int i = 0; i < Ork::PIECE_COUNT; ++i)
        EXPECT_EQ(getpixel(dest, 20 + 25 * i, 40 + 20 * i), getpixel(ork.gibBitmaps[i], 0, 0)) << i;
    destroy_bitmap(dest);
}

}   // namespace
