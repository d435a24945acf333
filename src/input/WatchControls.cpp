/*
 * Turns keys and pad buttons into one word of control bits for watching a game. Three independent
 * sources feed it: the live keyboard, the pads' held buttons and a tick's own input. Each starts
 * from zero and ORs its bits in, so controls held together combine, and whatever has no control of
 * its own becomes OtherKey.
 */
#include "input/WatchControls.h"

#include <allegro.h>

#include "input/PadButton.h"

namespace {

const struct {
    int key;
    unsigned bit;
} KEYS[] = {
    {KEY_SPACE, WatchControls::Pause},      {KEY_PLUS_PAD, WatchControls::Faster},
    {KEY_EQUALS, WatchControls::Faster},    {KEY_MINUS, WatchControls::Slower},
    {KEY_MINUS_PAD, WatchControls::Slower}, {KEY_RIGHT, WatchControls::Ahead},
    {KEY_LEFT, WatchControls::Back},        {KEY_LSHIFT, WatchControls::Longer},
    {KEY_RSHIFT, WatchControls::Longer},    {KEY_HOME, WatchControls::Home},
    {KEY_ESC, WatchControls::Leave},
};

// The display's own keys act between frames on whatever is shown: a
// screenshot or a switch to fullscreen does not end a demo.
bool forTheDisplay(int code)
{
    // Alt or Enter held alone still counts as OtherKey; only together are they left out.
    const bool altEnter = (key[KEY_ALT] || key[KEY_ALTGR]) && key[KEY_ENTER];
    return code == KEY_F11 || code == KEY_F12 ||
           (altEnter && (code == KEY_ALT || code == KEY_ALTGR || code == KEY_ENTER));
}

}   // namespace

unsigned WatchControls::read()
{
    unsigned held = 0;
    for (int code = 1; code < KEY_MAX; code++) {
        if (!key[code] || forTheDisplay(code))
            continue;
        // A key missing from KEYS keeps this default; a listed key replaces it and never raises
        // OtherKey.
        unsigned bit = OtherKey;
        for (const auto& k : KEYS)
            if (k.key == code)
                bit = k.bit;
        held |= bit;
    }
    return held;
}

unsigned WatchControls::ofPad(uint32_t held)
{
    const uint32_t slower = PadButton::bit(PadButton::LeftShoulder);
    const uint32_t faster = PadButton::bit(PadButton::RightShoulder);
    unsigned controls = 0;
    if (held & slower)
        controls |= Slower;
    if (held & faster)
        controls |= Faster;
    if (held & ~(slower | faster))
        controls |= OtherKey;
    return controls;
}

unsigned WatchControls::of(const TickInput& input)
{
    unsigned held = 0;
    if (input.keyDown(KEY_SPACE))
        held |= Pause;
    if (input.keyDown(KEY_ESC))
        held |= Leave;
    // Pressing both keys on an empty TickInput yields their mask; bits outside it are other keys.
    if ((input.keys & ~TickInput().press(KEY_SPACE).press(KEY_ESC).keys) != 0)
        held |= OtherKey;
    return held;
}
