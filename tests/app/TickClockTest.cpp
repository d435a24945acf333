#include <gtest/gtest.h>

#include "app/TickClock.h"

namespace {

constexpr long long MS = 1'000'000;   // nanoseconds
constexpr long long TICK = 40 * MS;

TEST(TickClock, OneTickPerPeriodAtItsDueTime)
{
    TickClock clock(0);
    EXPECT_EQ(clock.takeDue(TICK - 1), 0);
    EXPECT_EQ(clock.takeDue(TICK), 1);
    EXPECT_EQ(clock.nextDueNs, 2 * TICK);
    // A late wake-up does not shift the schedule: the next tick stays on
    // the 40 ms grid.
    EXPECT_EQ(clock.takeDue(2 * TICK + 15 * MS), 1);
    EXPECT_EQ(clock.nextDueNs, 3 * TICK);
    int ticks = 0;
    for (long long now = 3 * TICK; now <= 3 * TICK + 1000 * MS; now += TICK)
        ticks += clock.takeDue(now);
    EXPECT_EQ(ticks, 26);
}

TEST(TickClock, CatchesUpABoundedNumberOfTicksAfterAStall)
{
    TickClock clock(0);
    // Three periods late: all three are made up.
    EXPECT_EQ(clock.takeDue(3 * TICK + MS), 3);
    EXPECT_EQ(clock.nextDueNs, 4 * TICK);
    // A second's stall: a few ticks, then the schedule starts again from
    // now instead of owing the rest.
    const long long resumed = 4 * TICK + 1000 * MS;
    EXPECT_EQ(clock.takeDue(resumed), 5);
    EXPECT_EQ(clock.nextDueNs, resumed + TICK);
    EXPECT_EQ(clock.takeDue(resumed + TICK - 1), 0);
    EXPECT_EQ(clock.takeDue(resumed + TICK), 1);
}

// The cap's edge: five periods owed are all made up on the grid; a sixth
// makes up the same five and restarts the schedule from now.
TEST(TickClock, CatchUpStopsAtFiveTicks)
{
    TickClock onCap(0);
    EXPECT_EQ(onCap.takeDue(5 * TICK), 5);
    EXPECT_EQ(onCap.nextDueNs, 6 * TICK);
    TickClock pastCap(0);
    EXPECT_EQ(pastCap.takeDue(6 * TICK + MS), 5);
    EXPECT_EQ(pastCap.nextDueNs, 7 * TICK + MS);
}

}   // namespace
