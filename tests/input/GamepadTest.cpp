// The pads through SDL's virtual joystick, headless: what each control gives
// the tick, plugging in and pulling out while the game runs (out during a
// battle pauses it), the player's mapping file and a pad without a mapping,
// rumble when a defence falls between two ticks, the letter picker's hold on
// the buttons, and SDL started for controllers alone.
#include <gtest/gtest.h>

#include <allegro.h>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "input/Bindings.h"
#include "input/DeviceInput.h"
#include "input/Gamepad.h"
#include "input/PadView.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScratchFolder.h"
#include "support/VirtualPad.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

using headless::VirtualPad;

constexpr Sint16 FULL = 32767;

// A game seen from the pad, set by hand.
struct FakePadView : PadView {
    bool prompt = false;
    int defences = -1;
    bool rumble = true;
    bool namePrompt() const override { return prompt; }
    int defencesStanding() const override { return defences; }
    bool rumbleWanted() const override { return rumble; }
};

// What a tick reads of an input, without the Controls page's presses.
TickInput playedPart(const TickInput& input)
{
    TickInput played;
    played.mickeysX = input.mickeysX;
    played.mickeysY = input.mickeysY;
    played.buttons = input.buttons;
    played.keys = input.keys;
    played.focusLost = input.focusLost;
    return played;
}

// The pads read as the game reads its devices, with the start bindings.
class GamepadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pad.open("")); }

    void TearDown() override
    {
        key[KEY_A] = 0;
        key[KEY_Q] = 0;
        mouse_b = 0;
    }

    TickInput read()
    {
        TickInput input;
        devices.next(input);
        return playedPart(input);
    }

    Gamepad pad;
    DeviceInput devices{nullptr, nullptr, &pad};
};

struct PadControlCase {
    const char* what;
    SDL_GameControllerButton button;   // SDL_CONTROLLER_BUTTON_INVALID: none
    SDL_GameControllerAxis axis;       // SDL_CONTROLLER_AXIS_INVALID: none
    Sint16 value;
    int buttons;
    int keyCode;   // 0: no key
    int mickeysX;
    int mickeysY;
};

TEST_F(GamepadTest, EachControlReachesTheTickAsTheMouseOrKeyItStandsFor)
{
    constexpr auto NO_BUTTON = SDL_CONTROLLER_BUTTON_INVALID;
    constexpr auto NO_AXIS = SDL_CONTROLLER_AXIS_INVALID;
    // The d-pad aims as the arrow keys do.
    constexpr int SLOW = Bindings::SLOW_AIM_MICKEYS;
    const PadControlCase cases[] = {
        {"A fires", SDL_CONTROLLER_BUTTON_A, NO_AXIS, 0, TickInput::LEFT_BUTTON, 0, 0, 0},
        {"right trigger fires", NO_BUTTON, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, FULL,
         TickInput::LEFT_BUTTON, 0, 0, 0},
        {"right shoulder: nests", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, NO_AXIS, 0,
         TickInput::RIGHT_BUTTON, 0, 0, 0},
        {"left trigger: nests", NO_BUTTON, SDL_CONTROLLER_AXIS_TRIGGERLEFT, FULL,
         TickInput::RIGHT_BUTTON, 0, 0, 0},
        {"X: mine field", SDL_CONTROLLER_BUTTON_X, NO_AXIS, 0, 0, KEY_1, 0, 0},
        {"Y: nest", SDL_CONTROLLER_BUTTON_Y, NO_AXIS, 0, 0, KEY_2, 0, 0},
        {"B: cannon", SDL_CONTROLLER_BUTTON_B, NO_AXIS, 0, 0, KEY_3, 0, 0},
        {"left shoulder: sabot", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, NO_AXIS, 0, 0, KEY_SPACE, 0,
         0},
        {"Start pauses", SDL_CONTROLLER_BUTTON_START, NO_AXIS, 0, 0, KEY_ESC, 0, 0},
        {"Back: nothing", SDL_CONTROLLER_BUTTON_BACK, NO_AXIS, 0, 0, 0, 0, 0},
        {"stick full right", NO_BUTTON, SDL_CONTROLLER_AXIS_LEFTX, FULL, 0, 0, 120, 0},
        // One step past +32767: clamped, as fast as full right.
        {"stick full left", NO_BUTTON, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, 0, -120, 0},
        // 16712 / 32767 = 0.51003: a quarter of the top speed.
        {"stick half down", NO_BUTTON, SDL_CONTROLLER_AXIS_LEFTY, 16712, 0, 0, 0, 30},
        {"stick in the dead zone", NO_BUTTON, SDL_CONTROLLER_AXIS_LEFTY, 3900, 0, 0, 0, 0},
        {"right stick: nothing", NO_BUTTON, SDL_CONTROLLER_AXIS_RIGHTX, FULL, 0, 0, 0, 0},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, NO_AXIS, 0, 0, 0, 0, -SLOW},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, NO_AXIS, 0, 0, 0, -SLOW, 0},
    };
    VirtualPad virtualPad;
    ASSERT_TRUE(virtualPad.joystick) << SDL_GetError();
    virtualPad.release();
    EXPECT_EQ(read(), TickInput());
    EXPECT_EQ(pad.padCount(), 1);
    for (const PadControlCase& c : cases) {
        virtualPad.release();
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID)
            virtualPad.button(c.button, true);
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID)
            virtualPad.axis(c.axis, c.value);
        TickInput want;
        want.buttons = c.buttons;
        if (c.keyCode)
            want.press(c.keyCode);
        want.mickeysX = c.mickeysX;
        want.mickeysY = c.mickeysY;
        EXPECT_EQ(read(), want) << c.what;
        pad.curve = StickCurve();
    }
    // The mouse's and keyboard's own input stays, and the pad's adds to it.
    virtualPad.release();
    virtualPad.axis(SDL_CONTROLLER_AXIS_LEFTX, FULL);
    virtualPad.button(SDL_CONTROLLER_BUTTON_X, true);
    mouse_b = TickInput::RIGHT_BUTTON;
    key[KEY_A] = 1;
    const TickInput both = read();
    EXPECT_EQ(both.mickeysX, 120);
    EXPECT_EQ(both.buttons, TickInput::RIGHT_BUTTON);
    EXPECT_TRUE(both.keyDown(KEY_A));
    EXPECT_TRUE(both.keyDown(KEY_1));
}

TEST_F(GamepadTest, APadPluggedInWhileTheGameRunsWorksAtOnceAndTwoAddUp)
{
    EXPECT_EQ(read(), TickInput());
    EXPECT_EQ(pad.padCount(), 0);

    VirtualPad first("First Pad");
    first.release();
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read().buttons, TickInput::LEFT_BUTTON);
    EXPECT_EQ(pad.padCount(), 1);

    VirtualPad second("Second Pad");
    second.release();
    second.button(SDL_CONTROLLER_BUTTON_Y, true);
    const TickInput input = read();
    EXPECT_EQ(pad.padCount(), 2);
    EXPECT_EQ(input.buttons, TickInput::LEFT_BUTTON);
    EXPECT_TRUE(input.keyDown(KEY_2));

    // Out: the other goes on alone, and the loss is told as a lost focus.
    first.detach();
    const TickInput after = read();
    EXPECT_EQ(pad.padCount(), 1);
    EXPECT_TRUE(after.focusLost);
    EXPECT_EQ(after.buttons, 0);
    EXPECT_TRUE(after.keyDown(KEY_2));
    EXPECT_FALSE(read().focusLost);
}

TEST_F(GamepadTest, APadPulledOutDuringABattlePausesItAndElsewhereDoesNothing)
{
    std::srand(1);
    Menu& menu = headless::newMenu();
    menu.writesFiles = false;
    DeviceInput devices(nullptr, &menu, &pad);
    FrameLoop loop(menu, devices, nullptr);

    VirtualPad onMenu;
    onMenu.release();
    loop.runTick();
    onMenu.detach();
    loop.runTick();
    EXPECT_EQ(menu.screenState, Menu::MainMenu);

    VirtualPad inBattle;
    inBattle.release();
    menu.world->reset();
    menu.screenState = Menu::Playing;
    loop.runTick();
    loop.runTick();
    EXPECT_EQ(menu.screenState, Menu::Playing);
    const int ticks = menu.world->console->ticks;
    inBattle.detach();
    loop.runTick();
    EXPECT_EQ(menu.screenState, Menu::Paused);
    loop.runTick();
    EXPECT_EQ(menu.world->console->ticks, ticks + 1);
}

TEST_F(GamepadTest, APadWithoutAMappingIsIgnoredUntilThePlayersFileMapsIt)
{
    char guid[33];
    {
        VirtualPad odd("Odd Stick", false);
        ASSERT_TRUE(odd.joystick) << SDL_GetError();
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(odd.joystick), guid, sizeof guid);
        odd.button(SDL_CONTROLLER_BUTTON_A, true);
        testing::internal::CaptureStderr();
        const TickInput input = read();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(input, TickInput());
        EXPECT_EQ(pad.padCount(), 0);
        EXPECT_NE(said.find("\"Odd Stick\" has no mapping"), std::string::npos) << said;
        EXPECT_NE(said.find(guid), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
    pad.close();

    ScratchFolder scratch("padmap");
    const std::string file = scratch.file("gamecontrollerdb.txt");
    std::ofstream(file) << "# the player's own\n"
                        << "\n"
                        << "not a mapping at all\r\n"
                        << "0300000000000000000000000000000,Other,a:b0,platform:Windows,\n"
                        << guid << ",Odd Stick,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(pad.open(file));
    VirtualPad odd("Odd Stick", false);
    odd.button(SDL_CONTROLLER_BUTTON_A, true);
    odd.axis(SDL_CONTROLLER_AXIS_LEFTX, FULL);
    const TickInput input = read();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pad.padCount(), 1);
    EXPECT_EQ(input.buttons, TickInput::LEFT_BUTTON);
    EXPECT_EQ(input.mickeysX, 120);
    // The bad line alone is told, by the file's name and its line; the
    // Windows line is another system's.
    EXPECT_NE(said.find(file + " line 3: not a pad mapping"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST_F(GamepadTest, ADefenceLostBetweenTwoTicksRumblesUnlessTheSettingSaysOff)
{
    FakePadView view;
    pad.view = &view;
    VirtualPad virtualPad;
    virtualPad.release();
    struct Step {
        int defences;
        bool rumble;
        int pulses;   // after the step
    };
    const Step steps[] = {
        {-1, true, 0},                               // the main menu
        {3, true, 0},                                // a battle begins: nothing was lost
        {3, true, 0},  {2, true, 1}, {4, true, 1},   // one falls; two placed
        {3, false, 1},                               // off
        {-1, true, 1},                               // to the scores page
        {2, true, 1},   // a new battle with fewer than the last: not a loss
    };
    for (const Step& step : steps) {
        view.defences = step.defences;
        view.rumble = step.rumble;
        read();
        EXPECT_EQ(pad.pulses, step.pulses) << step.defences;
    }
    EXPECT_EQ(virtualPad.rumbles, 1);
}

TEST_F(GamepadTest, ThePickerTakesTheButtonsOnTheNamePromptAfterInputFromAPad)
{
    FakePadView view;
    pad.view = &view;
    VirtualPad virtualPad;
    virtualPad.release();
    // A held from the battle into the page types nothing until let go.
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read().buttons, TickInput::LEFT_BUTTON);
    view.prompt = true;
    TickInput input = read();
    EXPECT_TRUE(pad.picker.shown);
    EXPECT_EQ(input, TickInput());
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, false);
    read();
    virtualPad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    input = read();
    EXPECT_EQ(input.mickeysY, 0);   // up chooses the letter, not the aim
    EXPECT_EQ(pad.picker.letter(), 'B');
    virtualPad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read(), TickInput().press(KEY_B));
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, false);
    virtualPad.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(read(), TickInput().press(KEY_BACKSPACE));
    virtualPad.button(SDL_CONTROLLER_BUTTON_B, false);
    // Start is bound to pausing: the page's Continue, as Esc.
    virtualPad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(read(), TickInput().press(KEY_ESC));
    virtualPad.button(SDL_CONTROLLER_BUTTON_START, false);
    // The other buttons do nothing here: X would place a mine field.
    virtualPad.button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(read(), TickInput());
    virtualPad.button(SDL_CONTROLLER_BUTTON_X, false);

    // A key typed: the picker goes, and A clicks again.
    key[KEY_Q] = 1;
    read();
    key[KEY_Q] = 0;
    EXPECT_FALSE(pad.picker.shown);
    virtualPad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, true);
    // A new press on the pad brings it back, and that press counts.
    input = read();
    EXPECT_TRUE(pad.picker.shown);
    EXPECT_EQ(input, TickInput().press(KEY_B));

    view.prompt = false;
    virtualPad.release();
    read();
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_FALSE(pad.picker.shown || read().keys != 0);
    EXPECT_EQ(read().buttons, TickInput::LEFT_BUTTON);
    // The next name starts from A again.
    EXPECT_EQ(pad.picker.letter(), 'B');
    view.prompt = true;
    read();
    EXPECT_EQ(pad.picker.letter(), 'A');
}

TEST_F(GamepadTest, SdlRunsForControllersAloneAndLeavesTheSignalsAlone)
{
    pad.close();
    struct sigaction before[2];
    sigaction(SIGINT, nullptr, &before[0]);
    sigaction(SIGTERM, nullptr, &before[1]);
    ASSERT_TRUE(pad.open(""));
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_HAPTIC), 0u);
    struct sigaction after[2];
    sigaction(SIGINT, nullptr, &after[0]);
    sigaction(SIGTERM, nullptr, &after[1]);
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << i;
}

TEST(GamepadCrossing, AFullPushCrossesTheBattlefieldInSixHundredMilliseconds)
{
    // 120 mickeys a tick at the start mouse speed, half a pixel each: 60
    // pixels a tick, 15 ticks of 40 ms for the 894 pixels left of the panel.
    Menu& menu = headless::newMenu();
    menu.world->crosshair->x = 0;
    int ticks = 0;
    StickCurve curve;
    const float battlefield = static_cast<float>(SCREEN_W - Console::PANEL_WIDTH);
    while (menu.world->crosshair->x < battlefield && ticks < 100) {
        int x = 0;
        int y = 0;
        curve.step(1.0f, 0.0f, &x, &y);
        menu.moveCrosshair(x, y);
        ticks++;
    }
    EXPECT_EQ(ticks, 15);
}

}   // namespace
