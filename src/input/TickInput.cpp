#include "input/TickInput.h"

#include <allegro.h>

namespace {

// The letters type the name on the game-over screen; space and backspace
// edit it (space also loads a sabot round); 1, 2 and 3 place defences; Esc
// pauses. The order is fixed by the file format: never reorder, only append.
constexpr int CODES[] = {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E,     KEY_F,         KEY_G, KEY_H, KEY_I, KEY_J,   KEY_K,
    KEY_L, KEY_M, KEY_N, KEY_O, KEY_P,     KEY_Q,         KEY_R, KEY_S, KEY_T, KEY_U,   KEY_V,
    KEY_W, KEY_X, KEY_Y, KEY_Z, KEY_SPACE, KEY_BACKSPACE, KEY_1, KEY_2, KEY_3, KEY_ESC,
};
static_assert(sizeof CODES / sizeof CODES[0] == TickInput::KEY_COUNT, "one bit a key");

// Every tick asks for keys by the library's code, the game-over page for
// every letter, and a search of the list was a quarter of a replay's tick
// time: the bit of each code is found in a table the compiler makes.
struct KeyBits {
    signed char of[KEY_MAX];
};

constexpr KeyBits keyBits()
{
    KeyBits table{};
    for (int code = 0; code < KEY_MAX; code++)
        table.of[code] = -1;
    for (int i = 0; i < TickInput::KEY_COUNT; i++)
        table.of[CODES[i]] = static_cast<signed char>(i);
    return table;
}

constexpr KeyBits KEY_BITS = keyBits();

int bitOf(int keyCode)
{
    return keyCode >= 0 && keyCode < KEY_MAX ? KEY_BITS.of[keyCode] : -1;
}

}   // namespace

const int (&TickInput::KEY_CODES)[TickInput::KEY_COUNT] = CODES;

TickInput::TickInput()
    : mickeysX(0), mickeysY(0), buttons(0), keys(0), focusLost(false), pointerX(0), pointerY(0),
      pressedKey(0), pressedPad(-1)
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
           pointerY == other.pointerY && pressedKey == other.pressedKey &&
           pressedPad == other.pressedPad;
}
