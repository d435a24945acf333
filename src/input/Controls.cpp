#include "input/Controls.h"

#include "input/KeyName.h"
#include "input/TickInput.h"

namespace {

struct PadAim {
    PadButton::Id button;
    int x;
    int y;
};
constexpr PadAim PAD_AIMS[] = {{PadButton::DpLeft, -1, 0},
                               {PadButton::DpRight, 1, 0},
                               {PadButton::DpUp, 0, -1},
                               {PadButton::DpDown, 0, 1}};

int swappedButtons(int buttons)
{
    const int left = buttons & TickInput::LEFT_BUTTON;
    const int right = buttons & TickInput::RIGHT_BUTTON;
    return (buttons & ~(TickInput::LEFT_BUTTON | TickInput::RIGHT_BUTTON)) |
           (left ? TickInput::RIGHT_BUTTON : 0) | (right ? TickInput::LEFT_BUTTON : 0);
}

}   // namespace

Controls::Controls() : nestsOn(false), nestsWereHeld(false), keysBefore{}, padBefore(0) {}

void Controls::apply(const Bindings& bindings, const Held& held, Mode mode, TickInput& input)
{
    int buttons = held.mouseButtons & TickInput::BUTTON_MASK;
    if (bindings.leftHanded)
        buttons = swappedButtons(buttons);
    const Bindings::Bits keyed = bindings.keyBits(held.keys, mode == Typing);
    const Bindings::Bits padded = bindings.padBits(held.pad);
    buttons |= keyed.buttons | padded.buttons;
    input.keys = keyed.keys | padded.keys;

    bindings.addKeyAim(held.keys, input.mickeysX, input.mickeysY);
    // While a name is typed the d-pad picks its letters; a d-pad direction
    // bound to an action does that action instead.
    if (mode != Typing)
        for (const PadAim& aim : PAD_AIMS)
            if ((held.pad & PadButton::bit(aim.button)) && bindings.actionOfPad(aim.button) < 0) {
                input.mickeysX += aim.x * Bindings::SLOW_AIM_MICKEYS;
                input.mickeysY += aim.y * Bindings::SLOW_AIM_MICKEYS;
            }

    // The toggle acts on whatever fires the nests: the mouse's button, a
    // key, the pad. A front-end page forgets it, so a new battle starts
    // with the nests silent; the pause page keeps it for the battle.
    const bool nestsHeld = (buttons & TickInput::RIGHT_BUTTON) != 0;
    if (bindings.nestsToggle && mode == Battle) {
        if (nestsHeld && !nestsWereHeld)
            nestsOn = !nestsOn;
        buttons = (buttons & ~TickInput::RIGHT_BUTTON) | (nestsOn ? TickInput::RIGHT_BUTTON : 0);
    } else if (mode != Paused) {
        nestsOn = false;
    }
    nestsWereHeld = nestsHeld;
    input.buttons = buttons;

    input.pressedKey = 0;
    const bool alt = held.keys[KEY_ALT] || held.keys[KEY_ALTGR];
    for (int i = 1; i < KeyName::COUNT && input.pressedKey == 0; ++i) {
        const int code = KeyName::code(i);
        if (held.keys[code] && !keysBefore[code] && !(alt && code == KEY_ENTER))
            input.pressedKey = code;
    }
    input.pressedPad = PadButton::NoButton;
    const PadButton::Set pressed = held.pad & ~padBefore;
    for (int b = 0; b < PadButton::COUNT && input.pressedPad == PadButton::NoButton; ++b)
        if (pressed & PadButton::bit(static_cast<PadButton::Id>(b)))
            input.pressedPad = b;
    for (int code = 0; code < KEY_MAX; ++code)
        keysBefore[code] = held.keys[code];
    padBefore = held.pad;
}
