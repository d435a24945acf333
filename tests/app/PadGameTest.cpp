// A whole game played with a virtual pad alone, through the devices' source
// and the game's own tick loop, recorded as any run is: the title's Start,
// aiming and firing, a cannon placed, the nests, a pause and back, the end,
// a name typed with the letter picker, Continue, and the scores page showing
// the name. The recording then verifies on a fresh Menu: the pad reached the
// game only as TickInput.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "app/MenuPadView.h"
#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "input/Bindings.h"
#include "input/DeviceInput.h"
#include "input/Gamepad.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/StateChecksum.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/VirtualPad.h"
#include "support/WorldFixture.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

using headless::VirtualPad;

constexpr Sint16 PAD_FULL = 32767;
// Pixels: a d-pad tick at the start mouse speed, half a pixel a mickey.
constexpr int PAD_CLOSE_ENOUGH = Bindings::SLOW_AIM_MICKEYS / 2;
constexpr int PAD_STEER_TICKS = 200;   // ticks at most to reach a point

class PadGame : public testing::Test {
protected:
    void SetUp() override
    {
        std::srand(1);
        menu = &headless::newMenu();
        menu->writesFiles = false;
        ASSERT_TRUE(gamepad.open(""));
        view = new MenuPadView(*menu);
        gamepad.view = view;
        menu->letterPicker = &gamepad.picker;
        devices = new DeviceInput(nullptr, menu, &gamepad);
        recorder = new Recorder(*menu, "test");
        loop = new FrameLoop(*menu, *devices, recorder);
        pad = new VirtualPad();
        pad->release();
    }

    void TearDown() override
    {
        delete loop;
        delete recorder;
        delete devices;
        delete pad;
        delete view;
        menu->letterPicker = nullptr;
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; i++)
            loop->runTick();
    }

    // Held for two ticks, then let go for one: a front-end button acts on
    // the release.
    void press(SDL_GameControllerButton button)
    {
        pad->button(button, true);
        ticks(2);
        pad->button(button, false);
        ticks(1);
    }

    // The stick for the long way, the d-pad for the last pixels, as a
    // player aims.
    void steerTo(float x, float y)
    {
        for (int t = 0; t < PAD_STEER_TICKS; t++) {
            const float dx = x - menu->world->crosshair->x;
            const float dy = y - menu->world->crosshair->y;
            if (std::fabs(dx) < PAD_CLOSE_ENOUGH && std::fabs(dy) < PAD_CLOSE_ENOUGH)
                break;
            const bool far =
                std::fabs(dx) > 4 * PAD_CLOSE_ENOUGH || std::fabs(dy) > 4 * PAD_CLOSE_ENOUGH;
            pad->axis(SDL_CONTROLLER_AXIS_LEFTX, far ? stick(dx) : 0);
            pad->axis(SDL_CONTROLLER_AXIS_LEFTY, far ? stick(dy) : 0);
            pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, !far && dx <= -PAD_CLOSE_ENOUGH);
            pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, !far && dx >= PAD_CLOSE_ENOUGH);
            pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, !far && dy <= -PAD_CLOSE_ENOUGH);
            pad->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, !far && dy >= PAD_CLOSE_ENOUGH);
            ticks(1);
        }
        pad->release();
        ticks(1);
        ASSERT_NEAR(menu->world->crosshair->x, x, PAD_CLOSE_ENOUGH);
        ASSERT_NEAR(menu->world->crosshair->y, y, PAD_CLOSE_ENOUGH);
    }

    // The picker's box is the one dark blue of the game-over page.
    int boxPixels()
    {
        menu->draw();
        BITMAP* frame = menu->world->backBuffer;
        const int blue = makecol(0, 0, 160);
        int found = 0;
        for (int y = 0; y < frame->h; y++)
            for (int x = 0; x < frame->w; x++)
                found += getpixel(frame, x, y) == blue ? 1 : 0;
        return found;
    }

    static Sint16 stick(float d)
    {
        return static_cast<Sint16>(
            std::fabs(d) < 4 * PAD_CLOSE_ENOUGH ? 0 : (d < 0 ? -PAD_FULL : PAD_FULL));
    }

    Menu* menu = nullptr;
    Gamepad gamepad;
    MenuPadView* view = nullptr;
    DeviceInput* devices = nullptr;
    Recorder* recorder = nullptr;
    FrameLoop* loop = nullptr;
    VirtualPad* pad = nullptr;
};

TEST_F(PadGame, FromTheTitleToANameInTheTableWithThePadAlone)
{
    const PageLayout page(1024, 768, headless::TITLE_WIDTH);
    ASSERT_EQ(menu->screenState, Menu::MainMenu);
    steerTo(page.centreX, page.mainButtonTop(1) + page.rowHeight / 2.0f);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(menu->screenState, Menu::Playing);

    // A cannon placed with B where the crosshair stands over the ground.
    Console& console = *menu->world->console;
    const int cannons = console.cannonsDeployed;
    steerTo(300, 500);
    press(SDL_CONTROLLER_BUTTON_B);
    ticks(1);
    EXPECT_EQ(console.cannonsDeployed, cannons + 1);

    // Aim up and fire with the right trigger; the nests with the shoulder.
    steerTo(400, 200);
    pad->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PAD_FULL);
    ticks(1);
    pad->release();
    EXPECT_EQ(worldtest::activeShells(*menu->world), 1);
    pad->button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ticks(20);
    pad->release();
    float heat = 0;
    for (const MachineGunNest* nest : menu->world->nests)
        heat += nest->deployed ? nest->heat : 0;
    EXPECT_GT(heat, 0);

    // Start pauses; Resume under the crosshair and A go back.
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(menu->screenState, Menu::Paused);
    const int pausedAt = console.ticks;
    steerTo(512, 384);   // the middle of Resume
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(menu->screenState, Menu::Playing);
    EXPECT_EQ(console.ticks, pausedAt);

    // A battle long enough for points, the nests sweeping the ground.
    steerTo(200, 700);
    pad->button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    for (int i = 0; i < 60 && console.score <= menu->highScores[0]; i++) {
        pad->axis(SDL_CONTROLLER_AXIS_LEFTX, i % 2 ? -20000 : 20000);
        ticks(25);
    }
    pad->release();
    ASSERT_GT(console.score, menu->highScores[0]) << "the battle scored too little for the table";

    // Paused again, then the end button: the game-over page asks for a name.
    press(SDL_CONTROLLER_BUTTON_START);
    steerTo(512, 354);   // the middle of End
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(menu->screenState, Menu::GameOver);
    ASSERT_TRUE(menu->namePromptShown());
    // The pad sees the page at its next read.
    EXPECT_FALSE(gamepad.picker.shown);
    ticks(1);
    EXPECT_TRUE(gamepad.picker.shown);
    // Drawn: its box under the name, and only while it is shown.
    EXPECT_GT(boxPixels(), 50);
    menu->letterPicker = nullptr;
    EXPECT_EQ(boxPixels(), 0);
    menu->letterPicker = &gamepad.picker;

    // P (up fifteen times from A), typed with A; up to Q, typed twice, one
    // deleted with B; down ten to G, typed; Start is the page's Continue.
    for (int i = 0; i < 15; i++)
        press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_B);
    for (int i = 0; i < 10; i++)
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(std::string(menu->nameBuffer), "PQG");
    EXPECT_EQ(menu->screenState, Menu::GameOver);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(menu->screenState, Menu::Scores);
    ASSERT_GE(menu->newRow, 0);
    EXPECT_EQ(std::string(menu->highNames[menu->newRow]), "PQG");
    EXPECT_EQ(menu->highScores[menu->newRow], console.score);
    ticks(5);

    // The run's recording verifies on a fresh Menu from the same seed.
    const std::string path = "/tmp/flakline-padgame-" + std::to_string(getpid()) + ".flr";
    std::string problem;
    ASSERT_TRUE(recorder->finish(path, problem)) << problem;
    ReplayFile replay;
    ASSERT_TRUE(ReplayFile::load(path, replay, problem)) << problem;
    std::remove(path.c_str());
    std::srand(1);
    Menu& played = headless::newMenu();
    played.writesFiles = false;
    Playback playback(played, replay);
    FrameLoop(played, playback, nullptr).runUnpaced();
    EXPECT_EQ(playback.firstMismatch, 0u);
    EXPECT_EQ(playback.ticksPlayed, replay.tickCount);
    EXPECT_EQ(StateChecksum::of(played), StateChecksum::of(*menu));
    EXPECT_EQ(played.screenState, Menu::Scores);
    EXPECT_EQ(std::string(played.highNames[played.newRow]), "PQG");
}

}   // namespace
