// Gamepad: the player's game controllers, through SDL's game controller API
// (its database of common pads, the player's own mappings, hot-plugging),
// started for controllers alone: SDL opens no window and no sound and
// installs no signal handlers, so the library keeps the screen, keyboard,
// mouse and sound, and the game its own handlers.
//
// A pad reaches the tick only as a mouse and keyboard would: read() adds
// the left stick as mickeys (StickCurve) and hands the held buttons to the
// Controls, which turn them into the mouse buttons and keys their actions
// are bound to, with the d-pad aiming as the arrow keys do; so a replay of
// a game played on a pad is like any other. A pad pulled out during a battle
// pauses it, as a lost focus does. On the game-over page, after input from a
// pad, the letter picker takes the d-pad and A and B, which type as keys.
#pragma once

#include <SDL_gamecontroller.h>
#include <string>

#include "input/Controls.h"
#include "input/LetterPicker.h"
#include "input/PadButton.h"
#include "input/StickCurve.h"
#include "input/TickInput.h"

class Bindings;
class PadView;

class Gamepad {
public:
    static constexpr int MAX_PADS = 4;

    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Starts SDL for controllers and adds the mappings of `mappingFile` (may
    // be empty, or name a missing file); false, after one line on stderr,
    // when SDL cannot start: the game then plays without pads.
    bool open(const std::string& mappingFile);
    // Closes the pads and SDL; open() may follow again.
    void close();
    // Each line of `text` (SDL's gamecontrollerdb format) as a mapping; a
    // line SDL refuses is skipped with one line on stderr naming `name` and
    // the line. Comments, blank lines and other platforms' lines are passed
    // over. Returns the mappings added.
    static int addMappings(const std::string& text, const std::string& name);

    // Before the Controls take `held` (the keyboard's and mouse's as read
    // now): takes the pads plugged in and pulled out since the last call,
    // adds the stick's mickeys to `input` and the pads' held buttons to
    // `held` (while the picker is shown, its letter and delete as keys, and
    // of the buttons only those bound to pausing, its Continue). True when
    // a pad was pulled out. Nothing without open().
    bool read(const Bindings& bindings, Controls::Held& held, TickInput& input);
    // A short rumble on every pad that has it.
    void pulse();

    int padCount() const { return count; }

    // Set by whoever builds the pad, or null: then no picker and no rumble.
    const PadView* view;
    StickCurve curve;
    LetterPicker picker;
    // The last new input came from a pad, not the mouse or keyboard.
    bool lastFromPad;
    // Rumble pulses asked for, whether or not a pad could give them.
    int pulses;

private:
    struct Pad {
        SDL_GameController* controller;
        int instance;   // SDL's joystick instance id
    };

    // Hot-plug: true when a pad was pulled out.
    bool takeDeviceEvents();
    void add(int deviceIndex);
    bool remove(int instance);
    // Every pad's buttons together, and the sum of their left sticks.
    PadButton::Set sample(float* x, float* y) const;
    // Whether the mouse or keyboard gave something new since the last call.
    bool devicesMoved(const Controls::Held& held, const TickInput& input);

    bool started;
    std::string mappingFile;   // named in the line about a pad without a mapping
    Pad pads[MAX_PADS];
    int count;
    int lastDefences;
    bool lastPrompt;
    int mouseBefore;
    char keysBefore[KEY_MAX];
    PadButton::Set padBefore;
    // Held since before the picker was shown: a button the player held into
    // the page acts only once it has been let go.
    PadButton::Set heldIntoPicker;
    // The keyboard's keys with the picker's presses, handed on in `held`.
    char keys[KEY_MAX];
};
