// TickInput: everything one tick takes from the player - the mouse movement
// in mickeys, the mouse buttons, the keys the game looks at, and whether the
// window lost the focus. The tick reads nothing else from outside, and
// rand() is never seeded, so a run is fully described by one of these per
// tick: that is what a replay stores. Where the values come from (the
// devices, a replay, a test's script) is an InputSource's business.
#pragma once

#include <cstdint>

class TickInput {
public:
    // Every key a tick reads; bit i of `keys` is KEY_CODES[i].
    static constexpr int KEY_COUNT = 32;
    static const int (&KEY_CODES)[KEY_COUNT];
    // The mouse buttons the library reports: left, right, middle.
    static constexpr int BUTTON_MASK = 7;
    static constexpr int LEFT_BUTTON = 1;
    static constexpr int RIGHT_BUTTON = 2;
    // Screens at most this wide (pixels) place the crosshair at the pointer
    // instead of steering it by mickeys.
    static constexpr int NARROW_SCREEN_W = 1000;

    int32_t mickeysX;
    int32_t mickeysY;
    int buttons;   // mouse_b & BUTTON_MASK
    uint32_t keys;
    bool focusLost;
    // The pointer's position, read only on a narrow screen and zero
    // elsewhere. The replay file has no room for it: the game sets a mode
    // 1024 pixels wide, so a recorded run never takes that road.
    int pointerX;
    int pointerY;
    // A key of KeyName's list that went down since the previous tick (its
    // library code, 0 for none), and a pad button likewise (PadButton::Id,
    // -1 for none): what the Controls page binds when it waits for a key.
    // Nothing of play reads them, and a replay keeps neither (Recorder).
    int pressedKey;
    int pressedPad;

    TickInput();

    // False for a key outside KEY_CODES: a tick sees every such key as up.
    bool keyDown(int keyCode) const;
    // Sets the key's bit; a key outside KEY_CODES cannot be held.
    TickInput& press(int keyCode);
    bool leftDown() const { return (buttons & LEFT_BUTTON) != 0; }
    bool rightDown() const { return (buttons & RIGHT_BUTTON) != 0; }

    bool operator==(const TickInput& other) const;
};
