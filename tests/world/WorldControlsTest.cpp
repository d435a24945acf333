/*
 * Sets up a small situation in a World, calls handleControls with a chosen crosshair and
 * TickInput, and reads the result back from the defences, the console stock and the sound bank.
 * handleControls is called directly instead of through a whole tick, so the tests write cooldowns,
 * countdowns and the nest turn themselves. The World remembers the state of keys and buttons from
 * the previous call, which makes the order of calls matter: a held key and a fresh press give
 * different results. The last part leaves input aside and asks canPlaceAt about single positions
 * from a table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "input/TickInput.h"
#include "support/WorldFixture.h"

namespace {

class Controls : public worldtest::WorldTest {
protected:
    // What the player holds in the ticks the test runs.
    TickInput input;

    // A counter at 0 means the sound has just been started. Expectations of silence therefore come
    // before the step that should start the same sound.
    bool pending(int sound) const { return world->soundBank->sounds[sound]->ticksSinceStart == 0; }

    // Writes the crosshair directly, so it can be off the screen until handleControls limits it.
    void aimAt(float x, float y)
    {
        world->crosshair->x = x;
        world->crosshair->y = y;
    }

    // Counts over the whole pool, so a stray shot is noticed whichever slot it took.
    int activeShells() const
    {
        int count = 0;
        for (const Shell* shell : world->shells)
            count += shell->active ? 1 : 0;
        return count;
    }
};

}   // namespace

// The crosshair may range over 0 to 894 in x and 0 to 768 in y. Each call breaks one upper and one
// lower limit, so two calls cover all four.
TEST_F(Controls, TheCrosshairIsPulledOutOfThePanelAndOntoTheScreen)
{
    aimAt(1000.0f, -5.0f);
    world->handleControls(input);
    EXPECT_EQ(world->crosshair->x, 894.0f);
    EXPECT_EQ(world->crosshair->y, 0.0f);
    aimAt(-3.0f, 900.0f);
    world->handleControls(input);
    EXPECT_EQ(world->crosshair->x, 0.0f);
    EXPECT_EQ(world->crosshair->y, 768.0f);
}

TEST_F(Controls, AClickWithEveryCannonCoolingFiresNothingButResetsTheCountdown)
{
    world->cannons[0]->cooldown = 10;
    world->cannons[3]->deploy(600.0f);
    // One remaining tick of cooldown is enough to keep a cannon from firing.
    world->cannons[3]->cooldown = 1;
    aimAt(500.0f, 300.0f);
    input.buttons = 1;
    world->handleControls(input);
    EXPECT_EQ(activeShells(), 0);
    EXPECT_EQ(world->fireCountdown, 25);
    // A click without a shot uses up no shell slot, so the turn stays at its starting value.
    EXPECT_EQ(world->shellTurn, 1);
    EXPECT_TRUE(world->leftWasDown);
}

TEST_F(Controls, AClickFiresTheNearestReadyCannonWithTiesToTheLowerIndex)
{
    clearDefences();
    world->cannons[2]->deploy(300.0f);
    world->cannons[5]->deploy(400.0f);
    // Heights differ by slot, 690 for cannon 2 and 693 for cannon 5, so the equal x distances of
    // 50 from the crosshair would not be a full tie without this.
    world->cannons[5]->position->y = world->cannons[2]->position->y;   // an exact tie
    world->cannons[1]->deploy(200.0f);
    world->cannons[1]->cooldown = 3;   // nearer the crosshair but cooling
    for (Cannon* cannon : world->cannons)
        cannon->update(*world->crosshair);
    aimAt(350.0f, 300.0f);
    input.buttons = 1;
    world->handleControls(input);
    EXPECT_EQ(world->cannons[2]->cooldown, 50);
    EXPECT_EQ(world->cannons[5]->cooldown, 0);
    // Both expected countdowns equal the cooldown of 50 divided by the number of standing cannons:
    // 50 / 3 truncates to 16 here, and 50 / 2 gives 25 in the test with two.
    EXPECT_EQ(world->fireCountdown, 16);
    // The turn steps on before a slot is taken, so the first shot from turn 1 lands in shell 2 and
    // the second in shell 3.
    const Shell& shell = *world->shells[2];
    EXPECT_TRUE(shell.active);
    EXPECT_FALSE(shell.isSabot);
    EXPECT_LT(shell.fuse, 0);
    EXPECT_EQ(shell.position->x, world->cannons[2]->muzzle->x);

    // Held: nothing until the salvo countdown has run out.
    world->fireCountdown = 1;
    world->handleControls(input);
    EXPECT_EQ(world->cannons[5]->cooldown, 0);
    world->fireCountdown = 0;
    // Cannon 2 is still cooling from the first shot, which leaves cannon 5 as the one to fire.
    world->handleControls(input);
    EXPECT_EQ(world->cannons[5]->cooldown, 50);
    EXPECT_EQ(world->shellTurn, 3);
}

TEST_F(Controls, AHeldRightButtonFiresEachStandingNestOncePerRotation)
{
    // The expected heat below counts two standing nests, so this number has to agree with nests 0
    // and 5, which stand from the start.
    world->console->nestsDeployed = 2;
    aimAt(450.0f, 200.0f);
    input.buttons = 2;
    int shots[World::NEST_COUNT] = {};
    // Sixteen ticks are two full rotations of the eight nests, hence two shots from each standing
    // one.
    for (int t = 0; t < 16; ++t) {
        world->nestTurn = t % World::NEST_COUNT;
        MachineGunNest& nest = *world->nests[world->nestTurn];
        const int turn = nest.roundTurn;
        const int heat = nest.heat;
        world->handleControls(input);
        // A changed roundTurn is the sign of a shot. Ticks on which the nest stays silent skip the
        // heat check.
        if (nest.roundTurn != turn) {
            ++shots[world->nestTurn];
            // 10 from the shot itself, 5 for each of the two standing nests.
            EXPECT_EQ(nest.heat, heat + 20);
        }
    }
    for (int i = 0; i < World::NEST_COUNT; ++i)
        EXPECT_EQ(shots[i], (i == 0 || i == 5) ? 2 : 0) << "nest " << i;
}

TEST_F(Controls, AJammedNestStaysSilentUntilItsHeatReachesZero)
{
    MachineGunNest& nest = *world->nests[0];
    nest.jammed = true;
    nest.heat = 6;
    aimAt(450.0f, 200.0f);
    input.buttons = 2;
    int silentTicks = 0;
    // Firing comes before the update in each round. Four calls stay silent at heat 6, 4, 2 and 0,
    // the fourth update clears the jam, and the fifth call fires and leaves the loop.
    while (true) {
        world->nestTurn = 0;
        const int turn = nest.roundTurn;
        world->handleControls(input);
        if (nest.roundTurn != turn)
            break;
        ASSERT_TRUE(nest.jammed);
        ++silentTicks;
        nest.update(*world->crosshair);
        // Ends the test with a failure if the jam never clears, where the loop would otherwise run
        // forever.
        ASSERT_LT(silentTicks, 10);
    }
    // Heat 6, 4, 2, 0: the update that finds it at 0 clears the jam.
    EXPECT_EQ(silentTicks, 4);
}

TEST_F(Controls, SpaceArmsASabotForTheNextCannonShot)
{
    world->cannons[0]->cooldown = 30;
    world->console->sabotRounds = 1;
    input.press(KEY_SPACE);
    world->handleControls(input);
    EXPECT_TRUE(world->sabotArmed);
    EXPECT_EQ(world->console->sabotRounds, 0);
    // Arming also wipes the remaining cooldown of 30, so the click below can fire at once.
    EXPECT_EQ(world->cannons[0]->cooldown, 0);
    EXPECT_FALSE(pending(SoundBank::NO_MORE));
    // Held while armed: nothing more.
    world->handleControls(input);
    EXPECT_FALSE(pending(SoundBank::NO_MORE));

    input.keys = 0;
    input.buttons = 1;
    world->handleControls(input);
    EXPECT_FALSE(world->sabotArmed);
    EXPECT_TRUE(world->shells[2]->isSabot);
    EXPECT_EQ(world->shells[2]->fuse, -200);

    // The only round went into the first arming, so this press finds the stock at 0 and is
    // refused.
    input.press(KEY_SPACE);
    world->handleControls(input);
    EXPECT_TRUE(pending(SoundBank::NO_MORE));
    EXPECT_FALSE(world->sabotArmed);
}

TEST_F(Controls, KeysPlaceDefencesOnPressWhereGroundAndStockAllow)
{
    aimAt(300.0f, 400.0f);
    world->console->cannonStock = 2;
    input.press(KEY_3);
    world->handleControls(input);
    EXPECT_TRUE(world->cannons[1]->deployed);
    EXPECT_EQ(world->cannons[1]->position->x, 300.0f);
    EXPECT_EQ(world->console->cannonStock, 1);

    // Held: no second placement, even at a free place.
    aimAt(600.0f, 400.0f);
    world->handleControls(input);
    EXPECT_FALSE(world->cannons[2]->deployed);

    // A call with the key up has to come in between. Without it the next press would count as
    // still held and the water would never be tested.
    input.keys = 0;
    world->handleControls(input);
    aimAt(100.0f, 400.0f);   // water
    input.press(KEY_3);
    world->handleControls(input);
    EXPECT_TRUE(pending(SoundBank::NO_BUILD));
    EXPECT_FALSE(world->cannons[2]->deployed);
    EXPECT_EQ(world->console->cannonStock, 1);
}

TEST_F(Controls, WithNoStockTheConsoleRefusesAndASpentFieldIsReusedFirst)
{
    aimAt(600.0f, 400.0f);
    input.press(KEY_2);
    world->handleControls(input);
    EXPECT_TRUE(pending(SoundBank::NO_MORE));
    EXPECT_FALSE(pending(SoundBank::NO_BUILD));
    EXPECT_FALSE(world->nests[1]->deployed);

    // A field down to its last charge is moved and refilled to 12 in place, and the empty field 1
    // stays unused.
    world->mineFields[0]->charges = 1;
    world->console->mineFieldStock = 1;
    input.press(KEY_1);
    world->handleControls(input);
    EXPECT_EQ(world->mineFields[0]->charges, 12);
    EXPECT_EQ(world->mineFields[0]->position->x, 600.0f);
    EXPECT_EQ(world->mineFields[1]->charges, 0);
}

// Placement spacing: one defence standing, a new one asked for at x.
struct SpacingCase {
    // Serves as failure text and as test name, so stories must still differ once punctuation has
    // become underscores.
    const char* story;
    int standing;   // 0 none, 1 cannon, 2 nest, 3 mine field
    float at;       // where it stands
    float x;        // where the new one goes
    bool allowed;
};

class Spacing : public worldtest::WorldTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(Spacing, FollowsGroundAndDistanceRules)
{
    const SpacingCase c = GetParam();
    // The starting cannon at 447 would otherwise refuse places such as 430, which is only 17
    // pixels away.
    clearDefences();
    if (c.standing == 1)
        world->cannons[4]->deploy(c.at);
    if (c.standing == 2)
        world->nests[4]->deploy(c.at);
    if (c.standing == 3)
        world->mineFields[4]->deploy(c.at);
    EXPECT_EQ(world->canPlaceAt(c.x, 20.0f), c.allowed) << c.story;
}

// The shores lie at 160 and 736. Rows sit close to both sides of the limits for shore, nest and
// cannon, and a distance equal to the limit is allowed. The half-pixel rows show that distances
// are not rounded: 400 - 380.5 = 19.5 is refused where 20 passes.
INSTANTIATE_TEST_SUITE_P(
    Table, Spacing,
    ::testing::Values(SpacingCase{"open grass", 0, 0.0f, 400.0f, true},
                      SpacingCase{"water", 0, 0.0f, 100.0f, false},
                      SpacingCase{"19 pixels from the left shore", 0, 0.0f, 179.0f, false},
                      SpacingCase{"20 pixels from the left shore", 0, 0.0f, 180.0f, true},
                      SpacingCase{"20 pixels from the right shore", 0, 0.0f, 716.0f, true},
                      SpacingCase{"19 pixels from the right shore", 0, 0.0f, 717.0f, false},
                      SpacingCase{"25 pixels from a mine field", 3, 400.0f, 425.0f, false},
                      SpacingCase{"30 pixels from a mine field", 3, 400.0f, 370.0f, true},
                      SpacingCase{"exactly 20 pixels from a nest", 2, 400.0f, 420.0f, true},
                      SpacingCase{"19.5 pixels from a nest", 2, 400.0f, 380.5f, false},
                      SpacingCase{"29.5 pixels from a cannon", 1, 400.0f, 429.5f, false},
                      SpacingCase{"30 pixels from a cannon", 1, 400.0f, 430.0f, true}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) {
        std::string name;
        for (const char* c = info.param.story; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
