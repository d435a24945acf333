// The bindings between the devices and the tick, worked out by hand: a
// rebound key or a pad button reaches the tick as the key or button its
// action stands for, and nothing else; typing a name keeps the letters;
// the mouse's buttons swap for a left hand; the nests' toggle over a row of
// ticks; the aiming keys and the d-pad push the crosshair; and every value
// a settings row can hold reads back as itself.
#include <gtest/gtest.h>

#include <allegro.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include "files/SettingsFile.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "input/KeyName.h"
#include "input/PadButton.h"
#include "input/TickInput.h"

namespace {

// Short names for the tables below. The tests compare the whole button word with these, so an
// extra button bit fails a case just as a missing one does.
constexpr int BIND_LEFT = TickInput::LEFT_BUTTON;
constexpr int BIND_RIGHT = TickInput::RIGHT_BUTTON;

// Builds the expected mask by pressing the key on a fresh TickInput, so the tables need not repeat
// which bit belongs to which key. Masks of several keys are or-ed together.
uint32_t bitOfKey(int code)
{
    return TickInput().press(code).keys;
}

// A key array as Controls::apply wants it, with just the listed codes down. Codes index the array
// unchecked, so they must lie below KEY_MAX, and the object must live as long as the pointer to
// `down` is in use.
struct HeldKeys {
    char down[KEY_MAX] = {};
    HeldKeys(std::initializer_list<int> codes)
    {
        for (int code : codes)
            down[code] = 1;
    }
};

// One row of the key table: at most one rebinding, the keys held, and the two words that must come
// out.
struct KeyCase {
    const char* name;
    int action;   // rebound, or -1 for the start bindings
    // Read only when `action` is not -1. A 0 here takes the action's key away and puts none in its
    // place, as in anUnboundActionIsNothing.
    int boundTo;
    std::vector<int> held;
    // Handed on to keyBits. With Mine on M, a held M gives the bit of M when this is true and the
    // bit of 1 when it is false.
    bool typing;
    int buttons;
    uint32_t keys;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeyCase's namespace.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state; it is here to tie the parameter type to TEST_P and to the table that
// instantiates it.
class BindingsKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BindingsKeys, GiveTheBitsOfTheirActions)
{
    const KeyCase& c = GetParam();
    Bindings bindings;
    // Replaces the action's key rather than adding one, so the start key stops working: after Mine
    // moves to M, holding 1 gives 0.
    if (c.action >= 0)
        bindings.keys[c.action] = c.boundTo;
    char held[KEY_MAX] = {};
    for (int code : c.held)
        held[code] = 1;
    // Asks the bindings directly, without Controls, so nothing here depends on an earlier tick, on
    // the nests' toggle or on the mouse.
    const Bindings::Bits bits = bindings.keyBits(held, c.typing);
    EXPECT_EQ(bits.buttons, c.buttons);
    EXPECT_EQ(bits.keys, c.keys);
}

// No name generator is given, so the test names end in the row's index and the row's own name
// shows only through PrintTo. Rows with Alt or typing pin exceptions: Enter alone gives BIND_LEFT,
// but Enter with Alt gives 0, and Fire on F while typing gives the bit of F and no click.
INSTANTIATE_TEST_SUITE_P(
    Table, BindingsKeys,
    testing::Values(
        KeyCase{"startKeysAreTheTicksKeys",
                -1,
                0,
                {KEY_1, KEY_2, KEY_3, KEY_SPACE, KEY_ESC},
                false,
                0,
                bitOfKey(KEY_1) | bitOfKey(KEY_2) | bitOfKey(KEY_3) | bitOfKey(KEY_SPACE) |
                    bitOfKey(KEY_ESC)},
        KeyCase{"enterFiresRightShiftFiresTheNests",
                -1,
                0,
                {KEY_ENTER, KEY_RSHIFT},
                false,
                BIND_LEFT | BIND_RIGHT,
                0},
        KeyCase{"unboundLettersAndBackspaceAreThemselves",
                -1,
                0,
                {KEY_B, KEY_BACKSPACE},
                false,
                0,
                bitOfKey(KEY_B) | bitOfKey(KEY_BACKSPACE)},
        KeyCase{"otherKeysAreNothing", -1, 0, {KEY_F1, KEY_TAB, KEY_4}, false, 0, 0},
        KeyCase{"reboundMineKeyIsKey1", Action::Mine, KEY_M, {KEY_M}, false, 0, bitOfKey(KEY_1)},
        KeyCase{"theOldKeyPlacesNothing", Action::Mine, KEY_M, {KEY_1}, false, 0, 0},
        KeyCase{
            "whileTypingTheLetterTypes", Action::Mine, KEY_M, {KEY_M}, true, 0, bitOfKey(KEY_M)},
        KeyCase{"sabotOnSTypesOnlyS",
                Action::Sabot,
                KEY_S,
                {KEY_S, KEY_SPACE},
                true,
                0,
                bitOfKey(KEY_S) | bitOfKey(KEY_SPACE)},
        KeyCase{"sabotOnSInBattle", Action::Sabot, KEY_S, {KEY_S}, false, 0, bitOfKey(KEY_SPACE)},
        KeyCase{"spaceFreedLoadsNoSabot", Action::Sabot, KEY_S, {KEY_SPACE}, false, 0, 0},
        KeyCase{"fireOnALetterTypesWithoutClicking",
                Action::Fire,
                KEY_F,
                {KEY_F},
                true,
                0,
                bitOfKey(KEY_F)},
        KeyCase{"enterClicksWhileTyping", -1, 0, {KEY_ENTER}, true, BIND_LEFT, 0},
        KeyCase{"altEnterSwitchesTheDisplayOnly", -1, 0, {KEY_ALT, KEY_ENTER}, false, 0, 0},
        KeyCase{"pauseOnP", Action::Pause, KEY_P, {KEY_P, KEY_ESC}, false, 0, bitOfKey(KEY_ESC)},
        KeyCase{"cannonOnAnF10", Action::Cannon, KEY_F10, {KEY_F10}, false, 0, bitOfKey(KEY_3)},
        KeyCase{"nestsOnAKeypadKey",
                Action::Nests,
                KEY_0_PAD,
                {KEY_0_PAD, KEY_RSHIFT},
                false,
                BIND_RIGHT,
                0},
        KeyCase{"anUnboundActionIsNothing", Action::Nest, 0, {KEY_2}, false, 0, 0}));

struct PadCase {
    const char* name;
    // A bit set, so several buttons held at once are their bits or-ed together.
    PadButton::Set held;
    int buttons;
    uint32_t keys;
};

TEST(BindingsPad, StartButtonsGiveTheirActionsBits)
{
    using P = PadButton;
    // Two buttons may serve one action: A and the right trigger both give BIND_LEFT. In the last
    // row A, the left trigger and X are read together, and each adds its own bit.
    const PadCase cases[] = {
        {"a", P::bit(P::A), BIND_LEFT, 0},
        {"rightTrigger", P::bit(P::RightTrigger), BIND_LEFT, 0},
        {"rightShoulder", P::bit(P::RightShoulder), BIND_RIGHT, 0},
        {"leftTrigger", P::bit(P::LeftTrigger), BIND_RIGHT, 0},
        {"x", P::bit(P::X), 0, bitOfKey(KEY_1)},
        {"y", P::bit(P::Y), 0, bitOfKey(KEY_2)},
        {"b", P::bit(P::B), 0, bitOfKey(KEY_3)},
        {"leftShoulder", P::bit(P::LeftShoulder), 0, bitOfKey(KEY_SPACE)},
        {"start", P::bit(P::Start), 0, bitOfKey(KEY_ESC)},
        {"unboundAndDpad", P::bit(P::Back) | P::bit(P::Guide) | P::bit(P::DpUp), 0, 0},
        {"several", P::bit(P::A) | P::bit(P::LeftTrigger) | P::bit(P::X), BIND_LEFT | BIND_RIGHT,
         bitOfKey(KEY_1)},
    };
    const Bindings bindings;
    for (const PadCase& c : cases) {
        const Bindings::Bits bits = bindings.padBits(c.held);
        // The name is streamed because all the cases share one test, and a failure would not
        // otherwise say which one it was.
        EXPECT_EQ(bits.buttons, c.buttons) << c.name;
        EXPECT_EQ(bits.keys, c.keys) << c.name;
    }
    Bindings rebound;
    // Slot 0 of Mine held X, so writing DpDown over it both adds the new button and frees X, which
    // the last line checks.
    rebound.pads[Action::Mine][0] = PadButton::DpDown;
    EXPECT_EQ(rebound.padBits(P::bit(P::DpDown)).keys, bitOfKey(KEY_1));
    EXPECT_EQ(rebound.padBits(P::bit(P::X)).keys, 0u);
}

// One tick of the devices: what they hold, and what the tick gets.
struct ControlsTick {
    Controls::Mode mode;
    // The raw mouse bits before any swap for a left hand.
    int mouse;
    std::vector<int> keys;
    PadButton::Set pad;
    int buttons;   // expected
};

// Plays the ticks in order through one Controls, because the nests' toggle depends on what earlier
// ticks held. Only the buttons are collected; each tick's expected value is ignored here and read
// by expectedButtons.
std::vector<int> runControls(const Bindings& bindings, const std::vector<ControlsTick>& ticks)
{
    Controls controls;
    std::vector<int> got;
    for (const ControlsTick& t : ticks) {
        // Cleared for each tick, so a key missing from a tick's list counts as let go.
        char held[KEY_MAX] = {};
        for (int code : t.keys)
            held[code] = 1;
        // A fresh input per tick: buttons that stay on without being held can then come only from
        // what Controls remembers.
        TickInput input;
        controls.apply(bindings, {held, t.mouse, t.pad}, t.mode, input);
        got.push_back(input.buttons);
    }
    return got;
}

// Gathers the expected column so that a whole run is compared at once, and a failure prints both
// sequences side by side.
std::vector<int> expectedButtons(const std::vector<ControlsTick>& ticks)
{
    std::vector<int> out;
    for (const ControlsTick& t : ticks)
        out.push_back(t.buttons);
    return out;
}

TEST(TickControls, LeftHandedSwapsTheMouseButtonsOnly)
{
    constexpr auto B = Controls::Battle;
    Bindings bindings;
    bindings.leftHanded = true;
    // With both buttons down the swap gives both again, and bit 4, which is neither of them,
    // passes through unchanged. The Pages row shows that the swap is not limited to battle.
    const std::vector<ControlsTick> ticks = {
        {B, BIND_LEFT, {}, 0, BIND_RIGHT},
        {B, BIND_RIGHT, {}, 0, BIND_LEFT},
        {B, BIND_LEFT | BIND_RIGHT | 4, {}, 0, BIND_LEFT | BIND_RIGHT | 4},
        {B, 4, {}, 0, 4},
        // The keys and the pad are not the mouse: they keep their sides.
        {B, 0, {KEY_ENTER}, 0, BIND_LEFT},
        {B, 0, {}, PadButton::bit(PadButton::RightShoulder), BIND_RIGHT},
        {Controls::Pages, BIND_LEFT, {}, 0, BIND_RIGHT},
    };
    EXPECT_EQ(runControls(bindings, ticks), expectedButtons(ticks));
    bindings.leftHanded = false;
    // The tick's own expected field is a filler 0 here, since the result is compared with the list
    // on the right instead.
    EXPECT_EQ(runControls(bindings, {{B, BIND_LEFT, {}, 0, 0}}), std::vector<int>{BIND_LEFT});
}

TEST(TickControls, HoldFiresTheNestsWhileHeld)
{
    constexpr auto B = Controls::Battle;
    const std::vector<ControlsTick> ticks = {
        {B, 0, {}, 0, 0}, {B, BIND_RIGHT, {}, 0, BIND_RIGHT}, {B, BIND_RIGHT, {}, 0, BIND_RIGHT},
        {B, 0, {}, 0, 0}, {B, BIND_RIGHT, {}, 0, BIND_RIGHT},
    };
    // Start bindings: this also pins that the toggle is off unless it is asked for.
    EXPECT_EQ(runControls(Bindings(), ticks), expectedButtons(ticks));
}

// Each row builds on the state the rows above left behind, so adding or moving one can change
// every expectation below it. A toggle happens when the nests go from not held to held, with
// mouse, key and pad counted together.
TEST(TickControls, ToggleStartsAndStopsTheNestsOnEachPress)
{
    constexpr auto B = Controls::Battle;
    constexpr auto P = Controls::Paused;
    constexpr auto G = Controls::Pages;
    const PadButton::Set shoulder = PadButton::bit(PadButton::RightShoulder);
    Bindings bindings;
    bindings.nestsToggle = true;
    // Around the pause the nests are firing: the paused ticks give 0, BIND_RIGHT, 0 as held, and
    // that press does not flip the toggle, so the next battle tick gives BIND_RIGHT with nothing
    // held. One Pages tick then clears it, and the next battle tick gives 0.
    const std::vector<ControlsTick> ticks = {
        {B, 0, {}, 0, 0},
        {B, BIND_RIGHT, {}, 0, BIND_RIGHT},   // a press starts them
        {B, BIND_RIGHT, {}, 0, BIND_RIGHT},   // held on: still firing, no second toggle
        {B, 0, {}, 0, BIND_RIGHT},            // let go: still firing
        {B, 0, {}, 0, BIND_RIGHT},
        {B, BIND_RIGHT, {}, 0, 0},   // the next press stops them
        {B, 0, {}, 0, 0},
        {B, 0, {KEY_RSHIFT}, 0, BIND_RIGHT},   // the nests' key starts them
        {B, 0, {}, 0, BIND_RIGHT},
        {B, 0, {}, shoulder, 0},   // and the pad's shoulder stops them
        {B, 0, {}, 0, 0},
        {B, BIND_RIGHT, {}, shoulder, BIND_RIGHT},   // pressed with the mouse's at once: one press
        {B, 0, {}, 0, BIND_RIGHT},
        // The pause page sees the buttons as they are, and the battle gets
        // its toggle back after it.
        {P, 0, {}, 0, 0},
        {P, BIND_RIGHT, {}, 0, BIND_RIGHT},
        {P, 0, {}, 0, 0},
        {B, 0, {}, 0, BIND_RIGHT},
        // A front-end page forgets it: the next battle starts silent.
        {G, 0, {}, 0, 0},
        {B, 0, {}, 0, 0},
        {B, BIND_RIGHT, {}, 0, BIND_RIGHT},
    };
    EXPECT_EQ(runControls(bindings, ticks), expectedButtons(ticks));
}

TEST(TickControls, ArrowsAndTheDpadPushTheCrosshairSlowlyOverTheMouse)
{
    // Expected pushes are multiples of the constant, so changing the slow aiming speed does not
    // break the table.
    constexpr int S = Bindings::SLOW_AIM_MICKEYS;
    using P = PadButton;
    struct AimCase {
        const char* name;
        Controls::Mode mode;
        std::vector<int> keys;
        PadButton::Set pad;
        // The push expected on top of the mouse's own movement; negative is left, and for y up.
        int x;
        int y;
    };
    const AimCase cases[] = {
        {"none", Controls::Battle, {}, 0, 0, 0},
        {"left", Controls::Battle, {KEY_LEFT}, 0, -S, 0},
        {"downRight", Controls::Pages, {KEY_DOWN, KEY_RIGHT}, 0, S, S},
        {"bothWaysCancel", Controls::Battle, {KEY_LEFT, KEY_RIGHT}, 0, 0, 0},
        {"dpadUp", Controls::Battle, {}, P::bit(P::DpUp), 0, -S},
        {"arrowAndDpadAdd",
         Controls::Battle,
         {KEY_UP},
         P::bit(P::DpUp) | P::bit(P::DpLeft),
         -S,
         -2 * S},
        {"typingArrowsStillAim", Controls::Typing, {KEY_RIGHT}, 0, S, 0},
        {"typingDpadPicksLetters", Controls::Typing, {}, P::bit(P::DpUp), 0, 0},
    };
    const Bindings bindings;
    for (const AimCase& c : cases) {
        char held[KEY_MAX] = {};
        for (int code : c.keys)
            held[code] = 1;
        // New for each case, so nothing held in one case counts in the next.
        Controls controls;
        TickInput input;
        // Values other than zero show that apply adds to the movement and does not overwrite it:
        // for "left" the result must be 100 - S, not -S.
        input.mickeysX = 100;   // the mouse's, read before
        input.mickeysY = -7;
        controls.apply(bindings, {held, 0, c.pad}, c.mode, input);
        EXPECT_EQ(input.mickeysX, 100 + c.x) << c.name;
        EXPECT_EQ(input.mickeysY, -7 + c.y) << c.name;
    }

    // Rebound aiming: WASD for one hand, the freed arrow does nothing, and
    // a d-pad direction given to an action does that instead of aiming.
    Bindings wasd;
    wasd.keys[Action::AimLeft] = KEY_A;
    wasd.keys[Action::AimUp] = KEY_W;
    // Down on the d-pad is held together with W: if it still aimed as well, y would be -S + S = 0
    // instead of -S.
    wasd.pads[Action::Sabot][0] = P::DpDown;
    // The left arrow is held along with A on purpose: if it still aimed, x would be -2 * S.
    const HeldKeys held{KEY_A, KEY_W, KEY_LEFT};
    Controls controls;
    TickInput input;
    controls.apply(wasd, {held.down, 0, P::bit(P::DpDown)}, Controls::Battle, input);
    EXPECT_EQ(input.mickeysX, -S);
    EXPECT_EQ(input.mickeysY, -S);
    // Compares the whole mask, so A and W, being aiming keys here, must not show up as letters
    // too.
    EXPECT_EQ(input.keys, bitOfKey(KEY_SPACE));
}

// What the Controls page binds: a key or button as it goes down, once.
TEST(TickControls, HandsOnEachNewPressOnce)
{
    // Shared by all the calls below, since a press counts as new only against what the call before
    // it held.
    Controls controls;
    // Each call is one tick and lists everything held in it, so a key left out has been let go.
    // The result pairs the new key, 0 for none, with the new pad button, -1 for none.
    const auto press = [&](std::initializer_list<int> keys, PadButton::Set pad) {
        const HeldKeys held(keys);
        TickInput input;
        controls.apply(Bindings(), {held.down, 0, pad}, Controls::Pages, input);
        return std::make_pair(input.pressedKey, input.pressedPad);
    };
    EXPECT_EQ(press({}, 0), std::make_pair(0, -1));
    // The braces turn the key constant into an int, so that the pair has the same type as the one
    // press returns.
    EXPECT_EQ(press({KEY_M}, 0), std::make_pair(int{KEY_M}, -1));
    EXPECT_EQ(press({KEY_M}, 0), std::make_pair(0, -1));
    // M is still held from the calls before, so F1 is the only new key; a key and a pad button can
    // both be reported in one tick.
    EXPECT_EQ(press({KEY_M, KEY_F1}, PadButton::bit(PadButton::Y)),
              std::make_pair(int{KEY_F1}, int{PadButton::Y}));
    EXPECT_EQ(press({}, PadButton::bit(PadButton::Y)), std::make_pair(0, -1));
    // Keys off the list (F12 takes screenshots), and Alt+Enter, bind nothing.
    EXPECT_EQ(press({KEY_F12}, 0), std::make_pair(0, -1));
    // Alt alone can be bound. It stays down into the next call, where Enter is the new key but
    // reports nothing.
    EXPECT_EQ(press({KEY_ALT}, 0), std::make_pair(int{KEY_ALT}, -1));
    EXPECT_EQ(press({KEY_ALT, KEY_ENTER}, 0), std::make_pair(0, -1));
}

// Every value of the settings rows is a binding, spelt so that it reads
// back as itself, and the values stand for the buttons they were made of.
TEST(BindingsRows, EveryValueReadsBackAsItself)
{
    // A row's value is an index into its words, so the highest is one less than the count.
    const SettingsFile::Row keyRow = {"key.x",          0,     KeyName::COUNT - 1,
                                      KeyName::words(), false, nullptr};
    const SettingsFile::Row padRow = {
        "pad.x", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr};
    for (const SettingsFile::Row& row : {keyRow, padRow}) {
        for (int value = row.low; value <= row.high; ++value) {
            // Below every value of either row, so a read that returned true without storing
            // anything would fail the comparison.
            int back = -1;
            ASSERT_TRUE(SettingsFile::read(row, SettingsFile::written(row, value), back))
                << row.key << " " << value;
            EXPECT_EQ(back, value) << row.key;
        }
    }
    for (int code = 1; code < KEY_MAX; ++code) {
        // Index 0 means no key, and codes off the list share it, so only listed codes can come
        // back as themselves.
        if (KeyName::index(code) != 0) {
            EXPECT_EQ(KeyName::code(KeyName::index(code)), code) << code;
        }
    }
    EXPECT_EQ(KeyName::index(KEY_F12), 0);
    EXPECT_EQ(KeyName::name(KEY_RSHIFT), "rshift");
    int seen = 0;
    for (int a = PadButton::NoButton; a < PadButton::COUNT; ++a) {
        for (int b = PadButton::NoButton; b < PadButton::COUNT; ++b) {
            // Skips what is not a pair: a second button without a first, and one button twice. No
            // button at all stays in and counts once. For N buttons that leaves 1 + N + N * (N -
            // 1) pairs, so 3 buttons would give 1 + 3 + 6 = 10.
            if ((a == PadButton::NoButton && b != PadButton::NoButton) ||
                (a == b && a != PadButton::NoButton))
                continue;
            const auto first = static_cast<PadButton::Id>(a);
            const auto second = static_cast<PadButton::Id>(b);
            // Order matters: A then B and B then A are two different values, and each must give
            // its buttons back in the order they went in.
            const int pair = PadButton::pair(first, second);
            EXPECT_EQ(PadButton::first(pair), first);
            EXPECT_EQ(PadButton::second(pair), second);
            ++seen;
        }
    }
    // Together with the round trip above, this shows that PAIR_COUNT counts exactly the allowed
    // pairs, with no value left over.
    EXPECT_EQ(seen, PadButton::PAIR_COUNT);
    int value = -1;
    // A comma, a space or a plus may part the two words, and all four spellings must give the same
    // value.
    for (const char* text :
         {"a, righttrigger", "a,righttrigger", "a righttrigger", "a+righttrigger"}) {
        ASSERT_TRUE(SettingsFile::read(padRow, text, value)) << text;
        EXPECT_EQ(value, PadButton::pair(PadButton::A, PadButton::RightTrigger)) << text;
    }
    // Refused in turn: a button twice, three buttons, a capital letter, an unknown word, an empty
    // text, and a button after none.
    for (const char* text : {"a, a", "a, b, x", "A", "dpad", "", "none, a"})
        EXPECT_FALSE(SettingsFile::read(padRow, text, value)) << text;
}

}   // namespace
