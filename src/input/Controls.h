// Controls: turns what the player's devices hold at one moment into the
// TickInput of a tick, through the Bindings: the actions' keys and pad
// buttons become the mouse buttons and keys they stand for, the aiming keys
// and the d-pad push the crosshair, the mouse's buttons are swapped for a
// left hand, and with the nests on toggle their control's presses start and
// stop them. Everything it adds is input a tick already reads, so replays
// and verification know nothing of it.
//
// It keeps what it needs from one call to the next (the toggle, and what
// was held, to tell a new press for the Controls page), so one is made per
// source of device input, and called once a tick.
#pragma once

#include <allegro.h>

#include "input/Bindings.h"
#include "input/PadButton.h"

class TickInput;

class Controls {
public:
    // What the game shows, for how the controls act there.
    enum Mode {
        Pages,    // the front-end pages: the nests' toggle is off
        Battle,   // the nests' toggle acts
        Paused,   // the nests keep their toggle for the battle's return
        Typing,   // a name: letters, space and backspace type, the d-pad picks letters
    };

    // What the devices hold now.
    struct Held {
        const volatile char* keys;   // KEY_MAX entries by library key code, as key[]
        int mouseButtons;            // as mouse_b
        PadButton::Set pad;          // 0 without a pad
    };

    Controls();

    // Sets `input.buttons` and `input.keys`, adds the aiming to its mickeys
    // (a mouse's or a stick's, already there, keep theirs), and sets
    // `input.pressedKey` and `input.pressedPad` to a key of KeyName's list
    // and a pad button that went down since the last call.
    void apply(const Bindings& bindings, const Held& held, Mode mode, TickInput& input);

    bool nestsOn;         // the toggle: the nests fire
    bool nestsWereHeld;   // their control was held at the last call
    char keysBefore[KEY_MAX];
    PadButton::Set padBefore;
};
