// VirtualPad: a game controller made of nothing but SDL's virtual joystick,
// for tests of the pad code without /dev/input: attached, it is found by the
// Gamepad's next read as a plugged-in pad; its sticks, triggers and buttons
// are set by hand and read back by SDL as a real pad's would be. SDL must
// have been started (Gamepad::open) before one is made.
#pragma once

#include <SDL.h>

namespace headless {

class VirtualPad {
public:
    // A pad SDL maps (all the controller's buttons and axes), or with
    // `mapped` false a two-button stick SDL knows no mapping for.
    explicit VirtualPad(const char* name = "Test Pad", bool mapped = true);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void detach();
    void axis(SDL_GameControllerAxis which, Sint16 value);
    void button(SDL_GameControllerButton which, bool down);
    // Every button up and every axis at rest.
    void release();

    int deviceIndex;
    SDL_Joystick* joystick;
    int rumbles;   // rumble requests the pad received
};

}   // namespace headless
