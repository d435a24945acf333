// The arithmetic every gun shares, tested once here; the Cannon and nest
// tests only check that they use it.
#include <gtest/gtest.h>

#include "defences/Gunnery.h"
#include "defences/SmokeTrail.h"
#include "support/DefenceArt.h"
#include "support/Headless.h"

using art::at;

namespace {

constexpr float GX = 500.0f;
constexpr float GY = 690.0f;

struct AngleCase {
    const char* name;
    float dx, dy;     // target from the gun
    int angle;        // library units
    double radians;   // atan(across / up), unclamped
};

class BarrelAngle : public testing::TestWithParam<AngleCase> {};

// atan(1) = 0.7854 rad is 0.7854 x 256 / 6.283 = 32.0 units; atan(0.075) =
// 0.0749 rad is 3.05 units.
TEST_P(BarrelAngle, TurnsFromUprightToLevelAndNeverBelow)
{
    const AngleCase& c = GetParam();
    double radians = -99.0;
    EXPECT_EQ(gunnery::barrelAngle(at(GX, GY), at(GX + c.dx, GY + c.dy), radians), c.angle)
        << c.name;
    EXPECT_NEAR(radians, c.radians, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, BarrelAngle,
                         testing::Values(AngleCase{"straight above", 0, -300, 0, 0.0},
                                         AngleCase{"steep", 30, -400, 3, 0.0749},
                                         AngleCase{"45 degrees right", 100, -100, 32, 0.7854},
                                         AngleCase{"45 degrees left", -100, -100, 32, 0.7854},
                                         AngleCase{"level", 200, 0, 64, 1.5708},
                                         AngleCase{"on the gun", 0, 0, 64, 1.5708},
                                         AngleCase{"below: level", 100, 100, 64, -0.7854}));

// Ten puffs the way a cannon or nest owns them.
struct DamageSmoke : testing::Test {
    SmokeTrail trails[10];
    SmokeTrail* smoke[10];
    void SetUp() override
    {
        headless::start();
        for (int i = 0; i < 10; ++i)
            smoke[i] = &trails[i];
    }
};

}   // namespace

TEST_F(DamageSmoke, EveryPuffRisesThreePixelsAndOnlyActiveOnesAge)
{
    smoke[4]->start(at(10, 100), 10, 60, 40);
    int timer = 0;
    int health = 30;
    gunnery::tendDamage(smoke, timer, health, true, at(GX, GY));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(smoke[i]->position->y, i == 4 ? 97.0f : -3.0f);
        EXPECT_EQ(smoke[i]->age, i == 4 ? 2.0f : -1.0f);
    }
}

namespace {

struct RepairCase {
    int health;
    bool deployed;
    int timer;   // smokeTimer before the tick
    int healthAfter;
    int puff;   // trail started by the tick, -1 none
    int grey;
};

class DamageRepair : public testing::TestWithParam<RepairCase> {};

}   // namespace

TEST_P(DamageRepair, RegainsThreeEveryHundredTicksAndSmokesWhileDamaged)
{
    const RepairCase& c = GetParam();
    headless::start();
    SmokeTrail trails[10];
    SmokeTrail* smoke[10];
    for (int i = 0; i < 10; ++i)
        smoke[i] = &trails[i];
    int timer = c.timer;
    int health = c.health;
    gunnery::tendDamage(smoke, timer, health, c.deployed, at(GX, GY));
    EXPECT_EQ(health, c.healthAfter);
    EXPECT_EQ(timer, (c.timer + 1) % 100);
    for (int i = 0; i < 10; ++i) {
        const SmokeTrail& puff = *smoke[i];
        if (i != c.puff) {
            EXPECT_FALSE(puff.isActive()) << "trail " << i;
            continue;
        }
        EXPECT_EQ(puff.age, 1.0f);
        EXPECT_EQ(puff.red, c.grey);
        EXPECT_EQ(puff.green, c.grey);
        EXPECT_EQ(puff.blue, c.grey);
        EXPECT_EQ(puff.startSize, 10);
        EXPECT_EQ(puff.endSize, 60);
        EXPECT_EQ(puff.lifetime, 40.0f);
        EXPECT_EQ(puff.position->x, GX);
        EXPECT_EQ(puff.position->y, GY);
    }
}

// Grey is health x 255 / 30: 24 gives 204, 12 gives 102.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageRepair,
    testing::Values(RepairCase{24, true, 9, 24, 1, 204}, RepairCase{24, true, 89, 24, 9, 204},
                    RepairCase{24, true, 10, 24, -1, 0},
                    RepairCase{24, true, 99, 27, -1, 0},   // the repair comes first
                    RepairCase{21, true, 99, 24, 0, 204}, RepairCase{25, true, 49, 25, -1, 0},
                    RepairCase{0, true, 29, 0, 3, 0}, RepairCase{12, true, 39, 12, 4, 102},
                    RepairCase{10, false, 39, 10, -1, 0},   // undeployed: no smoke
                    RepairCase{-1, false, 99, 2, -1, 0},    // but it still repairs
                    RepairCase{28, true, 99, 30, -1, 0}, RepairCase{30, true, 99, 30, -1, 0},
                    RepairCase{-9, true, 59, -9, 6, 0}));   // black, not a negative grey
