#include "app/WatchPace.h"

namespace {

constexpr const char* NAMES[WatchPace::SPEED_COUNT] = {"1/2x", "1x", "2x", "4x", "8x"};

}   // namespace

WatchPace::WatchPace() : speed(NORMAL), halves(0) {}

void WatchPace::faster()
{
    if (speed < SPEED_COUNT - 1)
        speed++;
}

// A half tick owed at 1/2x is dropped on a change: it would play at once.
void WatchPace::slower()
{
    if (speed > 0)
        speed--;
    halves = 0;
}

int WatchPace::ticksDue()
{
    halves += HALVES[speed];
    const int due = halves / 2;
    halves %= 2;
    return due;
}

const char* WatchPace::name() const
{
    return NAMES[speed];
}
