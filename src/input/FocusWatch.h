// FocusWatch: notices when the game window loses the input focus. The
// library reports the switch on its own input thread; the watch only keeps a
// flag there, which DeviceInput takes on the main thread into the next
// tick's TickInput, so the game reacts inside a tick like to any input.
#pragma once

class FocusWatch {
public:
    // Registers with the library's display-switch notifications; false when
    // the graphics driver has none (the game then simply never pauses by
    // itself).
    static bool install();
    // True once after each loss of the focus since the previous call.
    static bool takeLost();
    // False from a loss of the focus until the window has it again.
    static bool focused();
};
