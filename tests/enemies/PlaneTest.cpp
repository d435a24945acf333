/*
 * Flies a plane through its life without a running game, reading the numbers in its public fields,
 * from launch through level flight, damage, falling and break-up to landed wreckage. State 1 is
 * flying, 2 going down, 3 broken up and 0 gone, and update() moves the plane on by one tick. The
 * shared fixture owns the bitmaps and the terrain that the plane points to. Launch, pitch, damage
 * and break-up draw from std::rand(), so the tests seed it first, and several count the numbers
 * drawn by comparing the next one. Screen y grows downwards, so a floor has a larger y than a
 * ceiling.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "enemies/Plane.h"
#include "env/Terrain.h"
#include "support/Headless.h"
#include "support/Seeds.h"

using seeds::seedFor;

namespace {

// Each kind gets a small picture of its own colour and a flipped copy of
// another colour, so the chosen one can be recognised.
class PlaneTest : public ::testing::Test {
protected:
    // Declared before the plane, so it is destroyed after the plane that points to it.
    Terrain terrain;
    Plane plane;
    // First index is the kind, second is 1 for the flipped picture used when flying to the right.
    BITMAP* pictures[Plane::KIND_COUNT][2] = {};
    BITMAP* piece = nullptr;
    BITMAP* mask = nullptr;

    void SetUp() override
    {
        for (int k = 0; k < Plane::KIND_COUNT; ++k) {
            for (int f = 0; f < 2; ++f) {
                // Sizes differ by kind as well: kind 0 is 40 x 20 and kind 3 is 52 x 26. The hit
                // box and drawing tests rely on the 40 x 20 of kind 0.
                pictures[k][f] = create_bitmap(40 + 4 * k, 20 + 2 * k);
                clear_to_color(pictures[k][f], makecol(40 * k + 20, f ? 200 : 50, 0));
            }
        }
        piece = create_bitmap(24, 24);
        clear_to_color(piece, makecol(90, 90, 250));
        mask = create_bitmap(8, 8);
        clear_to_color(mask, makecol(255, 255, 255));
        equip(plane);
    }

    // Hands over pointers and keeps ownership in the fixture. All piece slots share one bitmap and
    // all smoke trails share one mask, so each must be freed once, by TearDown and not through the
    // plane.
    void equip(Plane& p)
    {
        p.terrain = &terrain;
        for (int k = 0; k < Plane::KIND_COUNT; ++k)
            for (int f = 0; f < 2; ++f)
                p.kindBitmaps[k][f] = pictures[k][f];
        for (BITMAP*& b : p.pieceBitmaps)
            b = piece;
        for (SmokeTrail& s : p.smoke)
            s.maskBitmap = mask;
    }

    // Frees each bitmap once through the fixture's own pointers. The plane still holds the same
    // addresses afterwards, so nothing may draw with it from here on.
    void TearDown() override
    {
        for (auto& pair : pictures)
            for (BITMAP* b : pair)
                destroy_bitmap(b);
        destroy_bitmap(piece);
        destroy_bitmap(mask);
    }

    // A plane in level flight inside its band with nothing random pending.
    void steady(int kind)
    {
        // The kind has to be set before launch(), which takes the load, speed and flight band from
        // it. The fixed seed makes side and speed the same on each run.
        plane.setKind(kind);
        std::srand(1);
        plane.launch();
        // Halfway between the limits keeps the band correction out of the way. For kind 0 flying
        // high this is (554 + 329) / 2 = 441.
        plane.position.y = static_cast<float>((plane.floorY() + plane.ceilingY()) / 2);
        plane.position.ny = 0.0f;
        // The pitch changes when the countdown arrives at exactly 0, so a negative start keeps the
        // flight level.
        plane.pitchCountdown = -1;
    }
};

TEST_F(PlaneTest, ConstructionDefaults)
{
    const Plane p;
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.health, 10);
    EXPECT_EQ(p.dropsLeft, 2);
    EXPECT_EQ(p.dropInterval, 5);
    EXPECT_FALSE(p.lowFlying);
    EXPECT_EQ(p.smokeTurn, 0);
    for (const SmokeTrail& s : p.smoke) {
        EXPECT_EQ(s.red, 15);
        EXPECT_EQ(s.blue, 15);
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(PlaneTest, KindSetsLoadIntervalAndHealth)
{
    // Columns are load, drop interval and health, one row for each kind.
    const int table[4][3] = {{2, 30, 9}, {5, 25, 20}, {4, 8, 17}, {8, 8, 25}};
    for (int k = 0; k < 4; ++k) {
        plane.setKind(k);
        EXPECT_EQ(plane.kind, k);
        EXPECT_EQ(plane.dropCount, table[k][0]);
        EXPECT_EQ(plane.dropInterval, table[k][1]);
        EXPECT_EQ(plane.health, table[k][2]);
    }
    // A kind past the table is stored unchanged but gets the load and health of kind 3.
    plane.setKind(7);
    EXPECT_EQ(plane.kind, 7);
    EXPECT_EQ(plane.dropCount, 8);
    EXPECT_EQ(plane.health, 25);
}

TEST_F(PlaneTest, FlightBandsByKind)
{
    // Low flying moves the floor down to 554 for all four kinds and leaves the ceiling alone. Kind
    // 3 thus goes from a band of 20 to 225 to one of 20 to 554.
    const struct {
        int kind;
        bool low;
        int floor, ceiling;
    } cases[] = {{0, false, 554, 329}, {1, false, 444, 219}, {2, false, 444, 109},
                 {3, false, 225, 20},  {0, true, 554, 329},  {1, true, 554, 219},
                 {2, true, 554, 109},  {3, true, 554, 20}};
    for (const auto& c : cases) {
        plane.setKind(c.kind);
        plane.lowFlying = c.low;
        EXPECT_EQ(plane.floorY(), c.floor) << c.kind << " " << c.low;
        EXPECT_EQ(plane.ceilingY(), c.ceiling) << c.kind << " " << c.low;
    }
}

TEST_F(PlaneTest, LaunchStaysInTheBandAndEntersFromEitherSide)
{
    // Speeds allowed for each kind, in pixels per tick. The sign of nx carries the direction, so
    // it is removed before the lookup.
    const std::vector<int> speeds[4] = {{2, 4, 6}, {4, 5, 6}, {6, 7}, {6, 7, 8}};
    for (int k = 0; k < 4; ++k) {
        for (bool low : {false, true}) {
            // These hold the smallest and largest y seen, so "lowest" is the launch nearest the
            // ceiling. The start values lie outside any band and are replaced by the first launch.
            int lowest = 10000, highest = -1, fromLeft = 0;
            for (unsigned seed = 1; seed <= 400; ++seed) {
                plane.setKind(k);
                plane.lowFlying = low;
                // A trail left running from an earlier flight must be cleared by launch(), which
                // is checked below.
                plane.smoke[3].start(plane.position, 10, 60, 40);
                std::srand(seed);
                // Skips six numbers and remembers the seventh. After reseeding, launch() must
                // leave the generator at that same seventh number; one draw more or less would
                // shift everything random that follows.
                for (int i = 0; i < 6; ++i)
                    std::rand();
                const int afterLaunch = std::rand();
                std::srand(seed);
                plane.launch();
                ASSERT_EQ(std::rand(), afterLaunch) << "launch draws exactly six numbers";

                const int y = static_cast<int>(plane.position.y);
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
                const float speed = plane.position.nx < 0 ? -plane.position.nx : plane.position.nx;
                EXPECT_NE(std::find(speeds[k].begin(), speeds[k].end(), static_cast<int>(speed)),
                          speeds[k].end());
                EXPECT_TRUE(plane.position.ny == 0.0f || plane.position.ny == 1.0f);
                EXPECT_EQ(plane.position.z, 723.0f);
                EXPECT_EQ(plane.state, 1);
                EXPECT_EQ(plane.age, 0);
                EXPECT_EQ(plane.dropsLeft, plane.dropCount);
                EXPECT_FALSE(plane.smoke[3].isActive());
                EXPECT_GE(plane.pitchCountdown, 0);
                // Countdown limits shrink as speed grows. At speed 2 the pitch countdown is below
                // 447, and the first drop comes between 894 / 16, cut to 55, and 4470 / 16, cut to
                // 279.
                EXPECT_LT(plane.pitchCountdown, static_cast<int>(894 / speed));
                EXPECT_GE(plane.dropCountdown, static_cast<int>(894 / (8 * speed)));
                EXPECT_LE(plane.dropCountdown, static_cast<int>(894 * 5 / (8 * speed)));
                if (plane.position.nx > 0) {
                    ++fromLeft;
                    EXPECT_EQ(plane.position.x, -50.0f);
                    EXPECT_EQ(plane.sprite, pictures[k][1]);
                } else {
                    EXPECT_EQ(plane.position.x, 944.0f);
                    EXPECT_EQ(plane.sprite, pictures[k][0]);
                }
            }
            plane.lowFlying = low;
            const int band = plane.floorY() - plane.ceilingY();
            EXPECT_GE(lowest, plane.ceilingY()) << k << " " << low;
            EXPECT_LE(highest, plane.floorY() - 1) << k << " " << low;
            // Guards against launches bunching in one part of the band. Kind 0 flying high has a
            // band of 225, so its 400 launches must spread over more than 202 pixels.
            EXPECT_GT(highest - lowest, band * 9 / 10) << k << " " << low;
            // Both sides must be used, with neither taking three quarters or more of the 400
            // launches.
            EXPECT_GT(fromLeft, 100);
            EXPECT_LT(fromLeft, 300);
        }
    }
}

// Spacing is one more than the drop interval of the kind, so an interval of 30 gives drops 31
// ticks apart.
struct PlaneDropCase {
    int kind;
    int spacing;   // ticks
};

class PlaneDrops : public PlaneTest, public ::testing::WithParamInterface<PlaneDropCase> {};

TEST_P(PlaneDrops, DropsAreIntervalPlusOneApartAndStopAfterTheLoad)
{
    const PlaneDropCase c = GetParam();
    steady(c.kind);
    std::vector<int> dropTicks;
    // The tick limit stops the loop if the plane never leaves state 1. The load must be gone
    // before either end: kind 1 needs 4 x 26 = 104 ticks from first drop to last.
    for (int tick = 1; tick <= 400 && plane.state == 1; ++tick) {
        plane.update();
        if (plane.dropNow) {
            // Whoever takes the drop clears the flag. Left set, it would be counted again on the
            // next tick.
            plane.dropNow = false;
            dropTicks.push_back(tick);
        }
    }
    ASSERT_EQ(static_cast<int>(dropTicks.size()), plane.dropCount);
    for (size_t i = 1; i < dropTicks.size(); ++i)
        EXPECT_EQ(dropTicks[i] - dropTicks[i - 1], c.spacing);
    EXPECT_EQ(plane.dropsLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaneDrops,
                         ::testing::Values(PlaneDropCase{0, 31}, PlaneDropCase{1, 26},
                                           PlaneDropCase{2, 9}, PlaneDropCase{3, 9}));

TEST_F(PlaneTest, GoingDownDropsNothingAndFalls)
{
    steady(2);
    plane.state = 2;
    // An overdue countdown with a full load would be the likeliest moment for a drop, so a plane
    // going down has to ignore it.
    plane.dropCountdown = -5;
    plane.position.ny = 0.0f;
    plane.age = 0;
    const float x = plane.position.x;
    int puffs = 0;
    for (int tick = 1; tick <= 7; ++tick) {
        // smokeTurn is the index of the trail used last, so a change in it reveals a new puff.
        const int turn = plane.smokeTurn;
        plane.update();
        EXPECT_FALSE(plane.dropNow);
        if (plane.smokeTurn != turn) {
            ++puffs;
            // Ages run from 1 to 7 here and puffs come at 1, 4 and 7, which makes the three
            // counted below.
            EXPECT_EQ(plane.age % 3, 1);
            EXPECT_EQ(plane.smoke[plane.smokeTurn].red, 30);
            // A new puff is advanced in the same update that starts it, so its age is already 1.
            EXPECT_EQ(plane.smoke[plane.smokeTurn].age, 1.0f);
        }
    }
    EXPECT_EQ(puffs, 3);
    EXPECT_EQ(plane.dropsLeft, plane.dropCount);
    // Only the vertical speed is pulled and damped in the fall; nx stays constant, so x moves by
    // exactly 7 x nx.
    EXPECT_FLOAT_EQ(plane.position.x, x + 7 * plane.position.nx);
    // Seven steps of (v + 2) x 0.95 from 0: 1.9, 3.705, 5.41975, 7.0488,
    // 8.5963, 10.0665, 11.46318.
    EXPECT_NEAR(plane.position.ny, 11.46318f, 1e-4);
}

TEST_F(PlaneTest, StrayingOutOfTheBandTurnsBackGently)
{
    // The band of kind 0 runs from 329 to 554. Past a limit, speed leading further out is
    // multiplied by 0.7, while level or returning flight is left alone. The limits themselves
    // still count as inside, as the last two cases show.
    const struct {
        float y, ny, after;
    } cases[] = {{560, 1.0f, 0.7f},   {560, 0.0f, 0.0f}, {560, -1.0f, -1.0f}, {300, 1.0f, 1.0f},
                 {200, -1.0f, -0.7f}, {200, 1.0f, 1.0f}, {554, 1.0f, 1.0f},   {329, -1.0f, -1.0f}};
    for (const auto& c : cases) {
        steady(0);
        plane.dropsLeft = 0;
        plane.position.y = c.y;
        plane.position.ny = c.ny;
        plane.update();
        EXPECT_NEAR(plane.position.ny, c.after, 1e-6) << c.y << " " << c.ny;
        // The speed is corrected before the move: from 560 with ny 1 the plane reaches 560.7, not
        // 561.
        EXPECT_FLOAT_EQ(plane.position.y, c.y + plane.position.ny);
    }
}

TEST_F(PlaneTest, PitchChangesOnlyWhenTheCountdownReachesZero)
{
    steady(1);
    plane.pitchCountdown = 0;   // never fires on this pass
    // Thirty updates must not use up a random number, so the first number after this seed is still
    // the next one afterwards.
    std::srand(5);
    const int first = std::rand();
    std::srand(5);
    for (int i = 0; i < 30; ++i)
        plane.update();
    EXPECT_EQ(std::rand(), first);
    EXPECT_EQ(plane.position.ny, 0.0f);

    steady(1);
    // From 3, two updates pass in level flight and the third brings the countdown to 0 and picks a
    // new pitch.
    plane.pitchCountdown = 3;
    // The seed is chosen so that the pitch drawn is the climb, ny -1, and not another outcome.
    const unsigned seed = seedFor(2, 1);
    std::srand(seed);
    plane.update();
    plane.update();
    EXPECT_EQ(plane.position.ny, 0.0f);
    plane.update();
    EXPECT_EQ(plane.position.ny, -1.0f);
}

TEST_F(PlaneTest, DamagedPlaneSmokesEveryTenTicksDarkerTheWorse)
{
    steady(0);
    plane.dropsLeft = 0;
    // Health 7 is the highest that smokes; the last part of this test shows that 8 does not.
    plane.health = 7;
    plane.age = 0;
    std::vector<int> puffAges;
    for (int tick = 0; tick < 40 && plane.state == 1; ++tick) {
        const int turn = plane.smokeTurn;
        // Read before the update, because a puff can also cost a point and the colour comes from
        // the health before that loss. At health 7 red is 7 x 15 + 30 = 135.
        const int health = plane.health;
        plane.update();
        if (plane.smokeTurn != turn) {
            puffAges.push_back(plane.age);
            const SmokeTrail& s = plane.smoke[plane.smokeTurn];
            EXPECT_EQ(s.red, health * 15 + 30);
            EXPECT_EQ(s.startSize, 10);
            EXPECT_EQ(s.endSize, 60);
            EXPECT_EQ(s.lifetime, 40.0f);
            EXPECT_EQ(s.position->x, plane.position.x);
        }
    }
    // Puffs come when the age ends in 1, ten ticks apart.
    EXPECT_EQ(puffAges, (std::vector<int>{1, 11, 21, 31}));

    // A puff at health 0 that also costs a point sends the plane down.
    steady(0);
    plane.dropsLeft = 0;
    plane.health = 0;
    // The update raises the age to 11, which is a puff age, so the loss of a point can happen in
    // this one call.
    plane.age = 10;
    std::srand(seedFor(5, 1));
    plane.update();
    EXPECT_EQ(plane.health, -1);
    EXPECT_EQ(plane.state, 2);

    steady(0);
    plane.health = 8;
    // Age 0 becomes 1, a puff age, so the missing smoke is due to the health and not to the
    // timing.
    plane.age = 0;
    const int turn = plane.smokeTurn;
    plane.update();
    EXPECT_EQ(plane.smokeTurn, turn);
    for (const SmokeTrail& s : plane.smoke)
        EXPECT_FALSE(s.isActive());
}

TEST_F(PlaneTest, OldPlanesAreRemoved)
{
    steady(3);
    // One more update takes the age past 600, and the plane goes to state 0 although it is
    // undamaged.
    plane.age = 600;
    plane.update();
    EXPECT_EQ(plane.state, 0);
}

struct BreakCase {
    int kind;
    // Number of pieces that fly; the rest are parked below the screen from the start.
    int moving;
};

class PlaneBreakUp : public PlaneTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PlaneBreakUp, SmallerKindsLeaveFewerPieces)
{
    const BreakCase c = GetParam();
    for (bool onGround : {true, false}) {
        steady(c.kind);
        plane.position.x = 400;
        plane.position.y = onGround ? 723.0f : 300.0f;
        std::srand(9);
        // Twenty pieces take three numbers each, including the parked ones, so the count of draws
        // does not depend on the kind.
        for (int i = 0; i < 60; ++i)
            std::rand();
        const int next = std::rand();
        std::srand(9);
        plane.breakUp();
        EXPECT_EQ(std::rand(), next) << "three numbers per piece";
        EXPECT_EQ(plane.state, 3);
        // A break-up on the ground throws pieces wider: up to 350 x 2 / 40 = 17.5 sideways per
        // tick, against 7 in the air. The small margin allows for float rounding.
        const float spread = onGround ? 2.0f : 0.8f;
        for (int i = 0; i < Plane::PIECE_COUNT; ++i) {
            const Vertex& p = plane.pieces[i];
            EXPECT_GE(p.z, 722.0f);
            EXPECT_LE(p.z, 726.0f);
            EXPECT_LE(p.nx, 350 * spread / 40 + 1e-4f);
            EXPECT_GE(p.nx, -350 * spread / 40 - 1e-4f);
            // Upward speeds are whole numbers, from 2 to 22 pixels per tick.
            EXPECT_EQ(p.ny, static_cast<float>(static_cast<int>(p.ny)));
            EXPECT_GE(p.ny, -22.0f);
            EXPECT_LE(p.ny, -2.0f);
            EXPECT_EQ(plane.pieceAngles[i], 0);
            if (i < c.moving) {
                EXPECT_FALSE(plane.pieceLanded[i]) << i;
                EXPECT_EQ(p.y, plane.position.y);
            } else {
                EXPECT_TRUE(plane.pieceLanded[i]) << i;
                // Marked as landed and placed at 818, 50 below the 768-high screen, so that an
                // unused piece neither moves nor shows.
                EXPECT_EQ(p.y, 768.0f + 50.0f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaneBreakUp,
                         ::testing::Values(BreakCase{0, 6}, BreakCase{1, 10}, BreakCase{2, 10},
                                           BreakCase{3, 20}));

TEST_F(PlaneTest, WreckPiecesRestOnGrassAndSplashInWater)
{
    // 400 is over the island and 900 over water.
    for (float x : {400.0f, 900.0f}) {
        steady(3);
        plane.position.x = x;
        plane.position.y = 723.0f;
        std::srand(11);
        plane.breakUp();
        // Without sideways speed each piece comes down where it started, so none can cross the
        // shore and land on the other surface.
        for (Vertex& p : plane.pieces)
            p.nx = 0.0f;
        // The flight itself is tested with the shared piece code; here, what
        // the plane passes it: splashes of 14, parked 55 below the screen.
        for (int t = 0; t < 61; ++t)
            plane.update();
        for (int i = 0; i < Plane::PIECE_COUNT; ++i) {
            EXPECT_TRUE(plane.pieceLanded[i]);
            // On grass a piece rests at its own z, which breakUp() spread between 722 and 726. In
            // water it ends at 823, out of sight.
            EXPECT_EQ(plane.pieces[i].y, x < 700 ? plane.pieces[i].z : 768.0f + 55.0f) << i;
        }
    }
    // Counts over both passes: the grass pass adds none, and the water pass adds one for each of
    // the 20 pieces.
    int splashes = 0;
    for (int i = 0; i < Terrain::SPLASH_COUNT; ++i) {
        if (terrain.splashAges[i] > 0) {
            ++splashes;
            EXPECT_EQ(terrain.splashSizes[i], 14);
        }
    }
    EXPECT_EQ(splashes, 20);
}

TEST_F(PlaneTest, HitBoxIsTheUnturnedSpriteInclusive)
{
    steady(0);   // 40 x 20 picture
    plane.position.x = 100;
    plane.position.y = 300;
    // The box must be refreshed after the position is set by hand. Around (100, 300) it spans 80
    // to 120 and 290 to 310, edges included.
    plane.updateHitBox();
    EXPECT_TRUE(plane.contains(80, 290));
    EXPECT_TRUE(plane.contains(120, 310));
    EXPECT_FALSE(plane.contains(79.9f, 300));
    EXPECT_FALSE(plane.contains(100, 310.1f));
    // The corners are kept in the first entries of pieces, the array that breakUp() later fills
    // with wreckage.
    EXPECT_EQ(plane.pieces[1].x, 120.0f);
    EXPECT_EQ(plane.pieces[3].y, 310.0f);
}

TEST_F(PlaneTest, SpriteTurnsWithTheMotion)
{
    // The pictures face left, so that direction is angle 0. The expected values agree with a
    // heading measured from straight down, with ny halved, then (270 - heading) x 255 / 360 cut to
    // an integer. For (6, 1) the heading is 85.24, and 184.76 x 255 / 360 = 130.87 gives 130.
    const struct {
        float nx, ny;
        int angle;
    } cases[] = {
        {-4, 0, 0},  {4, 0, 127}, {-4, 4, -18}, {6, 1, 130},   // heading 85.24 degrees
        {-2, -1, 9},                                           // heading 255.96 degrees
    };
    for (const auto& c : cases) {
        plane.position.nx = c.nx;
        plane.position.ny = c.ny;
        EXPECT_EQ(plane.spriteAngle(), c.angle) << c.nx << "," << c.ny;
    }
}

TEST_F(PlaneTest, DrawsThePlaneThenItsSmoke)
{
    BITMAP* dest = create_bitmap(300, 300);
    const int sky = makecol(155, 155, 255);
    clear_to_color(dest, sky);
    steady(0);
    plane.position.x = 100;
    plane.position.y = 100;
    // launch() may have picked either side, so direction and picture are set together to get an
    // unturned sprite.
    plane.position.nx = -2;
    plane.sprite = pictures[0][0];
    plane.smoke[0].setColour(0, 0, 0);
    Vertex puffAt = plane.position;
    puffAt.x = 200;
    plane.smoke[0].start(puffAt, 10, 60, 40);
    // Moves the puff past its start so that there is something to draw.
    plane.smoke[0].advance();
    plane.draw(dest);
    // The sprite covers x from 80 and y from 90, so (81, 91) lies just inside its corner and x 79
    // just outside.
    EXPECT_EQ(getpixel(dest, 81, 91), getpixel(pictures[0][0], 0, 0));
    EXPECT_EQ(getpixel(dest, 79, 100), sky);
    EXPECT_NE(getpixel(dest, 200, 100), sky);
    EXPECT_EQ(plane.position.x, 100.0f);

    clear_to_color(dest, sky);
    std::srand(2);
    plane.breakUp();
    for (int i = 0; i < Plane::PIECE_COUNT; ++i) {
        // Kind 0 parks 14 of its pieces, yet all 20 must appear once moved into view: drawing does
        // not skip landed pieces. They overlap, being 24 wide and 12 apart, but share one colour,
        // so each centre can still be checked.
        plane.pieces[i].x = 30.0f + 12 * i;
        plane.pieces[i].y = 40.0f;
    }
    plane.draw(dest);
    for (int i = 0; i < Plane::PIECE_COUNT; ++i)
        EXPECT_EQ(getpixel(dest, 30 + 12 * i, 40), getpixel(piece, 0, 0)) << i;
    destroy_bitmap(dest);
}

}   // namespace
