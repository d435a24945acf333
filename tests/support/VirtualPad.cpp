#include "support/VirtualPad.h"

namespace headless {

namespace {

int countRumble(void* userdata, Uint16, Uint16)
{
    static_cast<VirtualPad*>(userdata)->rumbles++;
    return 0;
}

}   // namespace

VirtualPad::VirtualPad(const char* name, bool mapped)
    : deviceIndex(-1), joystick(nullptr), rumbles(0)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = mapped ? SDL_CONTROLLER_AXIS_MAX : 2;
    desc.nbuttons = mapped ? SDL_CONTROLLER_BUTTON_MAX : 2;
    desc.name = name;
    // A pad SDL has no mapping for, with ids as a real one has: SDL takes
    // the player's mappings by the ids only (a GUID made of the name alone
    // matches none).
    if (!mapped) {
        desc.vendor_id = 0x1234;
        desc.product_id = 0x5678;
    }
    desc.userdata = this;
    desc.Rumble = countRumble;
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    // Opened here so its values can be set; the Gamepad opens it again as a
    // controller, which SDL counts.
    joystick = SDL_JoystickOpen(deviceIndex);
}

VirtualPad::~VirtualPad()
{
    detach();
}

void VirtualPad::detach()
{
    if (!joystick)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

void VirtualPad::axis(SDL_GameControllerAxis which, Sint16 value)
{
    SDL_JoystickSetVirtualAxis(joystick, which, value);
}

void VirtualPad::button(SDL_GameControllerButton which, bool down)
{
    SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
}

void VirtualPad::release()
{
    // A trigger's whole travel is the axis's whole range: at rest it reads
    // the lowest value, as SDL starts a virtual pad's triggers.
    for (int a = 0; a < SDL_JoystickNumAxes(joystick); a++) {
        const bool trigger =
            a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        SDL_JoystickSetVirtualAxis(joystick, a, trigger ? SDL_JOYSTICK_AXIS_MIN : 0);
    }
    for (int b = 0; b < SDL_JoystickNumButtons(joystick); b++)
        SDL_JoystickSetVirtualButton(joystick, b, 0);
}

}   // namespace headless
