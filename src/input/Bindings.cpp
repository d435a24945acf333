/*
 * Turns held keys and pad buttons into the mouse-button and key bits of a tick, through tables
 * indexed by Action::Id. The constructor fills in the start bindings; setKeyValue() and
 * setPadValue() replace them without looking for clashes, so refuseDoubles() has to follow a round
 * of changes. padBits() and keyBits() find the actions whose controls are held and merge what
 * bitsOf() gives for each. The aiming actions have no bits and come out as crosshair movement from
 * addKeyAim().
 */
#include "input/Bindings.h"

#include <allegro.h>

#include "input/KeyName.h"
#include "input/TickInput.h"

namespace {

// What each action stands for, in Action's order; the aiming ones move the
// crosshair instead.
constexpr int ACTION_BUTTONS[] = {
    TickInput::LEFT_BUTTON, TickInput::RIGHT_BUTTON, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Zero means no key: the first two actions work through ACTION_BUTTONS, the four aiming ones
// through neither table.
constexpr int ACTION_KEYS[] = {0, 0, KEY_1, KEY_2, KEY_3, KEY_SPACE, KEY_ESC, 0, 0, 0, 0};
// What the player presses at first, as opposed to what the tick is given: Enter is bound to Fire,
// which yields LEFT_BUTTON. No key may appear twice here, nor a button twice in START_PADS, or
// refuseDoubles() could go round forever on the start bindings.
constexpr int START_KEYS[] = {KEY_ENTER, KEY_RSHIFT, KEY_1,     KEY_2,  KEY_3,   KEY_SPACE,
                              KEY_ESC,   KEY_LEFT,   KEY_RIGHT, KEY_UP, KEY_DOWN};
constexpr PadButton::Id START_PADS[][Bindings::PAD_SLOTS] = {
    {PadButton::A, PadButton::RightTrigger}, {PadButton::RightShoulder, PadButton::LeftTrigger},
    {PadButton::X, PadButton::NoButton},     {PadButton::Y, PadButton::NoButton},
    {PadButton::B, PadButton::NoButton},     {PadButton::LeftShoulder, PadButton::NoButton},
    {PadButton::Start, PadButton::NoButton},
};
static_assert(sizeof ACTION_BUTTONS / sizeof ACTION_BUTTONS[0] == Action::COUNT, "per action");
static_assert(sizeof ACTION_KEYS / sizeof ACTION_KEYS[0] == Action::COUNT, "per action");
static_assert(sizeof START_KEYS / sizeof START_KEYS[0] == Action::COUNT, "per action");
static_assert(sizeof START_PADS / sizeof START_PADS[0] == Action::PAD_COUNT, "per pad action");

// The keys a name is typed with: TickInput's first 28 (A to Z, space, backspace).
constexpr int TYPING_KEYS = 28;

bool typingKey(int code)
{
    return code == KEY_SPACE || code == KEY_BACKSPACE || (code >= KEY_A && code <= KEY_Z);
}

// Space is the sabot's key in the tick: where another key loads the sabot,
// space must not load it too.
bool actionsKey(int code)
{
    // The zero entries are skipped, or code 0 would count as an action's key.
    for (int key : ACTION_KEYS)
        if (key != 0 && key == code)
            return true;
    return false;
}

// The settings row of an action on a device, as the lines name it.
std::string rowName(const char* device, Action::Id action)
{
    return std::string(device) + "." + Action::name(action);
}

std::string padText(const PadButton::Id (&slots)[Bindings::PAD_SLOTS])
{
    std::string text = PadButton::name(slots[0]);
    if (slots[1] != PadButton::NoButton)
        text += std::string(", ") + PadButton::name(slots[1]);
    return text;
}

bool sharePad(const PadButton::Id (&a)[Bindings::PAD_SLOTS],
              const PadButton::Id (&b)[Bindings::PAD_SLOTS], PadButton::Id& shared)
{
    // Empty slots do not clash: {X, NoButton} and {Y, NoButton} share nothing.
    for (PadButton::Id x : a)
        for (PadButton::Id y : b)
            if (x != PadButton::NoButton && x == y)
                return shared = x, true;
    return false;
}

}   // namespace

Bindings::Bindings() : keys{}, pads{}, leftHanded(false), nestsToggle(false)
{
    for (int a = 0; a < Action::COUNT; ++a)
        keys[a] = START_KEYS[a];
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        for (int s = 0; s < PAD_SLOTS; ++s)
            pads[a][s] = START_PADS[a][s];
}

Bindings::Bits Bindings::bitsOf(Action::Id action)
{
    TickInput input;
    input.press(ACTION_KEYS[action]);
    return {ACTION_BUTTONS[action], input.keys};
}

Bindings::Bits Bindings::padBits(PadButton::Set held) const
{
    Bits out{0, 0};
    for (int a = 0; a < Action::PAD_COUNT; ++a) {
        // Either slot is enough, and holding both adds nothing, since the bits are OR-ed.
        if ((held & (PadButton::bit(pads[a][0]) | PadButton::bit(pads[a][1]))) == 0)
            continue;
        const Bits bits = bitsOf(static_cast<Action::Id>(a));
        out.buttons |= bits.buttons;
        out.keys |= bits.keys;
    }
    return out;
}

Bindings::Bits Bindings::keyBits(const volatile char* held, bool typing) const
{
    Bits out{0, 0};
    for (int i = 0; i < TYPING_KEYS; ++i) {
        const int code = TickInput::KEY_CODES[i];
        // While typing, every held typing key passes as itself. Otherwise a key passes only when
        // it is neither bound nor one that an action stands for. With Sabot moved to G, G is
        // skipped here and gives the space bit in the loop below, while the space bar gives
        // nothing.
        if (held[code] && (typing || (actionOfKey(code) < 0 && !actionsKey(code))))
            out.keys |= uint32_t{1} << i;
    }
    const bool alt = held[KEY_ALT] || held[KEY_ALTGR];
    for (int a = 0; a < Action::COUNT; ++a) {
        const int code = keys[a];
        // While typing, a bound letter, space or backspace is only a character, but other bound
        // keys still act. With Alt down, Enter triggers no action, so Alt+Enter does not fire at
        // the start bindings.
        if (code == 0 || !held[code] || (typing && typingKey(code)) || (alt && code == KEY_ENTER))
            continue;
        const Bits bits = bitsOf(static_cast<Action::Id>(a));
        out.buttons |= bits.buttons;
        out.keys |= bits.keys;
    }
    return out;
}

void Bindings::addKeyAim(const volatile char* held, int32_t& mickeysX, int32_t& mickeysY) const
{
    const auto down = [&](Action::Id action) { return keys[action] != 0 && held[keys[action]]; };
    // Opposite keys held together cancel out (1 - 1 = 0). The result is added, so movement already
    // in the counters is kept.
    mickeysX += (down(Action::AimRight) - down(Action::AimLeft)) * SLOW_AIM_MICKEYS;
    mickeysY += (down(Action::AimDown) - down(Action::AimUp)) * SLOW_AIM_MICKEYS;
}

int Bindings::actionOfKey(int code) const
{
    // Code 0 marks an unbound action, and without this test it would match the first such one.
    if (code == 0)
        return -1;
    for (int a = 0; a < Action::COUNT; ++a)
        if (keys[a] == code)
            return a;
    return -1;
}

int Bindings::actionOfPad(PadButton::Id button) const
{
    // Unused slots hold NoButton, so at the start bindings the search would otherwise answer Mine
    // (2), the first row with an empty slot.
    if (button == PadButton::NoButton)
        return -1;
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        for (PadButton::Id slot : pads[a])
            if (slot == button)
                return a;
    return -1;
}

int Bindings::keyValue(Action::Id action) const
{
    // The value is a position in KeyName's list, not the key code held in `keys`; setKeyValue()
    // turns it back.
    return KeyName::index(keys[action]);
}

int Bindings::padValue(Action::Id action) const
{
    // Both slots travel as one number, which setPadValue() splits again.
    return PadButton::pair(pads[action][0], pads[action][1]);
}

void Bindings::setKeyValue(Action::Id action, int value)
{
    keys[action] = KeyName::code(value);
}

void Bindings::setPadValue(Action::Id action, int value)
{
    pads[action][0] = PadButton::first(value);
    pads[action][1] = PadButton::second(value);
}

// Undoes one clash per round and then searches from the beginning, because a restored binding can
// clash in its turn. Say Nest is set to key 1 and Cannon to key 2. Round one finds Nest against
// Mine and puts Nest back on 2; round two finds Cannon against Nest and puts Cannon back on 3;
// round three finds nothing. Two lines are returned, in that order.
std::vector<std::string> Bindings::refuseDoubles(const Bindings& start)
{
    std::vector<std::string> said;
    // Each refusal puts one action back on its start binding, and the start
    // bindings share nothing, so this ends.
    for (bool again = true; again;) {
        again = false;
        for (int b = 1; b < Action::COUNT && !again; ++b) {
            for (int a = 0; a < b && !again; ++a) {
                if (keys[a] == 0 || keys[a] != keys[b])
                    continue;
                // The later action gives way if it has moved, else the earlier one must have. With
                // Fire set to Esc and Pause untouched, Fire goes back to Enter.
                const int refused = keys[b] != start.keys[b] ? b : a;
                const Action::Id action = static_cast<Action::Id>(refused);
                const Action::Id other = static_cast<Action::Id>(refused == b ? a : b);
                // Built before the reset below, since it quotes the refused key.
                said.push_back(rowName("key", action) + " = " + KeyName::name(keys[refused]) +
                               " refused: the key " + KeyName::name(keys[refused]) +
                               " is bound to " + rowName("key", other) + " too; " +
                               rowName("key", action) + " stays " +
                               KeyName::name(start.keys[refused]));
                keys[refused] = start.keys[refused];
                again = true;
            }
        }
        // Pads get their turn only in a round that found no key clash.
        for (int b = 1; b < Action::PAD_COUNT && !again; ++b) {
            for (int a = 0; a < b && !again; ++a) {
                PadButton::Id shared = PadButton::NoButton;
                if (!sharePad(pads[a], pads[b], shared))
                    continue;
                // Slots are compared in order, so a swapped pair counts as moved.
                const bool bMoved =
                    pads[b][0] != start.pads[b][0] || pads[b][1] != start.pads[b][1];
                const int refused = bMoved ? b : a;
                const Action::Id action = static_cast<Action::Id>(refused);
                const Action::Id other = static_cast<Action::Id>(refused == b ? a : b);
                said.push_back(rowName("pad", action) + " = " + padText(pads[refused]) +
                               " refused: the button " + PadButton::name(shared) + " is bound to " +
                               rowName("pad", other) + " too; " + rowName("pad", action) +
                               " stays " + padText(start.pads[refused]));
                // The whole row goes back, not just the shared button: Mine set to {X, A} clashes
                // with Fire over A and returns to {X, NoButton}. Keeping half of a changed row
                // could leave a clash that no later round resolves.
                for (int s = 0; s < PAD_SLOTS; ++s)
                    pads[refused][s] = start.pads[refused][s];
                again = true;
            }
        }
    }
    return said;
}

// Slot order matters here too: the same two buttons the other way round compare as different,
// though padBits() treats them alike.
bool Bindings::operator==(const Bindings& other) const
{
    for (int a = 0; a < Action::COUNT; ++a)
        if (keys[a] != other.keys[a])
            return false;
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        for (int s = 0; s < PAD_SLOTS; ++s)
            if (pads[a][s] != other.pads[a][s])
                return false;
    return leftHanded == other.leftHanded && nestsToggle == other.nestsToggle;
}
