#include "input/DeviceInput.h"

#include <allegro.h>

#include "input/FocusWatch.h"
#include "input/RawMouse.h"

DeviceInput::DeviceInput(RawMouse* rawMouse) : rawMouse(rawMouse) {}

bool DeviceInput::next(TickInput& input)
{
    input = TickInput();
    // Polling switches the library to polled devices: key[] and mouse_b then
    // change only here, between ticks.
    poll_keyboard();
    poll_mouse();
    if (SCREEN_W > TickInput::NARROW_SCREEN_W) {
        if (rawMouse) {
            rawMouse->read(&input.mickeysX, &input.mickeysY);
        } else {
            int x = 0;
            int y = 0;
            get_mouse_mickeys(&x, &y);
            input.mickeysX = x;
            input.mickeysY = y;
        }
    } else {
        // Reading mickeys makes the library warp the pointer back to the
        // window's centre, which would move the very position read here.
        input.pointerX = mouse_x;
        input.pointerY = mouse_y;
    }
    input.buttons = mouse_b & TickInput::BUTTON_MASK;
    for (int i = 0; i < TickInput::KEY_COUNT; i++) {
        if (key[TickInput::KEY_CODES[i]])
            input.keys |= uint32_t{1} << i;
    }
    input.focusLost = FocusWatch::takeLost();
    return true;
}
