#include "input/Gamepad.h"

#include <SDL.h>
#include <allegro.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/PlainFile.h"
#include "input/Action.h"
#include "input/Bindings.h"
#include "input/PadView.h"

namespace {

constexpr float AXIS_FULL = 32767.0f;          // SDL's axis value at full deflection
constexpr Sint16 TRIGGER_PRESSED = 16384;      // half of a trigger's travel
constexpr size_t MAPPING_FILE_MAX = 1 << 20;   // bytes; the whole database is a third of it
constexpr Uint16 RUMBLE_STRENGTH = 0xC000;     // of 0xFFFF, both motors
constexpr Uint32 RUMBLE_MS = 150;

float axisOf(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    // -32768 is one step past full: StickCurve clamps it, with the sum of
    // several pads.
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / AXIS_FULL;
}

// The database's lines for other systems name pads this one would see
// otherwise, or not at all; SDL's own file reader passes over them too.
bool forOtherPlatform(const std::string& line)
{
    const size_t at = line.find("platform:");
    if (at == std::string::npos)
        return false;
    const size_t end = line.find(',', at);
    return line.substr(at, end == std::string::npos ? end : end - at) != "platform:Linux";
}

}   // namespace

Gamepad::Gamepad()
    : view(nullptr), curve(), picker(), lastFromPad(false), pulses(0), started(false),
      mappingFile(), pads{}, count(0), lastDefences(-1), lastPrompt(false),
      mouseBefore(0), keysBefore{}, padBefore(0), heldIntoPicker(0), keys{}
{}

Gamepad::~Gamepad()
{
    close();
}

bool Gamepad::open(const std::string& mappingFile)
{
    // The game handles its own signals; the library keeps the screen and the
    // sound. SDL is started for controllers only, and the hints make sure
    // nothing it might start later takes a window or a sound device.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "flakline: game controllers cannot be used: %s\n", SDL_GetError());
        return false;
    }
    // The pads are read as they stand once a tick; only plugging in and
    // pulling out need events, so the rest never fill the queue.
    for (Uint32 type :
         {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN,
          SDL_JOYBUTTONUP, SDL_JOYBATTERYUPDATED, SDL_CONTROLLERAXISMOTION,
          SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLERTOUCHPADDOWN,
          SDL_CONTROLLERTOUCHPADMOTION, SDL_CONTROLLERTOUCHPADUP, SDL_CONTROLLERSENSORUPDATE})
        SDL_EventState(type, SDL_IGNORE);
    started = true;
    this->mappingFile = mappingFile;
    if (mappingFile.empty())
        return true;
    std::string text;
    const PlainFile::Status status = PlainFile::readAll(mappingFile, MAPPING_FILE_MAX, text);
    if (status == PlainFile::Read)
        addMappings(text, mappingFile);
    else if (!(status == PlainFile::CannotOpen && errno == ENOENT))
        std::fprintf(stderr, "flakline: %s: %s; its pad mappings are not used\n",
                     mappingFile.c_str(), PlainFile::describe(status));
    return true;
}

void Gamepad::close()
{
    if (!started)
        return;
    for (int i = 0; i < count; i++)
        SDL_GameControllerClose(pads[i].controller);
    count = 0;
    SDL_Quit();
    started = false;
}

int Gamepad::addMappings(const std::string& text, const std::string& name)
{
    int added = 0;
    size_t start = 0;
    for (int lineNumber = 1; start < text.size(); lineNumber++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#' || forOtherPlatform(line))
            continue;
        // SDL copies what it keeps; a NUL inside the line would cut it short.
        if (line.find('\0') != std::string::npos || SDL_GameControllerAddMapping(line.c_str()) < 0)
            std::fprintf(stderr, "flakline: %s line %d: not a pad mapping (%s), skipped\n",
                         name.c_str(), lineNumber,
                         line.find('\0') != std::string::npos ? "a NUL byte" : SDL_GetError());
        else
            added++;
    }
    return added;
}

void Gamepad::add(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) {
        char guid[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
        const char* name = SDL_JoystickNameForIndex(deviceIndex);
        std::fprintf(stderr,
                     "flakline: the pad \"%s\" has no mapping and is ignored; to use it, add a "
                     "line for its GUID %s to %s (SDL's gamecontrollerdb format) or to "
                     "SDL_GAMECONTROLLERCONFIG\n",
                     name ? name : "?", guid,
                     mappingFile.empty() ? "the settings folder's gamecontrollerdb.txt"
                                         : mappingFile.c_str());
        return;
    }
    const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (int i = 0; i < count; i++)
        if (pads[i].instance == instance)
            return;
    if (count == MAX_PADS)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    pads[count++] = Pad{controller, instance};
}

bool Gamepad::remove(int instance)
{
    for (int i = 0; i < count; i++) {
        if (pads[i].instance != instance)
            continue;
        SDL_GameControllerClose(pads[i].controller);
        pads[i] = pads[--count];
        return true;
    }
    return false;
}

bool Gamepad::takeDeviceEvents()
{
    bool pulledOut = false;
    SDL_Event event;
    // Taken without pumping again: read() pumped once for the whole tick.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (event.type) {
        case SDL_JOYDEVICEADDED:
            // A pad with a mapping also gets a controller event, below.
            if (!SDL_IsGameController(event.jdevice.which))
                add(event.jdevice.which);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            add(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pulledOut = remove(event.cdevice.which) || pulledOut;
            break;
        default:
            break;
        }
    }
    return pulledOut;
}

PadButton::Set Gamepad::sample(float* x, float* y) const
{
    // SDL's buttons A to the d-pad's right are PadButton's in its order.
    static_assert(int{PadButton::A} == int{SDL_CONTROLLER_BUTTON_A} &&
                      int{PadButton::DpRight} == int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                  "the pad's buttons in SDL's order");
    PadButton::Set held = 0;
    *x = 0.0f;
    *y = 0.0f;
    for (int i = 0; i < count; i++) {
        SDL_GameController* c = pads[i].controller;
        *x += axisOf(c, SDL_CONTROLLER_AXIS_LEFTX);
        *y += axisOf(c, SDL_CONTROLLER_AXIS_LEFTY);
        for (int b = PadButton::A; b <= PadButton::DpRight; b++)
            if (SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)))
                held |= PadButton::bit(static_cast<PadButton::Id>(b));
        if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= TRIGGER_PRESSED)
            held |= PadButton::bit(PadButton::LeftTrigger);
        if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= TRIGGER_PRESSED)
            held |= PadButton::bit(PadButton::RightTrigger);
    }
    return held;
}

bool Gamepad::devicesMoved(const Controls::Held& held, const TickInput& input)
{
    bool moved = input.mickeysX != 0 || input.mickeysY != 0 ||
                 (held.mouseButtons & ~mouseBefore & TickInput::BUTTON_MASK) != 0;
    mouseBefore = held.mouseButtons;
    for (int code = 0; code < KEY_MAX; code++) {
        const char down = held.keys[code] ? 1 : 0;
        moved = moved || (down && !keysBefore[code]);
        keysBefore[code] = down;
    }
    return moved;
}

bool Gamepad::read(const Bindings& bindings, Controls::Held& held, TickInput& input)
{
    if (!started)
        return false;
    const bool devicesNews = devicesMoved(held, input);
    // Pumping updates every pad's state and finds the ones plugged in or
    // pulled out since.
    SDL_PumpEvents();
    const bool pulledOut = takeDeviceEvents();
    float x = 0.0f;
    float y = 0.0f;
    const PadButton::Set pad = sample(&x, &y);
    const PadButton::Set before = padBefore;
    const bool padNews =
        (pad & ~before) != 0 || StickCurve::speedAt(std::sqrt(x * x + y * y)) > 0.0f;
    padBefore = pad;
    if (devicesNews)
        lastFromPad = false;
    if (padNews)
        lastFromPad = true;

    const bool prompt = view && view->namePrompt();
    if (prompt && !lastPrompt)
        picker.choice = 0;
    lastPrompt = prompt;
    const bool pickerWasShown = picker.shown;
    picker.shown = prompt && lastFromPad;
    if (picker.shown && !pickerWasShown)
        heldIntoPicker = pad & before;
    heldIntoPicker &= pad;

    int mickeysX = 0;
    int mickeysY = 0;
    curve.step(x, y, &mickeysX, &mickeysY);
    input.mickeysX += mickeysX;
    input.mickeysY += mickeysY;

    if (!picker.shown) {
        held.pad = pad;
    } else {
        const PadButton::Set fresh = pad & ~heldIntoPicker;
        picker.tick((pad & PadButton::bit(PadButton::DpUp)) != 0,
                    (pad & PadButton::bit(PadButton::DpDown)) != 0);
        // The letter and the delete reach the page as the keys that type
        // them; the pause button, whichever it is, is the page's Continue.
        for (int code = 0; code < KEY_MAX; code++)
            keys[code] = held.keys[code];
        if (fresh & PadButton::bit(PadButton::A))
            keys[picker.keyCode()] = 1;
        if (fresh & PadButton::bit(PadButton::B))
            keys[KEY_BACKSPACE] = 1;
        held.keys = keys;
        PadButton::Set pause = 0;
        for (int b = 0; b < PadButton::COUNT; b++)
            if (bindings.actionOfPad(static_cast<PadButton::Id>(b)) == Action::Pause)
                pause |= PadButton::bit(static_cast<PadButton::Id>(b));
        held.pad = fresh & pause;
    }

    const int defences = view ? view->defencesStanding() : -1;
    // Off the battlefield the count is -1, so a new battle is never a loss.
    if (defences >= 0 && defences < lastDefences && view->rumbleWanted())
        pulse();
    lastDefences = defences;
    return pulledOut;
}

void Gamepad::pulse()
{
    pulses++;
    for (int i = 0; i < count; i++)
        SDL_GameControllerRumble(pads[i].controller, RUMBLE_STRENGTH, RUMBLE_STRENGTH, RUMBLE_MS);
}
