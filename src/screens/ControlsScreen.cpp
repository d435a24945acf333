#include "app/Menu.h"

#include <cstdio>
#include <string>

#include "input/KeyName.h"
#include "screens/OptionControls.h"
#include "screens/PageLayout.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// Hit rows (OptionControls::Band), as on the other options pages.
using Band = OptionControls::Band;
constexpr int ACTION_FIRST = 158;   // pixels, the first action's text line
constexpr int ACTION_STEP = 22;     // pixels from one action's line to the next
constexpr int ACTION_ABOVE = 7;     // pixels of its hit row above the line
constexpr Band BUTTONS_ROW = {410, 430};
constexpr Band NESTS_ROW = {455, 475};
constexpr Band RESET_ROW = {492, 517};
constexpr int RESET_HALF_W = 60;   // pixels either side of the centre line

// Drawn lines, pixels below y0 = 3 a / 2 (163 at a height of 768).
constexpr int HEADS_LINE = -25;
constexpr int ACTIONS_LINE = ACTION_FIRST - 163;
constexpr int BUTTONS_TITLE = 237;
constexpr int BUTTONS_LINE = 257;
constexpr int NESTS_TITLE = 282;
constexpr int NESTS_LINE = 302;
constexpr int RESET_TEXT = 337;
constexpr int RESET_BOX_TOP = 329;
constexpr int RESET_BOX_BOTTOM = 354;
constexpr int SAID_LINE = 372;

// Columns, pixels right of the title art: the action's name from its left
// edge, its key centred, its pad buttons from their left edge.
constexpr int LABEL_LEFT = 16;
constexpr int KEY_CENTRE = 188;
constexpr int PAD_LEFT = 248;

int actionAt(float y)
{
    for (int a = 0; a < Action::COUNT; ++a) {
        const int line = ACTION_FIRST + a * ACTION_STEP;
        if (Band{line - ACTION_ABOVE, line + ACTION_STEP - ACTION_ABOVE}.holds(y))
            return a;
    }
    return -1;
}

std::string padText(const Bindings& bindings, int action)
{
    if (action >= Action::PAD_COUNT)
        return "stick, d-pad";
    const PadButton::Id* slots = bindings.pads[action];
    std::string text = PadButton::name(slots[0]);
    if (slots[1] != PadButton::NoButton)
        text += std::string(", ") + PadButton::name(slots[1]);
    return text;
}

const char* label(int action)
{
    return Action::label(static_cast<Action::Id>(action));
}

}   // namespace

void Menu::sayOnControls(const std::string& line)
{
    std::snprintf(controlsLine, sizeof controlsLine, "%s", line.c_str());
}

void Menu::bindKey(int action, int code)
{
    const int other = bindings.actionOfKey(code);
    const std::string name = KeyName::name(code);
    if (other >= 0 && other != action) {
        sayOnControls(name + " is " + label(other) + "'s: press another");
        return;
    }
    bindings.keys[action] = code;
    controlsWaiting = -1;
    sayOnControls(std::string(label(action)) + ": key " + name);
}

void Menu::bindPad(int action, int button)
{
    const PadButton::Id id = static_cast<PadButton::Id>(button);
    if (action >= Action::PAD_COUNT) {
        sayOnControls("The pad aims with its stick and d-pad");
        return;
    }
    const int other = bindings.actionOfPad(id);
    if (other >= 0 && other != action) {
        sayOnControls(std::string(PadButton::name(id)) + " is " + label(other) +
                      "'s: press another");
        return;
    }
    bindings.pads[action][0] = id;
    bindings.pads[action][1] = PadButton::NoButton;
    controlsWaiting = -1;
    sayOnControls(std::string(label(action)) + ": pad " + PadButton::name(id));
}

// A tick binds with the presses the devices hand it (TickInput::pressedKey,
// ::pressedPad), which a replay does not keep; so nothing here that a
// replay checks may depend on them: they change only the bindings, the row
// waited on and the line said, and every click acts as it would without
// them, but for a row's click that comes from the very press that bound.
void Menu::tickControls(const TickInput& input)
{
    if (!input.leftDown() && !leftButtonWasDown)
        controlsPressBound = false;
    const int waited = controlsWaiting;
    const bool pressed = input.pressedKey != 0 || input.pressedPad >= 0;
    if (waited >= 0 && pressed) {
        if (input.pressedKey != 0)
            bindKey(waited, input.pressedKey);
        else
            bindPad(waited, input.pressedPad);
        // A key or button of the cannon's fire clicks, at once (the pad's A
        // refused for a row) or from the next tick on for one just bound to
        // the fire: its release should not start the row's wait over, nor
        // wipe what the page said of it.
        if (input.leftDown() || (controlsWaiting < 0 && waited == Action::Fire))
            controlsPressBound = true;
    }
    if (!clickReleased(input))
        return;
    const bool fromBinding = controlsPressBound;
    controlsPressBound = false;
    const PageLayout page(titleBitmap);
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;
    const int arrow = OptionControls::arrowAt(x, page.centreX);

    const int action = x > page.titleWidth ? actionAt(y) : -1;
    if (action >= 0 && !fromBinding) {
        controlsWaiting = action;
        sayOnControls(std::string("Press a key or pad button for ") + label(action));
    } else if (action < 0) {
        controlsWaiting = -1;
        controlsLine[0] = '\0';
    }
    if (BUTTONS_ROW.holds(y) && arrow != 0)
        bindings.leftHanded = !bindings.leftHanded;
    if (NESTS_ROW.holds(y) && arrow != 0)
        bindings.nestsToggle = !bindings.nestsToggle;
    if (RESET_ROW.holds(x, y, page.centreX, RESET_HALF_W)) {
        bindings = Bindings();
        sayOnControls("Every control is back as the game started");
    }
    // Back to the second options page; what was bound is kept as leaving
    // the Options page keeps its choices.
    if (page.overButton(x, y, page.backTop)) {
        screenState = MoreOptions;
        optionsToKeep = true;
    }
}

void Menu::drawControls()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page = drawBackPage(optionsOff);
    const int cx = page.centreX;
    const int y0 = (3 * page.rowHeight) / 2;
    const int tw = page.titleWidth;
    const int green = makecol(55, 255, 55);
    const int teal = makecol(0, 155, 155);
    const int yellow = makecol(255, 255, 0);

    textout_ex(target, font, "Action", tw + LABEL_LEFT, y0 + HEADS_LINE, green, 0);
    textout_centre_ex(target, font, "Key", tw + KEY_CENTRE, y0 + HEADS_LINE, green, 0);
    textout_ex(target, font, "Pad", tw + PAD_LEFT, y0 + HEADS_LINE, green, 0);
    for (int a = 0; a < Action::COUNT; ++a) {
        const int y = y0 + ACTIONS_LINE + a * ACTION_STEP;
        const bool waiting = a == controlsWaiting;
        textout_ex(target, font, label(a), tw + LABEL_LEFT, y, waiting ? yellow : green, 0);
        const std::string key = waiting ? "..." : KeyName::name(bindings.keys[a]);
        textout_centre_ex(target, font, key.c_str(), tw + KEY_CENTRE, y, waiting ? yellow : teal,
                          0);
        const std::string pad = waiting && a < Action::PAD_COUNT ? "..." : padText(bindings, a);
        textout_ex(target, font, pad.c_str(), tw + PAD_LEFT, y, waiting ? yellow : teal, 0);
    }

    textout_centre_ex(target, font, "Mouse buttons", cx, y0 + BUTTONS_TITLE, green, 0);
    OptionControls::drawArrows(target, cx, y0 + BUTTONS_LINE);
    textout_centre_ex(target, font, bindings.leftHanded ? "left-handed" : "right-handed", cx,
                      y0 + BUTTONS_LINE, teal, 0);
    textout_centre_ex(target, font, "Machine gun fire", cx, y0 + NESTS_TITLE, green, 0);
    OptionControls::drawArrows(target, cx, y0 + NESTS_LINE);
    textout_centre_ex(target, font, bindings.nestsToggle ? "toggle" : "hold", cx, y0 + NESTS_LINE,
                      teal, 0);
    textout_centre_ex(target, font, "Reset", cx, y0 + RESET_TEXT, green, 0);
    rect(target, cx - RESET_HALF_W, y0 + RESET_BOX_TOP, cx + RESET_HALF_W, y0 + RESET_BOX_BOTTOM,
         makecol(0, 125, 125));
    textout_centre_ex(target, font, controlsLine, cx, y0 + SAID_LINE, yellow, 0);
}
