// TickClock: when the game's 40 ms logic ticks fall due in real time. The
// frame loop sleeps until the next due time and then asks how many ticks to
// run, so ticks come evenly spaced instead of bunched at frame boundaries.
// Times are nanoseconds of a monotonic clock, passed in so the schedule does
// not depend on where the time comes from.
#pragma once

class TickClock {
public:
    // The first tick falls due one period after startNs.
    explicit TickClock(long long startNs);

    // Ticks to run at nowNs; the due time moves on by one period per tick.
    // After a stall (a swapped-out process, a debugger) at most a few ticks
    // are made up and the rest are dropped, so the game neither races to
    // catch up nor falls ever further behind.
    int takeDue(long long nowNs);

    long long nextDueNs;
};
