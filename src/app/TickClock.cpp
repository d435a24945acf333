#include "app/TickClock.h"

namespace {

constexpr long long TICK_NS = 40'000'000;   // 25 logic ticks per second
constexpr int MAX_CATCH_UP = 5;             // ticks made up at once after a stall

}   // namespace

TickClock::TickClock(long long startNs) : nextDueNs(startNs + TICK_NS) {}

int TickClock::takeDue(long long nowNs)
{
    int due = 0;
    while (nowNs >= nextDueNs && due < MAX_CATCH_UP) {
        nextDueNs += TICK_NS;
        due++;
    }
    // Still behind after the catch-up: the schedule restarts from now rather
    // than owing ticks it would run in a burst later.
    if (nowNs >= nextDueNs)
        nextDueNs = nowNs + TICK_NS;
    return due;
}
