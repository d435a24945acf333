// TickInput: everything one tick takes from the player - the mouse movement
// in mickeys, the mouse buttons, the keys the game looks at, and whether the
// window lost the focus. Nothing else reaches the game from outside, and
// rand() is never seeded, so a run is fully described by one of these per
// tick: that is what a replay stores.
#pragma once

#include <cstdint>

class TickInput {
public:
    // Every key a tick reads; bit i of `keys` is KEY_CODES[i].
    static constexpr int KEY_COUNT = 32;
    static const int KEY_CODES[KEY_COUNT];
    // The mouse buttons the library reports: left, right, middle.
    static constexpr int BUTTON_MASK = 7;

    int32_t mickeysX;
    int32_t mickeysY;
    int buttons;   // mouse_b & BUTTON_MASK
    uint32_t keys;
    bool focusLost;

    TickInput();

    // key[] and mouse_b as they stand now, with the movement and focus bit
    // the caller read from their own sources.
    static TickInput fromDevices(int32_t mickeysX, int32_t mickeysY, bool focusLost);
    // Writes key[] and mouse_b back, so the tick reads them as recorded.
    void applyToDevices() const;

    bool operator==(const TickInput& other) const;
    bool operator!=(const TickInput& other) const { return !(*this == other); }
};
