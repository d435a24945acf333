// WatchControls: the keys of a watched game (Theatre), beside the tick's
// input. A replay's TickInput holds the keys play reads and has no room for
// more, so the devices give these as a word of their own: read with the
// tick's input at one moment, and never recorded.
#pragma once

#include "input/TickInput.h"

class WatchControls {
public:
    enum Bit : unsigned {
        Pause = 1u << 0,      // Space
        Faster = 1u << 1,     // + (also = and the keypad's +), the pad's right shoulder
        Slower = 1u << 2,     // -, the pad's left shoulder
        Ahead = 1u << 3,      // Right
        Back = 1u << 4,       // Left
        Longer = 1u << 5,     // Shift, with Right or Left
        Home = 1u << 6,       // Home
        Leave = 1u << 7,      // Esc
        OtherKey = 1u << 8,   // any other key or pad button, for the demo
        // Set by a source that reads these itself (the devices): the tick's
        // own input then says nothing more of them, so a pad button bound
        // to the space bar's action does not also pause.
        Given = 1u << 31,
    };

    // The keyboard as the library reports it now, but for the display's
    // keys (F11, F12, Alt+Enter).
    static unsigned read();
    // The pads' held buttons (PadButton::Set): the shoulders change the
    // speed, the left one slower; any other button is any input.
    static unsigned ofPad(uint32_t held);
    // The ones a tick's own input holds (Space, Esc, and any key), for a
    // source that gives no more than that.
    static unsigned of(const TickInput& input);
};
