#include "input/DeviceInput.h"

#include <allegro.h>

#include "app/Menu.h"
#include "input/FocusWatch.h"
#include "input/Gamepad.h"
#include "input/RawMouse.h"
#include "input/WatchControls.h"

DeviceInput::DeviceInput(RawMouse* rawMouse, const Menu* menu, Gamepad* gamepad)
    : rawMouse(rawMouse), menu(menu), gamepad(gamepad), controls(), watching(0)
{}

Controls::Mode DeviceInput::modeOf(const Menu* menu)
{
    if (!menu)
        return Controls::Pages;
    switch (menu->screenState) {
    case Menu::Playing:
        return Controls::Battle;
    case Menu::Paused:
        return Controls::Paused;
    case Menu::GameOver:
        return Controls::Typing;
    default:
        return Controls::Pages;
    }
}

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
    static const Bindings START;
    const Bindings& bindings = menu ? menu->bindings : START;
    Controls::Held held{key, mouse_b, 0};
    // The pads add their stick to the mickeys and their buttons to what is
    // held; a pad pulled out is a lost focus.
    const bool padLost = gamepad && gamepad->read(bindings, held, input);
    controls.apply(bindings, held, modeOf(menu), input);
    input.focusLost = FocusWatch::takeLost() || padLost;
    watching = WatchControls::read() | WatchControls::ofPad(held.pad) | WatchControls::Given;
    return true;
}
