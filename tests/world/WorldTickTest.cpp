/*
 * Runs the rules that move a game along: new game and reset, the rings that hand out pool slots,
 * timed launches and refills, ork drops, and what happens when orks and planes come down. Timing
 * tests call tick over and over with empty input and look at the state just before and at the
 * expected tick. The other tests put one object into an exact state and call a single step such as
 * dropOrks, launchPlane, tickOrk or tickPlane, then read the object, the console and the terrain.
 * Slot numbers in the expectations follow from the rings, which step on before they hand out a
 * slot.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/Terrain.h"
#include "support/WorldFixture.h"

using worldtest::activeShells;
using worldtest::WorldTest;

namespace {

// Lies between the shores at 160 and 736, while WATER_X lies left of the first one.
constexpr float LAND_X = 400.0f;
constexpr float WATER_X = 60.0f;

// Counts every plane that is not FREE, so one that is going down or wrecked counts as well.
int flyingPlanes(const World& world)
{
    int count = 0;
    for (const Plane* plane : world.planes)
        count += plane->state != Plane::FREE ? 1 : 0;
    return count;
}

// A readable test name from a story: its words run together.
std::string testName(const char* story)
{
    std::string name;
    // Set at the start and again after any character that is not a letter or digit. A comma and
    // the space behind it thus act as one break, and "jet in water, no splash" becomes
    // JetInWaterNoSplash.
    bool upper = true;
    for (const char* c = story; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

}   // namespace

TEST_F(WorldTest, NewGameHoldsOnlyTheStartingDefences)
{
    EXPECT_EQ(world->planeCountdown, 50);
    EXPECT_EQ(world->orkTurn, 1);
    EXPECT_EQ(world->shellTurn, 1);
    EXPECT_EQ(world->nestTurn, 0);
    EXPECT_EQ(flyingPlanes(*world), 0);
    EXPECT_EQ(activeShells(*world), 0);
    for (const Ork* ork : world->orks)
        EXPECT_EQ(ork->state, Ork::FREE);
    // One index runs through cannons, nests and mine fields, so the other two pools must be at
    // least as long as the cannon pool.
    for (int i = 0; i < World::CANNON_COUNT; ++i) {
        EXPECT_EQ(world->cannons[i]->deployed, i == 0);
        // Each slot sits one pixel lower than the one before, deployed or not. Nests follow the
        // same pattern, while all mine fields share one height.
        EXPECT_EQ(world->cannons[i]->position->y, 688.0f + i);
        EXPECT_EQ(world->nests[i]->deployed, i == 0 || i == 5);
        EXPECT_EQ(world->nests[i]->position->y, 708.0f + i);
        EXPECT_EQ(world->mineFields[i]->position->y, 703.0f);
    }
    // The two nests flank the cannon at 32 pixels on either side: 447 - 32 = 415 and 447 + 32 =
    // 479.
    EXPECT_EQ(world->cannons[0]->position->x, 447.0f);
    EXPECT_EQ(world->nests[0]->position->x, 479.0f);
    EXPECT_EQ(world->nests[5]->position->x, 415.0f);
}

TEST_F(WorldTest, ResetKeepsAnArmedSabotAndTheKeysTwoAndOne)
{
    // Every value is first moved away from its starting state, so an expected 0, 1, false or FREE
    // below can only come from reset. The armed sabot and the flags for keys 1 and 2 carry over
    // into the next game.
    world->sabotArmed = true;
    world->key1WasDown = world->key2WasDown = world->key3WasDown = true;
    world->leftWasDown = world->rightWasDown = true;
    world->fireCountdown = 9;
    world->shellTurn = 40;
    world->orkTurn = 70;
    world->planes[3]->state = Plane::FLYING;
    world->orks[8]->state = Ork::RUNNING;
    world->mineFields[2]->charges = 7;
    world->shells[5]->active = true;
    world->reset();
    EXPECT_TRUE(world->sabotArmed);
    EXPECT_TRUE(world->key1WasDown);
    EXPECT_TRUE(world->key2WasDown);
    EXPECT_FALSE(world->key3WasDown);
    EXPECT_FALSE(world->leftWasDown);
    EXPECT_FALSE(world->rightWasDown);
    EXPECT_EQ(world->fireCountdown, 0);
    EXPECT_EQ(world->shellTurn, 1);
    EXPECT_EQ(world->orkTurn, 1);
    EXPECT_EQ(world->planes[3]->state, Plane::FREE);
    EXPECT_EQ(world->orks[8]->state, Ork::FREE);
    EXPECT_EQ(world->mineFields[2]->charges, 0);
    EXPECT_FALSE(world->shells[5]->active);
}

TEST_F(WorldTest, RingsSkipTheirEndSlots)
{
    // The shell ring runs from 1 to 98 and the ork ring from 1 to 198, and both go back to 1,
    // never to slot 0.
    world->shellTurn = 97;
    EXPECT_EQ(world->nextShellTurn(), 98);
    EXPECT_EQ(world->nextShellTurn(), 1);
    world->orkTurn = 197;
    EXPECT_EQ(world->nextOrkTurn(), 198);
    EXPECT_EQ(world->nextOrkTurn(), 1);
    // The nest ring uses all its slots, so 7 is followed by 0. It is advanced by tick itself, not
    // by a function of its own.
    world->nestTurn = 6;
    world->tick(TickInput());
    EXPECT_EQ(world->nestTurn, 7);
    world->tick(TickInput());
    EXPECT_EQ(world->nestTurn, 0);
}

TEST_F(WorldTest, FirstPlaneTakesOffOnTheFiftyFirstTick)
{
    // The countdown starts at 50 and the launch belongs to the tick that finds it at 0. Fifty
    // ticks only bring it down, and the next one launches.
    for (int t = 1; t <= 50; ++t) {
        world->tick(TickInput());
        ASSERT_EQ(flyingPlanes(*world), 0) << "tick " << t;
    }
    EXPECT_EQ(world->planeCountdown, 0);
    world->tick(TickInput());
    EXPECT_EQ(flyingPlanes(*world), 1);
    // The first delay of a game is always the long pause.
    EXPECT_EQ(world->planeCountdown, 300);
}

TEST_F(WorldTest, ConsoleRefillsArriveThroughTheTick)
{
    // Holds a pointer to the stock so that each check reads the current value.
    struct Refill {
        int tick;
        const int* stock;
    };
    const Console& console = *world->console;
    // Rows must stay in ascending order of tick, because the count t runs on from one row to the
    // next and can't go back.
    const Refill refills[] = {{501, &console.sabotRounds},
                              {1001, &console.mineFieldStock},
                              {1201, &console.nestStock},
                              {2001, &console.cannonStock}};
    int t = 0;
    for (const Refill& refill : refills) {
        // Stops one tick short, so the stock is seen at 0 before the refill and at 1 right after
        // it.
        while (t < refill.tick - 1) {
            world->tick(TickInput());
            ++t;
        }
        EXPECT_EQ(*refill.stock, 0) << "before tick " << refill.tick;
        world->tick(TickInput());
        ++t;
        EXPECT_EQ(*refill.stock, 1) << "at tick " << refill.tick;
    }
}

TEST_F(WorldTest, DropsTakeTheNextFreeOrkAndSetHealthByThreat)
{
    struct Band {
        int threat;
        float drag;
        int health;
    };
    // Drag and health change at different thresholds: threats 700 and 790 share the drag 0.9 but
    // give 4 and 5 health.
    const Band bands[] = {{0, 0.7f, 2}, {320, 0.8f, 3}, {700, 0.9f, 4}, {790, 0.9f, 5}};
    Vertex from;
    from.x = 300.0f;
    from.y = 200.0f;
    world->orks[1]->state = Ork::RUNNING;
    for (const Band& band : bands) {
        // Far from the drift band, so the drop's pull of at most 10 keeps
        // the threat inside the band.
        world->console->threat = band.threat;
        world->console->ticks = 20000;
        world->dropOrks(from);
        const Ork& ork = *world->orks[world->orkTurn];
        EXPECT_NE(world->orkTurn, 1);
        EXPECT_EQ(ork.state, Ork::FALLING);
        EXPECT_EQ(ork.drag, band.drag) << band.threat;
        EXPECT_EQ(ork.health, band.health) << band.threat;
        EXPECT_EQ(ork.position.x, 300.0f);
    }
    // The ring steps on before each drop, so four drops from turn 1 use orks 2, 3, 4 and 5.
    EXPECT_EQ(world->orkTurn, 5);
}

// The search has a fixed length. When it finds nothing FREE, dropOrks restarts the ork it stopped
// at, even one that is running, and does not skip the drop.
TEST_F(WorldTest, DropWithEveryOrkBusyRestartsTheOneWhereTheSearchEnded)
{
    for (Ork* ork : world->orks)
        ork->state = Ork::RUNNING;
    world->orkTurn = 10;
    Vertex from;
    world->dropOrks(from);
    // 200 steps through the 198-slot ring end two slots on.
    EXPECT_EQ(world->orkTurn, 12);
    EXPECT_EQ(world->orks[12]->state, Ork::FALLING);
}

TEST_F(WorldTest, LaunchWithEveryPlaneBusyRelaunchesWhereTheSearchEnded)
{
    for (Plane* plane : world->planes) {
        plane->state = Plane::FLYING;
        // The state can't show which plane was relaunched, since all are FLYING already. This
        // position lies beyond any launch position, so a smaller x gives the plane away.
        plane->position.x = 5000.0f;
    }
    // Seeding twice with the same value lets the test draw the number launchPlane will draw. This
    // holds only while launchPlane takes its start from its first call to rand.
    srand(7);
    const int start = rand() % 50;
    srand(7);
    world->launchPlane();
    // 51 steps over the 49-slot ring from the random start.
    int expected = start;
    // The ring covers planes 0 to 48, and 49 can only be a starting point. Since 51 steps are one
    // round and two more, a start of 10 ends at 12 and a start of 47 at 0.
    for (int i = 0; i < 51; ++i)
        expected = expected + 1 >= 49 ? 0 : expected + 1;
    EXPECT_LT(world->planes[expected]->position.x, 5000.0f);
}

// Landing and water: one ork moved by one step of the ork pass.
struct LandingCase {
    const char* story;
    int kind;
    int state;
    float x;
    float y;    // before the ork's own update
    float vy;   // a drifting ork with drag 1 keeps this speed
    int health;
    int stateAfter;
    // Compared only when the ork ends up RUNNING or GIBBED. Rows that end in FREE carry a 0 that
    // is not looked at.
    int healthAfter;
    int scoreChange;
    int threatChange;
    bool shellFired;
    bool splashed;
};

class Landing : public WorldTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, DecidesBySpeedGroundAndState)
{
    const LandingCase c = GetParam();
    Ork& ork = *world->orks[20];
    Vertex from;
    from.x = c.x;
    from.y = c.y;
    // spawn comes first because it fills in the whole ork, and the values of the case then replace
    // what it chose.
    ork.spawn(c.kind, from);
    // This is the ork's ground line. A step that carries y to it or past it counts as a landing,
    // and y is then set to exactly 700.
    ork.position.z = 700.0f;
    ork.state = c.state;
    ork.health = c.health;
    ork.vx = 0.0f;
    ork.vy = c.vy;
    ork.drag = 1.0f;
    ork.age = 20;
    // A falling ork with its chute still packed would open it on this update.
    ork.hasChute = c.state == Ork::DRIFTING;
    // Score and threat are compared as differences, so the rows don't depend on the values a new
    // game starts with.
    const int score = world->console->score;
    const int threat = world->console->threat;

    world->tickOrk(ork);

    EXPECT_EQ(ork.state, c.stateAfter) << c.story;
    if (c.stateAfter == Ork::RUNNING || c.stateAfter == Ork::GIBBED) {
        EXPECT_EQ(ork.health, c.healthAfter) << c.story;
        EXPECT_EQ(ork.position.y, 700.0f) << c.story;
    }
    if (c.stateAfter == Ork::RUNNING) {
        EXPECT_EQ(ork.vx, 2.5f);
        EXPECT_EQ(ork.vy, 0.0f);
        EXPECT_FALSE(ork.hasChute);
    }
    EXPECT_EQ(world->console->score - score, c.scoreChange) << c.story;
    EXPECT_EQ(world->console->threat - threat, c.threatChange) << c.story;
    // The shell turn is still 1, so a shell fired in this step must be in slot 2.
    EXPECT_EQ(world->shells[2]->active, c.shellFired) << c.story;
    if (c.shellFired) {
        // A landing bomb's shell goes off where it is, with its fuse at 0, unlike a cannon shot,
        // whose fuse starts below 0.
        EXPECT_EQ(world->shells[2]->fuse, 0);
    }
    EXPECT_EQ(world->terrain->splashAges[0] == 1, c.splashed) << c.story;
}

// Landing costs speed / 3.5 in health, and an ork survives at 0. The hard landing gives 2 - 10.5 /
// 3.5 = -1, so it dies and brings 60 points and 6 threat. In water the state decides: a falling
// soldier scores like a kill, while a drifting one only lowers the threat by 2. A bomb never
// scores. The last row moves from 690 to 693, short of the ground line at 700, and changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, Landing,
                         ::testing::Values(
                             // 2 - 8 / 3.5 = -0.29 truncates to 0: a survived landing.
                             LandingCase{"soft landing", 0, Ork::DRIFTING, LAND_X, 695, 8.0f, 2,
                                         Ork::RUNNING, 0, 0, 0, false, false},
                             LandingCase{"hard landing", 0, Ork::DRIFTING, LAND_X, 695, 10.5f, 2,
                                         Ork::GIBBED, -1, 60, 6, false, false},
                             LandingCase{"bomb on grass", 1, Ork::DRIFTING, LAND_X, 698, 3.0f, 5,
                                         Ork::FREE, 0, 0, -3, true, false},
                             LandingCase{"bomb drifting into water", 1, Ork::DRIFTING, WATER_X, 752,
                                         3.0f, 2, Ork::FREE, 0, 0, -2, false, true},
                             LandingCase{"bomb falling into water", 1, Ork::FALLING, WATER_X, 752,
                                         3.0f, 2, Ork::FREE, 0, 0, -3, false, true},
                             LandingCase{"soldier falling into water", 0, Ork::FALLING, WATER_X,
                                         752, 3.0f, 2, Ork::FREE, 0, 60, 6, false, true},
                             LandingCase{"soldier drifting into water", 0, Ork::DRIFTING, WATER_X,
                                         752, 3.0f, 2, Ork::FREE, 0, 0, -2, false, true},
                             LandingCase{"escape beside the water", 0, Ork::DRIFTING, -21.0f, 752,
                                         3.0f, 2, Ork::FREE, 0, 0, -2, false, true},
                             LandingCase{"still above its ground line", 0, Ork::DRIFTING, LAND_X,
                                         690, 3.0f, 2, Ork::DRIFTING, 2, 0, 0, false, false}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                             return testName(info.param.story);
                         });

// Planes coming down: crash on grass, sink in water.
struct PlaneFallCase {
    const char* story;
    int kind;
    float x;
    float y;
    int stateAfter;
    int splashSize;   // 0: none
    // Compared with the whole score, which works because the game is new and starts at 0.
    int score;
};

class PlaneFall : public WorldTest, public ::testing::WithParamInterface<PlaneFallCase> {};

TEST_P(PlaneFall, CrashesOnLandOrSinks)
{
    const PlaneFallCase c = GetParam();
    Plane& plane = *world->planes[4];
    plane.setKind(c.kind);
    plane.launch();
    // launch sets up a normal flight, so position, state and the zeroed nx and ny must be written
    // after it or they would be lost.
    plane.position.x = c.x;
    plane.position.y = c.y;
    plane.position.nx = 0.0f;
    plane.position.ny = 0.0f;
    plane.state = Plane::GOING_DOWN;
    plane.dropsLeft = 0;
    world->tickPlane(plane);
    EXPECT_EQ(plane.state, c.stateAfter) << c.story;
    EXPECT_EQ(world->console->score, c.score) << c.story;
    if (c.splashSize > 0) {
        EXPECT_EQ(world->terrain->splashSizes[0], c.splashSize) << c.story;
    } else {
        // An age of -1 marks a splash slot that is not in use.
        EXPECT_EQ(world->terrain->splashAges[0], -1) << c.story;
    }
}

// The score depends on the kind and not on the ground: kind 0 brings 200 on grass and in water.
// Kind 2 sinks without a splash and still scores. The last row is over water but at 720, above the
// depth of 738 used by the sinking rows, so the plane keeps going down and nothing is scored yet.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaneFall,
    ::testing::Values(
        PlaneFallCase{"biplane on grass", 0, LAND_X, 722, Plane::WRECKED, 0, 200},
        PlaneFallCase{"biplane in water", 0, WATER_X, 738, Plane::FREE, 18, 200},
        PlaneFallCase{"propeller plane in water", 1, WATER_X, 738, Plane::FREE, 22, 300},
        PlaneFallCase{"jet in water, no splash", 2, WATER_X, 738, Plane::FREE, 0, 600},
        PlaneFallCase{"buss over water, not deep enough yet", 3, WATER_X, 720, Plane::GOING_DOWN, 0,
                      0}),
    [](const ::testing::TestParamInfo<PlaneFallCase>& info) { return testName(info.param.story); });
