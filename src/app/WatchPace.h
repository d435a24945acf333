// WatchPace: the speed a recorded game is watched at, 1/2x to 8x, as game
// ticks per paced tick. The loop still runs one paced tick every 40 ms; at
// half speed every second one plays a game tick, at 8x each plays eight. The
// count is kept in halves, so no speed leaves a remainder that drifts.
#pragma once

class WatchPace {
public:
    static constexpr int SPEED_COUNT = 5;
    static constexpr int NORMAL = 1;   // the index of 1x
    // Half game ticks per paced tick: 1/2x, 1x, 2x, 4x, 8x.
    static constexpr int HALVES[SPEED_COUNT] = {1, 2, 4, 8, 16};

    int speed;    // index into HALVES
    int halves;   // half ticks owed, below 2 after each paced tick

    WatchPace();

    void faster();
    void slower();
    // The game ticks this paced tick plays.
    int ticksDue();
    // "1/2x", "1x", ... for the bar.
    const char* name() const;
};
