#include "input/TickInput.h"

#include <allegro.h>

// The letters type the name on the game-over screen; space and backspace
// edit it (space also loads a sabot round); 1, 2 and 3 place defences; Esc
// pauses. The order is fixed by the file format: never reorder, only append.
const int TickInput::KEY_CODES[KEY_COUNT] = {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E,     KEY_F,         KEY_G, KEY_H, KEY_I, KEY_J,   KEY_K,
    KEY_L, KEY_M, KEY_N, KEY_O, KEY_P,     KEY_Q,         KEY_R, KEY_S, KEY_T, KEY_U,   KEY_V,
    KEY_W, KEY_X, KEY_Y, KEY_Z, KEY_SPACE, KEY_BACKSPACE, KEY_1, KEY_2, KEY_3, KEY_ESC,
};

namespace {

int bitOf(int keyCode)
{
    for (int i = 0; i < TickInput::KEY_COUNT; i++) {
        if (TickInput::KEY_CODES[i] == keyCode)
            return i;
    }
    return -1;
}

}   // namespace

TickInput::TickInput()
    : mickeysX(0), mickeysY(0), buttons(0), keys(0), focusLost(false), pointerX(0), pointerY(0)
{}

bool TickInput::keyDown(int keyCode) const
{
    const int bit = bitOf(keyCode);
    return bit >= 0 && ((keys >> bit) & 1) != 0;
}

TickInput& TickInput::press(int keyCode)
{
    const int bit = bitOf(keyCode);
    if (bit >= 0)
        keys |= uint32_t{1} << bit;
    return *this;
}

bool TickInput::operator==(const TickInput& other) const
{
    return mickeysX == other.mickeysX && mickeysY == other.mickeysY && buttons == other.buttons &&
           keys == other.keys && focusLost == other.focusLost && pointerX == other.pointerX &&
           pointerY == other.pointerY;
}
