// DeviceInput: the ticks' input from the player's own devices - the raw
// mouse (or the library's mickeys without one), the keyboard and buttons as
// the library reports them, the game controllers (Gamepad), and the focus
// watch. Each call of next() reads them all at one moment, so one tick never
// sees a key from one moment and the movement from another. The keys and
// buttons of keyboard, mouse and pad reach the tick through the Menu's
// bindings (Controls), as the inputs their actions stand for.
#pragma once

#include "input/Controls.h"
#include "input/InputSource.h"

class Gamepad;
class Menu;
class RawMouse;

class DeviceInput : public InputSource {
public:
    // `rawMouse`: an opened raw mouse, or null to read the library's
    // mickeys. `menu`: whose bindings and page the controls follow, or null
    // for the start bindings on a front-end page. `gamepad`: the opened
    // pads, or null for none.
    explicit DeviceInput(RawMouse* rawMouse, const Menu* menu = nullptr,
                         Gamepad* gamepad = nullptr);

    bool next(TickInput& input) override;
    unsigned watchControls() const override { return watching; }

    // How the controls act on what the Menu shows now.
    static Controls::Mode modeOf(const Menu* menu);

    RawMouse* rawMouse;
    const Menu* menu;
    Gamepad* gamepad;
    Controls controls;
    unsigned watching;   // WatchControls, read with the rest
};
