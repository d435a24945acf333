/*
 * Fires, ticks and draws a machine gun nest, then checks its public fields and single pixels of a
 * bitmap. A shot takes the next slot, and that one index ties together the round, its case, their
 * angles and the age. update() then moves both, ages the slot and frees it, and also cools the gun
 * and clears a jam. Heat links the two calls: fire() adds it and may jam the gun by it, while
 * update() takes it away. Where a result depends on chance, the test seeds rand() just before the
 * shot, because the draws come in a fixed order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "defences/MachineGunNest.h"
#include "defences/SmokeTrail.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "support/DefenceArt.h"
#include "support/Seeds.h"
#include "world/RandomDraws.h"

using art::at;

namespace {

constexpr float NX = 479.0f;
constexpr float NY = 708.0f;

// deploy() is given an x and nothing else, so the height of the pivot is written by hand. No sound
// bank is attached here; a test that listens for a sound sets its own.
struct DeployedNest {
    MachineGunNest nest;
    DeployedNest()
    {
        nest.position->y = NY;
        nest.deploy(NX);
    }
};

// A seed whose first rand() % 1500 is below (or, with `below` false, at or
// above) the given heat, so a test can make a shot jam or not at will.
unsigned seedForJam(int heat, bool below)
{
    // Reseeding on each try makes this rand() the first draw after srand(), the one fire() uses
    // for its jam test. The caller must therefore seed with the result and let nothing draw before
    // the shot. Seed 0 is not tried, which leaves 0 free to mean that none was found.
    for (unsigned seed = 1; seed < 100000; ++seed) {
        std::srand(seed);
        if ((std::rand() % 1500 < heat) == below) {
            return seed;
        }
    }
    return 0;
}

}   // namespace

TEST(MachineGunNest, ConstructsWithFreeSlotsAndDeployKeepsHeatAndJam)
{
    MachineGunNest nest;
    EXPECT_FALSE(nest.deployed);
    EXPECT_EQ(nest.health, 0);
    EXPECT_EQ(nest.roundTurn, 0);
    ASSERT_NE(nest.gunBuffer, nullptr);
    EXPECT_EQ(nest.gunBuffer->w, 16);
    EXPECT_EQ(nest.gunBuffer->h, 34);
    // -1 marks a free slot; 0 would already be a round just fired.
    for (int age : nest.roundAges) {
        EXPECT_EQ(age, -1);
    }

    // Deploying resets the aim and gives the full health of 30 but leaves heat and jam alone, so a
    // hot nest that is deployed again stays hot.
    nest.heat = 150;
    nest.jammed = true;
    nest.aimAngle = 20;
    nest.deploy(123.0f);
    EXPECT_TRUE(nest.deployed);
    EXPECT_EQ(nest.health, 30);
    EXPECT_EQ(nest.aimAngle, 0);
    EXPECT_EQ(nest.position->x, 123.0f);
    EXPECT_EQ(nest.heat, 150);
    EXPECT_TRUE(nest.jammed);
}

struct HeatCase {
    int before, after;
};

class NestShotHeat : public testing::TestWithParam<HeatCase> {};

// No seed is needed, since the heat is added whether or not the shot jams. The cap comes after the
// addition: 195 + 10 = 205 becomes 200, and 260 is pulled down to 200. A negative heat is not
// raised to zero first, so -1 gives 9.
TEST_P(NestShotHeat, EachShotAddsTenCappedAtTwoHundred)
{
    DeployedNest d;
    d.nest.heat = GetParam().before;
    d.nest.fire(at(NX + 100, NY - 300));
    EXPECT_EQ(d.nest.heat, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Heats, NestShotHeat,
                         testing::Values(HeatCase{0, 10}, HeatCase{-1, 9}, HeatCase{185, 195},
                                         HeatCase{190, 200}, HeatCase{195, 200}, HeatCase{200, 200},
                                         HeatCase{260, 200}));

struct SilentCase {
    bool deployed, jammed;
};

class NestSilent : public testing::TestWithParam<SilentCase> {};

TEST_P(NestSilent, UndeployedOrJammedGunDoesNothingAtAll)
{
    DeployedNest d;
    d.nest.deployed = GetParam().deployed;
    d.nest.jammed = GetParam().jammed;
    d.nest.heat = 50;
    std::srand(7);
    // Replaying the seed and getting this same number at the end shows that fire() drew nothing.
    // Slot 1 is the one to watch, since roundTurn goes up from 0 before a slot is filled.
    const int first = std::rand();
    std::srand(7);
    d.nest.fire(at(NX, 0));
    EXPECT_EQ(d.nest.heat, 50);
    EXPECT_EQ(d.nest.roundTurn, 0);
    EXPECT_EQ(d.nest.roundAges[1], -1);
    EXPECT_EQ(std::rand(), first);
}

INSTANTIATE_TEST_SUITE_P(States, NestSilent,
                         testing::Values(SilentCase{false, false}, SilentCase{true, true},
                                         SilentCase{false, true}));

TEST(MachineGunNest, HotShotJamsWithOddsHeatInFifteenHundredButStillFires)
{
    for (bool jams : {true, false}) {
        SoundBank bank;
        DeployedNest d;
        d.nest.soundBank = &bank;
        d.nest.heat = 190;
        // The shot's own ten are added before the jam draw, so the seed is chosen for 200 and not
        // for 190.
        const unsigned seed = seedForJam(200, jams);
        ASSERT_NE(seed, 0u);
        std::srand(seed);
        d.nest.fire(at(NX, 0));
        EXPECT_EQ(d.nest.jammed, jams);
        EXPECT_EQ(bank.sounds[17]->ticksSinceStart == 0, jams) << "jam sound";
        EXPECT_EQ(d.nest.roundAges[1], 0) << "the round leaves the barrel either way";
        EXPECT_EQ(d.nest.heat, 200);
    }
}

TEST(MachineGunNest, RoundFliesTwelvePixelsPerTickAndCaseIsThrownBack)
{
    for (float side : {1.0f, -1.0f}) {
        DeployedNest d;
        // The jam test may draw anything but a jam at heat 10; the round's
        // jitter is steered to +0.5 across and -0.45 down, the case's to +1.0
        // and -0.9.
        std::srand(seeds::seedForDraws({{0, 0}, {20, 0}, {20, 19}, {20, 0}, {20, 19}}));
        const uint32_t drawsBefore = RandomDraws::count;

        // 500 pixels away: 7.2 across and 9.6 up per tick.
        const Vertex target = at(NX + side * 300, NY - 400);
        // The steered draws are used in this order: jam, round across, round vertical, case
        // across, case vertical. A draw added or moved inside fire() would shift the rest and
        // change the speeds below.
        d.nest.fire(target);
        EXPECT_FALSE(d.nest.jammed);
        EXPECT_EQ(RandomDraws::count - drawsBefore, 5u) << "a shot draws exactly five numbers";

        const Vertex& round = *d.nest.rounds[1];
        const Vertex& casing = *d.nest.casings[1];
        EXPECT_EQ(d.nest.roundTurn, 1);
        EXPECT_EQ(d.nest.roundAges[1], 0);
        EXPECT_EQ(round.x, NX);
        EXPECT_EQ(casing.y, NY);
        // The case is thrown back by a fifth of the round's speed: 10.05 x 0.2
        // = 2.01 against the side, 7.7 or 6.7 x 0.2 downwards.
        EXPECT_NEAR(round.nx, side > 0 ? 7.7f : -6.7f, 1e-5);
        EXPECT_NEAR(round.ny, -10.05f, 1e-5);
        // The case takes the round's speed with the axes swapped, then adds its own jitter. To the
        // right that is -2.01 + 1.0 = -1.01 and -1.54 - 0.9 = -2.44; to the left 2.01 + 1.0 = 3.01
        // and -1.34 - 0.9 = -2.24.
        EXPECT_NEAR(casing.nx, side > 0 ? -1.01f : 3.01f, 1e-5);
        EXPECT_NEAR(casing.ny, side > 0 ? -2.44f : -2.24f, 1e-5);
        // Heading 143.13 degrees to the right (acos -0.8), 216.87 to the
        // left: (270 - heading) x 255 / 360 = 89.87 or 37.63 units.
        const int angle = side > 0 ? 89 : 37;
        // The angle follows the exact line to the target, without the jitter: the jittered speed
        // 7.7, -10.05 would give 90 instead of 89.
        EXPECT_EQ(d.nest.roundAngles[1], angle);
        EXPECT_EQ(d.nest.casingAngles[1], angle);
    }
}

TEST(MachineGunNest, ShotAtThePivotGetsTheJitterAlone)
{
    DeployedNest d;
    // At distance zero there is no direction to scale, so the speed has to be plain zero plus
    // jitter. The case's draws are left unsteered because nothing here reads them.
    std::srand(seeds::seedForDraws({{0, 0}, {20, 0}, {20, 19}}));
    d.nest.fire(at(NX, NY));
    EXPECT_FLOAT_EQ(d.nest.rounds[1]->nx, 0.5f);
    EXPECT_FLOAT_EQ(d.nest.rounds[1]->ny, -0.45f);
}

TEST(MachineGunNest, SlotsComeRoundInTurnAndReplaceRoundsInFlight)
{
    DeployedNest d;
    for (int shot = 1; shot <= 31; ++shot) {
        // With the shot's ten added the heat is -1990, and rand() % 1500 cannot be below that. A
        // jam would silence the gun and stop roundTurn.
        d.nest.heat = -2000;   // never jams
        d.nest.fire(at(NX, 0));
        EXPECT_EQ(d.nest.roundTurn, shot % 30);
    }
    // Shot 30 fills slot 0 and shot 31 takes slot 1 again, so every slot is in use. No update ran
    // in between, which keeps each age at 0.
    for (int age : d.nest.roundAges) {
        EXPECT_EQ(age, 0);
    }
}

TEST(MachineGunNest, RoundIsFreedAtAgeTwentyEightAfterItsLastMove)
{
    DeployedNest d;
    d.nest.fire(at(NX + 300, NY - 400));
    const float nx = d.nest.rounds[1]->nx;
    for (int tick = 1; tick <= 27; ++tick) {
        d.nest.update(at(NX, 0));
        ASSERT_EQ(d.nest.roundAges[1], tick);
    }
    // The 28th update still moves the round and then frees the slot, making 28 moves in all. The
    // update after it must leave the round where it is.
    d.nest.update(at(NX, 0));
    EXPECT_EQ(d.nest.roundAges[1], -1);
    EXPECT_NEAR(d.nest.rounds[1]->x, NX + 28 * nx, 0.01);
    d.nest.update(at(NX, 0));
    EXPECT_NEAR(d.nest.rounds[1]->x, NX + 28 * nx, 0.01);
}

TEST(MachineGunNest, CaseFallsSpinningUntilTwentyFourBelowThePivotThenRests)
{
    for (float side : {1.0f, -1.0f}) {
        DeployedNest d;
        Vertex& casing = *d.nest.casings[4];
        // Slot 4 is put in use by hand, so the case starts from known speeds with no shot and no
        // jitter.
        d.nest.roundAges[4] = 0;
        casing.x = NX;
        casing.y = NY;
        casing.nx = side * 0.5f;
        casing.ny = -1.0f;
        int ticks = 0;
        float ny = -1.0f;
        int spin = 0;
        while (casing.y < NY + 24 && ticks < 100) {
            ny += 0.3f;
            // The spin follows the sign of the sideways speed and is not wrapped at a full turn:
            // after 13 ticks it is 260 or -260.
            spin += static_cast<int>(side) * 20;
            d.nest.update(at(NX, 0));
            ++ticks;
            EXPECT_EQ(d.nest.casingAngles[4], spin);
            EXPECT_FLOAT_EQ(casing.ny, ny);
        }
        // Freeing the slot at age 28 would stop the case too. Landing earlier shows that it was
        // the height that ended the fall.
        ASSERT_LT(ticks, 28);
        const float restX = casing.x;
        const float restY = casing.y;
        d.nest.update(at(NX, 0));
        EXPECT_EQ(casing.x, restX);
        EXPECT_EQ(casing.y, restY);
        EXPECT_EQ(d.nest.casingAngles[4], spin);
    }
}

struct CoolCase {
    int heat;
    bool jammed;
    int heatAfter;
    bool jammedAfter;
};

class NestCooling : public testing::TestWithParam<CoolCase> {};

TEST_P(NestCooling, LosesTwoPerTickAndUnjamsOnlyOnceCold)
{
    DeployedNest d;
    d.nest.heat = GetParam().heat;
    d.nest.jammed = GetParam().jammed;
    // A tick either cools the gun or clears the jam, judged by the heat it starts with. From 2 the
    // gun cools to 0 and stays jammed; the next tick finds 0 and frees it. From 1 it goes to -1,
    // as there is no floor at zero.
    d.nest.update(at(NX, 0));
    EXPECT_EQ(d.nest.heat, GetParam().heatAfter);
    EXPECT_EQ(d.nest.jammed, GetParam().jammedAfter);
}

INSTANTIATE_TEST_SUITE_P(Heats, NestCooling,
                         testing::Values(CoolCase{200, true, 198, true}, CoolCase{2, true, 0, true},
                                         CoolCase{0, true, 0, false}, CoolCase{1, true, -1, true},
                                         CoolCase{-1, true, -1, false},
                                         CoolCase{50, false, 48, false}));

TEST(MachineGunNest, JamAtFullHeatLastsAHundredTicks)
{
    DeployedNest d;
    d.nest.heat = 200;
    d.nest.jammed = true;
    // 200 / 2 = 100 ticks bring the heat to 0, and the jam then needs one more tick that starts at
    // 0.
    for (int i = 0; i < 100; ++i) {
        d.nest.update(at(NX, 0));
    }
    EXPECT_EQ(d.nest.heat, 0);
    EXPECT_TRUE(d.nest.jammed);
    d.nest.update(at(NX, 0));
    EXPECT_FALSE(d.nest.jammed);
}

TEST(MachineGunNest, AimsLikeACannonAndSmokesAndRepairsLikeOne)
{
    DeployedNest d;
    d.nest.update(at(NX - 100, NY - 100));
    EXPECT_EQ(d.nest.aimAngle, 32);
    EXPECT_TRUE(d.nest.facingLeft);
    d.nest.update(at(NX + 100, NY + 50));
    EXPECT_EQ(d.nest.aimAngle, 64);
    EXPECT_FALSE(d.nest.facingLeft);

    // At timer 99 one update does both: the repair lifts 21 to 24, then trail 0 starts with the
    // grey of the new health. The old health would have given 178.
    d.nest.health = 21;
    d.nest.smokeTimer = 99;
    d.nest.update(at(NX, 0));
    EXPECT_EQ(d.nest.health, 24);
    EXPECT_EQ(d.nest.smoke[0]->age, 1.0f);
    EXPECT_EQ(d.nest.smoke[0]->red, 204);
}

namespace {

using art::SKY;
// Each picture has one flat colour of its own, so a single pixel tells which of them is on top.
const art::Rgb GUNNER = {0, 200, 0};
const art::Rgb BUNKER = {0, 0, 200};
const art::Rgb TRACER = {250, 250, 0};
const art::Rgb CASING = {0, 250, 250};

struct NestDrawing : testing::Test {
    MachineGunNest nest;
    BITMAP* dest = nullptr;

    void SetUp() override
    {
        nest.gunnerBitmap = art::solid(16, 19, GUNNER);
        nest.bunkerBitmap = art::solid(40, 10, BUNKER);
        nest.tracerBitmap = art::solid(16, 16, TRACER);
        nest.casingBitmap = art::solid(16, 16, CASING);
        nest.position->y = 100.0f;
        nest.deploy(100.0f);
        dest = art::solid(300, 300, SKY);
    }

    // The test made these bitmaps and frees them itself; gunBuffer is made by the nest and is left
    // alone.
    void TearDown() override
    {
        destroy_bitmap(nest.gunnerBitmap);
        destroy_bitmap(nest.bunkerBitmap);
        destroy_bitmap(nest.tracerBitmap);
        destroy_bitmap(nest.casingBitmap);
        destroy_bitmap(dest);
    }

    // Hides art::at inside the fixture, so these tests must write art::at in full for a point.
    bool at(int x, int y, art::Rgb c) { return art::pixelIs(dest, x, y, c); }
};

}   // namespace

struct GlowCase {
    int heat, red;
};

class NestGlow : public NestDrawing, public testing::WithParamInterface<GlowCase> {};

// Upright gun: buffer at (92, 83), barrel columns 98-101 and rows 85-97, the
// dark muzzle over columns 99-101 of rows 84-85, gunner from row 98.
TEST_P(NestGlow, BarrelGlowsRedWithHeat)
{
    // A target straight above turns the gun upright. The heat is set after the update, which would
    // otherwise cool it by 2. Red is heat + 55 held to 0..255: 100 gives 155, 300 stops at 255 and
    // -100 at 0. The buffer is centred on the pivot: 100 - 16 / 2 = 92 and 100 - 34 / 2 = 83.
    nest.update(art::at(100, 0));
    nest.heat = GetParam().heat;
    nest.draw(dest);
    EXPECT_TRUE(at(99, 90, {GetParam().red, 50, 50}));
    EXPECT_TRUE(at(101, 96, {GetParam().red, 50, 50}));
    EXPECT_TRUE(at(100, 84, {40, 40, 40}));
    EXPECT_TRUE(at(97, 90, SKY));
    EXPECT_TRUE(at(102, 90, SKY));
    EXPECT_TRUE(at(100, 102, GUNNER));
    EXPECT_TRUE(at(100, 110, BUNKER));   // bunker from (80, 105)
    EXPECT_TRUE(at(79, 110, SKY));
}

INSTANTIATE_TEST_SUITE_P(Heats, NestGlow,
                         testing::Values(GlowCase{0, 55}, GlowCase{100, 155}, GlowCase{200, 255},
                                         GlowCase{300, 255}, GlowCase{-100, 0}));

TEST_F(NestDrawing, GunTurnsLevelTowardTheTarget)
{
    nest.update(art::at(250, 100));
    nest.draw(dest);
    EXPECT_TRUE(at(110, 100, {55, 50, 50}));
    EXPECT_TRUE(at(100, 90, SKY));

    // Without this the barrel drawn to the right would remain and fail the last check.
    clear_to_color(dest, makecol(SKY.r, SKY.g, SKY.b));
    nest.update(art::at(10, 100));
    nest.draw(dest);
    EXPECT_TRUE(at(90, 100, {55, 50, 50}));
    EXPECT_FALSE(at(110, 100, {55, 50, 50}));
}

TEST_F(NestDrawing, RoundsAndCasesShowWhileTheirSlotIsInUse)
{
    // An age of 0 or more makes slot 3 show, while slot 4 has a position but keeps its -1. The
    // case lies on the bunker, so its colour there shows that it is drawn later.
    nest.roundAges[3] = 5;
    nest.rounds[3]->x = 200.0f;
    nest.rounds[3]->y = 40.0f;
    nest.casings[3]->x = 100.0f;
    nest.casings[3]->y = 110.0f;   // over the bunker
    nest.rounds[4]->x = 250.0f;    // a free slot
    nest.rounds[4]->y = 40.0f;
    nest.draw(dest);
    EXPECT_TRUE(at(200, 40, TRACER));
    EXPECT_TRUE(at(100, 110, CASING));
    EXPECT_TRUE(at(250, 40, SKY));

    // Undeployed: only the rounds still in flight.
    nest.deployed = false;
    // Slot 3 is still in use, yet its case vanishes along with the gun and bunker.
    clear_to_color(dest, makecol(SKY.r, SKY.g, SKY.b));
    nest.draw(dest);
    EXPECT_TRUE(at(200, 40, TRACER));
    EXPECT_TRUE(at(100, 110, SKY));
    EXPECT_TRUE(at(99, 90, SKY));
}
