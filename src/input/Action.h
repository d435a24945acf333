// Action: what a player binds to a key or a pad button. Each one stands for
// an input the ticks already read - a mouse button, one of the keys of
// TickInput or a push of the crosshair - so a rebound control reaches the
// tick as the control it stands for, and a replay holds the same input
// whatever the bindings were when it was recorded.
#pragma once

class Action {
public:
    // The order is the Controls page's and the settings file's.
    enum Id {
        Fire,      // the cannon: the left mouse button
        Nests,     // the machine-gun nests: the right mouse button
        Mine,      // key 1
        Nest,      // key 2
        Cannon,    // key 3
        Sabot,     // space
        Pause,     // Esc
        AimLeft,   // the crosshair pushed as the pad's d-pad pushes it
        AimRight,
        AimUp,
        AimDown,
        COUNT
    };
    // The actions a pad button can be bound to; the pad aims with its
    // sticks and d-pad.
    static constexpr int PAD_COUNT = AimLeft;

    // The word after "key." and "pad." in the settings file: "fire", "mine".
    static const char* name(Id action);
    // What the Controls page calls it.
    static const char* label(Id action);
};
