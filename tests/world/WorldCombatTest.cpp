/*
 * Plays out hits on orks, planes and defences in a World whose objects are placed by hand. A test
 * puts them in chosen slots, then runs the collision steps of a tick or calls damageAt() directly,
 * and reads the outcome from health, state, score and the shells used for bursts. The grid is a
 * snapshot, so it has to be rebuilt after anything is placed or moved. No flight or walking step
 * is run, so shots and targets stay where the test put them unless a collision step moves them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "support/WorldFixture.h"
#include "world/CollisionGrid.h"

namespace {

class Combat : public worldtest::WorldTest {
protected:
    // Spawns first and then sets what the test depends on, so the outcome does not hang on what
    // spawn() gave the ork.
    Ork& placeOrk(int i, int kind, int state, float x, float y, bool chute, int health)
    {
        Ork& ork = *world->orks[i];
        Vertex from;
        from.x = x;
        from.y = y;
        ork.spawn(kind, from);
        ork.state = state;
        ork.hasChute = chute;
        ork.health = health;
        ork.position.z = y;
        return ork;
    }

    // A plane whose hit box is 64 x 32 around (x, y).
    Plane& placePlane(int i, int kind, float x, float y, int health)
    {
        Plane& plane = *world->planes[i];
        plane.setKind(kind);
        plane.launch();
        // A fixed picture gives the box a known size, whichever one launch() left in place.
        plane.sprite = plane.kindBitmaps[kind][0];
        plane.position.x = x;
        plane.position.y = y;
        plane.health = health;
        // Comes last, because the box has to follow the picture and position set above.
        plane.updateHitBox();
        return plane;
    }

    // A negative fuse means still in flight, 0 the moment of bursting, and above 0 a burst whose
    // fragments are flying. The sabot round gets a much longer flight than the ordinary shell.
    Shell& flyingShell(int i, float x, float y, bool sabot)
    {
        Shell& shell = *world->shells[i];
        shell.active = true;
        shell.isSabot = sabot;
        shell.fuse = sabot ? -150 : -5;
        shell.position->x = x;
        shell.position->y = y;
        return shell;
    }

    // The order matters. Hits are looked up in the grid, so it is rebuilt first. Shots are settled
    // before the ground, so a bomb shot down this tick is gone before it could strike a defence.
    void combatTick()
    {
        world->rebuildGrid();
        world->resolveHits();
        world->resolveGround();
    }
};

}   // namespace

TEST_F(Combat, AShellOnAChuteShootsItAwayAndLeavesTheHealth)
{
    clearDefences();
    Ork& ork = placeOrk(10, Ork::SOLDIER, Ork::DRIFTING, 300.0f, 400.0f, true, 3);
    // 55 pixels above the ork's position, which is where the chute hangs and not the body.
    Shell& shell = flyingShell(50, 300.0f, 345.0f, false);
    combatTick();
    EXPECT_FALSE(ork.hasChute);
    EXPECT_EQ(ork.health, 3);
    EXPECT_EQ(ork.state, Ork::DRIFTING);
    EXPECT_EQ(shell.fuse, 0);
    EXPECT_EQ(world->console->score, 0);
}

TEST_F(Combat, ABiplaneOfHealthNineGoesDownAfterTheThirdShell)
{
    clearDefences();
    Plane& plane = placePlane(3, Plane::BIPLANE, 500.0f, 300.0f, 9);
    // A shell takes 4: 9, 5, 1, -3. At 1 the plane still flies.
    const int healthAfter[] = {5, 1, -3};
    for (int shot = 0; shot < 3; ++shot) {
        Shell& shell = flyingShell(20 + shot, 510.0f, 310.0f, false);
        combatTick();
        EXPECT_EQ(shell.fuse, 0);
        EXPECT_EQ(plane.health, healthAfter[shot]);
        EXPECT_EQ(plane.state, shot < 2 ? Plane::FLYING : Plane::GOING_DOWN);
        // Retired before the next shot, so that its burst adds nothing to the next tick's damage.
        shell.active = false;
    }
    // Scored only when it reaches the ground.
    EXPECT_EQ(world->console->score, 0);
}

TEST_F(Combat, ASabotRoundDealsFifteenEveryTickInsideAndFliesOn)
{
    clearDefences();
    Plane& plane = placePlane(3, Plane::BUSS, 500.0f, 300.0f, 25);
    Shell& sabot = flyingShell(20, 480.0f, 290.0f, true);
    combatTick();
    // 15 a tick: 25 to 10 to -5 to -20. A plane already going down can still be hit, which is how
    // the third tick wrecks it.
    EXPECT_EQ(plane.health, 10);
    EXPECT_EQ(plane.state, Plane::FLYING);
    combatTick();
    EXPECT_EQ(plane.health, -5);
    EXPECT_EQ(plane.state, Plane::GOING_DOWN);
    combatTick();
    // From -5 to -20: wrecked in the air and scored at once.
    EXPECT_EQ(plane.state, Plane::WRECKED);
    EXPECT_EQ(world->console->score, 800 + 8 * 60);
    // The fuse has not moved: a hit does not burst a sabot round.
    EXPECT_EQ(sabot.fuse, -150);
}

TEST_F(Combat, OneCallDamagesOnlyTheFirstListedObject)
{
    clearDefences();
    Ork& first = placeOrk(30, Ork::SOLDIER, Ork::FALLING, 300.0f, 400.0f, false, 9);
    Ork& second = placeOrk(31, Ork::SOLDIER, Ork::FALLING, 302.0f, 400.0f, false, 9);
    Plane& plane = placePlane(0, Plane::BUSS, 300.0f, 395.0f, 25);
    world->rebuildGrid();
    // The point lies inside both orks and the plane. Only the ork in the lower slot pays, 9 - 4 =
    // 5, so one shot never harms a whole crowd.
    EXPECT_TRUE(world->damageAt(301.0f, 390.0f, 4));
    EXPECT_EQ(first.health, 5);
    EXPECT_EQ(second.health, 9);
    EXPECT_EQ(plane.health, 25);
    EXPECT_FALSE(world->damageAt(600.0f, 100.0f, 4));
}

TEST_F(Combat, APlaneIsNotHitOnItsOwnPositionLines)
{
    clearDefences();
    Plane& plane = placePlane(0, Plane::BUSS, 300.0f, 400.0f, 25);
    world->rebuildGrid();
    // The box spans 268 to 332 by 384 to 416, so all three points are inside it. The first shares
    // the plane's x and the second its y, and both miss; the third is off both lines and takes 20.
    EXPECT_FALSE(world->damageAt(300.0f, 390.0f, 20));
    EXPECT_FALSE(world->damageAt(310.0f, 400.0f, 20));
    EXPECT_TRUE(world->damageAt(310.0f, 390.0f, 20));
    EXPECT_EQ(plane.health, 5);
}

TEST_F(Combat, AShotBombBurstsWhereItWasAndScoresByHeight)
{
    clearDefences();
    Ork& bomb = placeOrk(40, Ork::BOMB, Ork::FALLING, 300.0f, 200.0f, false, 2);
    world->rebuildGrid();
    EXPECT_TRUE(world->damageAt(300.0f, 190.0f, 4));
    EXPECT_EQ(bomb.state, Ork::FREE);
    EXPECT_EQ(world->console->score, 50 + 20);
    // In a World that has fired nothing yet, the first explosion goes to slot 2.
    const Shell& burst = *world->shells[2];
    EXPECT_TRUE(burst.active);
    EXPECT_EQ(burst.fuse, 0);
    EXPECT_EQ(burst.position->x, 300.0f);
    EXPECT_EQ(burst.position->y, 200.0f);
}

TEST_F(Combat, AKilledOrkTakesNoFurtherHitsInTheSameTick)
{
    clearDefences();
    Ork& ork = placeOrk(40, Ork::SOLDIER, Ork::FALLING, 300.0f, 200.0f, false, 1);
    world->rebuildGrid();
    EXPECT_TRUE(world->damageAt(300.0f, 190.0f, 1));
    EXPECT_EQ(ork.state, Ork::GIBBED);
    // Health 0 is already death for an ork.
    EXPECT_EQ(ork.health, 0);
    const int score = world->console->score;
    // The grid is not rebuilt, so the cell still lists the dead ork. Its state has to rule it out,
    // or it would be killed and scored twice.
    EXPECT_FALSE(world->damageAt(300.0f, 190.0f, 1));
    EXPECT_EQ(world->console->score, score);
    EXPECT_EQ(world->console->orksKilled, 1);
}

TEST_F(Combat, FlakFragmentsAndRoundsSpendThemselvesOnAHit)
{
    clearDefences();
    Ork& ork = placeOrk(40, Ork::SOLDIER, Ork::FALLING, 300.0f, 200.0f, false, 5);
    // The shell itself is far from the ork, so any harm comes from its fragments.
    Shell& shell = flyingShell(60, 0.0f, 0.0f, false);
    shell.fuse = 3;
    for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
        shell.fragmentLive[j] = j < 2 ? 1 : 0;
        shell.fragments[j]->x = 300.0f;
        shell.fragments[j]->y = 190.0f;
    }
    MachineGunNest& nest = *world->nests[2];   // not deployed: its rounds still hit
    // An age of 0 or more is a round in flight; -1, checked below, marks a spent one.
    nest.roundAges[4] = 6;
    nest.rounds[4]->x = 305.0f;
    nest.rounds[4]->y = 195.0f;
    combatTick();
    EXPECT_EQ(shell.fragmentLive[0], 0);
    EXPECT_EQ(shell.fragmentLive[1], 0);
    EXPECT_EQ(nest.roundAges[4], -1);
    // Two fragments and one round take 1 each from 5.
    EXPECT_EQ(ork.health, 2);
}

TEST_F(Combat, ACannonDoesNotSeeASoldierInTheNeighbouringCell)
{
    clearDefences();
    // Column 4 of the grid starts at x = 409.6; the soldier's box, 16 pixels
    // either side of it, stays in column 3.
    world->cannons[0]->deploy(415.0f);
    // The box ends at 390 + 16 = 406, short of 409.6. The cannon looks in its own cell, so the
    // soldier runs on past it unseen.
    Ork& outside = placeOrk(50, Ork::SOLDIER, Ork::RUNNING, 390.0f, 710.0f, false, 2);
    for (int t = 0; t < 200; ++t)
        combatTick();
    EXPECT_EQ(outside.state, Ork::RUNNING);
    EXPECT_EQ(world->cannons[0]->health, 30);

    // Now the box reaches 416 and the soldier is listed in column 4 as well. The loop ends as soon
    // as he starts pounding.
    outside.position.x = 400.0f;
    for (int t = 0; t < 200 && outside.state == Ork::RUNNING; ++t)
        combatTick();
    EXPECT_EQ(outside.state, Ork::POUNDING);
    EXPECT_EQ(outside.position.y, 688.0f + 40.0f);
    EXPECT_LT(world->cannons[0]->health, 30);
}

TEST_F(Combat, AMineFieldKillsOneOrkATickAndElevenInAll)
{
    clearDefences();
    world->mineFields[0]->deploy(300.0f);
    // All fifteen stand within 10 pixels of the field's centre, so what limits the kills is the
    // field and not its reach.
    for (int i = 0; i < 15; ++i)
        placeOrk(60 + i, Ork::SOLDIER, Ork::RUNNING, 290.0f + i, 710.0f, false, 2);
    int killed = 0;
    for (int t = 0; t < 14; ++t) {
        combatTick();
        int gibbed = 0;
        // A running total of the dead, so the difference from the last tick is what this tick
        // killed.
        for (int i = 0; i < 15; ++i)
            gibbed += world->orks[60 + i]->state == Ork::GIBBED ? 1 : 0;
        EXPECT_LE(gibbed - killed, 1) << "tick " << t;
        killed = gibbed;
        EXPECT_EQ(world->console->mineFieldsDeployed, t < 11 ? 1 : 0) << "tick " << t;
    }
    EXPECT_EQ(killed, 11);
    // The field is spent with one charge left, not at zero: it no longer counts as deployed once
    // the eleventh ork is dead.
    EXPECT_EQ(world->mineFields[0]->charges, 1);
}

TEST_F(Combat, ADestroyedCannonCountsInItsTickAndTheGameEndsOneTickLater)
{
    clearDefences();
    world->cannons[0]->deploy(447.0f);
    world->cannons[0]->health = -1;
    combatTick();
    // The cannon was counted before it was taken down, so the figure lags by a tick. The next tick
    // counts 0 cannons and 0 nests.
    EXPECT_EQ(world->console->cannonsDeployed, 1);
    EXPECT_FALSE(world->cannons[0]->deployed);
    // Two bursts beside it, 15 pixels either side.
    EXPECT_EQ(world->shells[2]->position->x, 432.0f);
    EXPECT_EQ(world->shells[3]->position->x, 462.0f);
    EXPECT_EQ(world->shells[3]->fuse, 0);
    combatTick();
    EXPECT_EQ(world->console->cannonsDeployed, 0);
    EXPECT_EQ(world->console->nestsDeployed, 0);
}

TEST_F(Combat, ABombReachingANestAlwaysBurstsAndHarmsItHalfTheTime)
{
    clearDefences();
    world->nests[0]->deploy(300.0f);
    int harmed = 0;
    for (int round = 0; round < 40; ++round) {
        // Restored every round, so a round's result is either 30 or 30 - 28 = 2 and does not
        // depend on earlier ones.
        world->nests[0]->health = 30;
        Ork& bomb = placeOrk(70, Ork::BOMB, Ork::DRIFTING, 310.0f, 710.0f, false, 2);
        combatTick();
        EXPECT_EQ(bomb.state, Ork::FREE);
        const int health = world->nests[0]->health;
        EXPECT_TRUE(health == 30 || health == 2) << health;
        harmed += health == 2 ? 1 : 0;
    }
    // Half of 40 is 20. The limits lie more than four standard deviations away, so a fair draw
    // stays well within them.
    EXPECT_GT(harmed, 5);
    EXPECT_LT(harmed, 35);
}

TEST_F(Combat, ABombShotDownNearADefenceDoesNotStrikeItAgain)
{
    clearDefences();
    world->cannons[0]->deploy(300.0f);
    // Near enough to strike the cannon this very tick, and under the shell at the same time.
    Ork& bomb = placeOrk(70, Ork::BOMB, Ork::DRIFTING, 310.0f, 710.0f, false, 2);
    Shell& shell = flyingShell(30, 310.0f, 700.0f, false);
    combatTick();
    EXPECT_EQ(bomb.state, Ork::FREE);
    EXPECT_EQ(shell.fuse, 0);
    // The shot freed the bomb before the ground step, so the cannon is unharmed.
    EXPECT_EQ(world->cannons[0]->health, 30);
    // Only the burst of the shot bomb: no second explosion from a strike.
    EXPECT_TRUE(world->shells[2]->active);
    EXPECT_FALSE(world->shells[3]->active);
}

TEST_F(Combat, WreckPiecesAndAFallingPlaneDamageWhatTheyPass)
{
    clearDefences();
    Plane& falling = placePlane(1, Plane::JET, 600.0f, 300.0f, -3);
    falling.state = Plane::GOING_DOWN;
    // Overlaps the falling plane, 10 pixels to the right and 5 below.
    Plane& victim = placePlane(2, Plane::BUSS, 610.0f, 305.0f, 25);
    Plane& wreck = placePlane(3, Plane::BUSS, 200.0f, 200.0f, -30);
    wreck.breakUp();
    Ork& ork = placeOrk(80, Ork::SOLDIER, Ork::FALLING, 200.0f, 210.0f, false, 9);
    for (int j = 0; j < Plane::PIECE_COUNT; ++j) {
        wreck.pieces[j].x = 200.0f;
        wreck.pieces[j].y = 200.0f;
        // Pieces 0 to 2 are in the air; those from 3 on have landed and must do no harm.
        wreck.pieceLanded[j] = j >= 3;
    }
    world->rebuildGrid();
    world->resolveHits();
    // The falling plane takes 20 from the one it passes and nothing from itself.
    EXPECT_EQ(victim.health, 5);
    EXPECT_EQ(falling.health, -3);
    // Three pieces still flying, 4 each.
    EXPECT_EQ(ork.health, 9 - 12);
    EXPECT_EQ(ork.state, Ork::GIBBED);
}
