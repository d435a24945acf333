/*
 * Drives a Menu without a window, through its ticks, a few direct calls and its draw into the back
 * buffer. Each test takes a menu from newMenu, puts state into its public fields, runs a call and
 * reads the fields or pixels back. The path followed is that of a tick: the input steers the
 * crosshair, the current screen runs, and the keys and button are then recorded for the next tick
 * to compare with. Screen states outside the known ones serve to watch steering, recording and the
 * crosshair on their own. The playing tests need the world reset first, since a battle with no
 * defence standing ends at once.
 */
#include <gtest/gtest.h>

#include <climits>

#include <cstring>
#include <string>

#include "app/Menu.h"
#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// Adds nothing to testing::Test; it names the group and is the base PlayingTick builds on.
class MenuTest : public testing::Test {};

TEST_F(MenuTest, StartsOnTheMainMenuWithTheDefaultTable)
{
    Menu& menu = headless::newMenu();
    EXPECT_EQ(menu.screenState, Menu::MainMenu);
    EXPECT_FALSE(menu.quitRequested);
    EXPECT_EQ(menu.mouseSpeed, 5);
    EXPECT_EQ(menu.crosshairChoice, 0);
    EXPECT_EQ(menu.currentTune, 0);
    EXPECT_EQ(menu.nameLength, 0);
    // The name starts as three spaces and a terminator although its length is 0, so nameLength,
    // not the text, tells that nothing was typed.
    EXPECT_EQ(std::memcmp(menu.nameBuffer, "   \0", 4), 0);
    for (int i = 0; i < 10; i++) {
        // The table ascends: entry 0 is the lowest at 100 and entry 9 the highest at 1900. Code
        // that asks whether a score qualifies compares with entry 0.
        EXPECT_EQ(menu.highScores[i], 100 + 200 * i);
        EXPECT_STREQ(menu.highNames[i], "Aldous_Pennick");
    }
    // Every picture and tune of the stand-in folder was found.
    EXPECT_EQ(menu.titleBitmap->w, headless::TITLE_WIDTH);
    for (BITMAP* crosshair : menu.crosshairs)
        EXPECT_NE(crosshair, nullptr);
    for (BITMAP* button : {menu.mainOn, menu.mainOff, menu.startOn, menu.startOff, menu.creditsOn,
                           menu.creditsOff, menu.scoresOn, menu.scoresOff, menu.optionsOn,
                           menu.optionsOff, menu.exitOn, menu.exitOff, menu.backOn, menu.backOff})
        EXPECT_NE(button, nullptr);
    for (MIDI* tune : menu.tunes)
        EXPECT_NE(tune, nullptr);
}

// The speed is in tenths of a pixel per mickey, so 5 moves half a pixel for each.
struct SteerCase {
    float startX, startY;
    int speed;
    int mickeysX, mickeysY;
    float endX, endY;
};

class CrosshairSteering : public testing::TestWithParam<SteerCase> {};

TEST_P(CrosshairSteering, ScalesByTenthsTruncatingAndClamps)
{
    // One menu serves the cases run in this process. That works because each case sets the
    // position and the speed before it moves.
    static Menu& menu = headless::newMenu();
    const SteerCase& c = GetParam();
    menu.world->crosshair->x = c.startX;
    menu.world->crosshair->y = c.startY;
    menu.mouseSpeed = c.speed;
    // The step is mickeys * speed / 10 in whole numbers: 10 at speed 11 give 110 / 10 = 11, so 500
    // becomes 511, while 9 at speed 1 give 9 / 10 = 0 and nothing moves.
    menu.moveCrosshair(c.mickeysX, c.mickeysY);
    EXPECT_FLOAT_EQ(menu.world->crosshair->x, c.endX);
    EXPECT_FLOAT_EQ(menu.world->crosshair->y, c.endY);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, CrosshairSteering,
    testing::Values(
        // A slow movement at the start speed is lost to the integer division.
        SteerCase{500, 400, 5, 1, -1, 500, 400},
        SteerCase{500, 400, 5, 3, -3, 501, 399},   // truncation toward zero both ways
        SteerCase{500, 400, 11, 10, 20, 511, 422}, SteerCase{500, 400, 1, 9, 9, 500, 400},
        // The fraction of a float position is kept; only the step is whole.
        SteerCase{100.5f, 50.25f, 5, 4, 4, 102.5f, 52.25f},
        // Clamped to the screen, both far bounds included.
        SteerCase{10, 10, 5, -100, -100, 0, 0}, SteerCase{1000, 700, 5, 200, 200, 1024, 768},
        SteerCase{1022, 766, 10, 2, 2, 1024, 768}, SteerCase{1024, 768, 10, 1, 1, 1024, 768},
        // The largest motions an int holds: the product is wide, never undefined.
        SteerCase{500, 400, 11, INT_MAX, INT_MIN, 1024, 0},
        SteerCase{500, 400, 11, INT_MIN, INT_MAX, 0, 768}),
    [](const testing::TestParamInfo<SteerCase>& info) {
        const SteerCase& c = info.param;
        // Test names must be unique within the suite and several cases share a speed, so the index
        // is added.
        return "speed" + std::to_string(c.speed) + "_case" + std::to_string(info.index);
    });

TEST_F(MenuTest, WideScreenTickSteersByMickeysNotThePointer)
{
    Menu& menu = headless::newMenu();
    menu.world->crosshair->x = 300;
    menu.world->crosshair->y = 200;
    // The mickeys keep their defaults, so a crosshair that left (300, 200) could only have
    // followed the pointer.
    TickInput input;
    input.pointerX = 40;
    input.pointerY = 30;
    menu.tick(input);
    EXPECT_FLOAT_EQ(menu.world->crosshair->x, 300);
    EXPECT_FLOAT_EQ(menu.world->crosshair->y, 200);
}

TEST_F(MenuTest, NarrowScreenTickPlacesTheCrosshairAtThePointer)
{
    Menu& menu = headless::newMenu();
    // The driver's size is global and decides which way of steering a tick uses, so it is kept
    // here to be put back.
    const int wide = gfx_driver->w;
    const int tall = gfx_driver->h;
    gfx_driver->w = 800;
    gfx_driver->h = 600;
    TickInput input;
    input.pointerX = 40;
    input.pointerY = 30;
    input.mickeysX = 500;   // never read on a narrow screen
    menu.tick(input);
    // Copied out now, because the second tick overwrites the crosshair.
    const float x = menu.world->crosshair->x;
    const float y = menu.world->crosshair->y;
    input.pointerX = 900;
    input.pointerY = -5;
    menu.tick(input);
    const float clampedX = menu.world->crosshair->x;
    const float clampedY = menu.world->crosshair->y;
    // Put back before the checks, so that later tests in the process find the wide screen again.
    gfx_driver->w = wide;
    gfx_driver->h = tall;

    EXPECT_FLOAT_EQ(x, 40);
    EXPECT_FLOAT_EQ(y, 30);
    EXPECT_FLOAT_EQ(clampedX, 800);
    EXPECT_FLOAT_EQ(clampedY, 0);
}

TEST_F(MenuTest, TickRecordsKeysAndButtonAfterTheScreenRan)
{
    Menu& menu = headless::newMenu();
    menu.screenState = 42;   // no screen runs: only the snapshot
    TickInput input;
    input.press(KEY_A).press(KEY_Z).press(KEY_BACKSPACE).press(KEY_SPACE);
    input.buttons = TickInput::LEFT_BUTTON;
    menu.tick(input);
    EXPECT_TRUE(menu.keyWasDown[KEY_A]);
    EXPECT_TRUE(menu.keyWasDown[KEY_Z]);
    EXPECT_FALSE(menu.keyWasDown[KEY_B]);
    // Letters are recorded under their own key codes, 1 to 26. Slots 0 and 29 lie outside that
    // range and are set here with Backspace and Space held.
    EXPECT_TRUE(menu.keyWasDown[0]);
    EXPECT_TRUE(menu.keyWasDown[29]);
    EXPECT_TRUE(menu.leftButtonWasDown);
    EXPECT_EQ(menu.screenState, 42);

    // An empty tick must clear the whole record: it is overwritten each time, not added to. A key
    // left set would look held to the next tick.
    menu.tick(TickInput());
    for (bool wasDown : menu.keyWasDown)
        EXPECT_FALSE(wasDown);
    EXPECT_FALSE(menu.leftButtonWasDown);
}

TEST_F(MenuTest, AClickIsTheReleaseOfTheLeftButton)
{
    Menu& menu = headless::newMenu();
    struct Case {
        bool wasDown;
        int buttons;
        bool click;
    };
    // In the last case only bit 2 is held, so the left button counts as released even though
    // another button is down.
    const Case cases[] = {
        {true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 1, false}, {true, 2, true}};
    for (const Case& c : cases) {
        // Set by hand in place of an earlier tick, since the click is the difference between this
        // record and the new input.
        menu.leftButtonWasDown = c.wasDown;
        TickInput input;
        input.buttons = c.buttons;
        EXPECT_EQ(menu.clickReleased(input), c.click) << c.wasDown << " " << c.buttons;
    }
}

// Draws into a back buffer filled with a marker colour, so every pixel the
// frame did not touch still shows the marker.
int markAndDraw(Menu& menu, int state, float x, float y)
{
    // The marker must differ from the colours being looked for, or a drawn pixel would pass for an
    // untouched one.
    const int marker = makecol(10, 200, 30);
    clear_to_color(menu.world->backBuffer, marker);
    menu.screenState = state;
    menu.world->crosshair->x = x;
    menu.world->crosshair->y = y;
    menu.draw();
    return marker;
}

class OutOfRangeState : public testing::TestWithParam<int> {};

TEST_P(OutOfRangeState, DrawsOnlyTheCrosshair)
{
    static Menu& menu = headless::newMenu();
    // The sprite's corner is (x - 16, y - 16), each truncated toward zero.
    const int marker = markAndDraw(menu, GetParam(), 100.9f, 50.9f);
    // 100.9 - 16 = 84.9 gives 84, and 50.9 - 16 = 34.9 gives 34; rounding would give 85 and 35 and
    // fail the test.
    const int left = 84;
    const int top = 34;
    // The dot sits in the middle of the sprite, and the rest of the sprite must leave the marker
    // visible.
    const int dotFrom = (headless::CROSSHAIR_SIZE - headless::CROSSHAIR_DOT) / 2;
    const int white = headless::fixtureColours().crosshair;
    BITMAP* frame = menu.world->backBuffer;
    int touched = 0;
    for (int y = 0; y < frame->h; y++) {
        for (int x = 0; x < frame->w; x++) {
            if (getpixel(frame, x, y) == marker)
                continue;
            touched++;
            const bool inDot = x >= left + dotFrom &&
                               x < left + dotFrom + headless::CROSSHAIR_DOT && y >= top + dotFrom &&
                               y < top + dotFrom + headless::CROSSHAIR_DOT;
            EXPECT_TRUE(inDot) << x << "," << y;
            EXPECT_EQ(getpixel(frame, x, y), white);
        }
    }
    // The loop alone would pass on an empty frame. With no pixel outside the dot, this count
    // proves that the whole dot was drawn.
    EXPECT_EQ(touched, headless::CROSSHAIR_DOT * headless::CROSSHAIR_DOT);
}

INSTANTIATE_TEST_SUITE_P(Menu, OutOfRangeState, testing::Values(-1, 9, 99));

TEST_F(MenuTest, CrosshairNearTheOriginIsClippedNotMoved)
{
    Menu& menu = headless::newMenu();
    // x - 16 = -15.5 truncates to -15, not -16: the dot starts at -3.
    const int marker = markAndDraw(menu, 42, 0.5f, 0.0f);
    BITMAP* frame = menu.world->backBuffer;
    const int white = headless::fixtureColours().crosshair;
    // The dot is 8 pixels wide, so from -3 it ends at 4 and pixel 5 is untouched. Truncating to
    // -16 would end it at 3, and moving the sprite onto the screen would start it at 12.
    EXPECT_EQ(getpixel(frame, 4, 0), white);
    EXPECT_EQ(getpixel(frame, 5, 0), marker);
}

}   // namespace

// The playing screen's tick: the World tick, then the pause test, then the
// game-over test, which wins when both hold.
class PlayingTick : public MenuTest {
protected:
    Menu* menu = nullptr;

    void SetUp() override
    {
        MenuTest::SetUp();
        menu = &headless::newMenu();
        // The reset puts up the defences; without them the first playing tick would end the game.
        menu->world->reset();
        menu->screenState = Menu::Playing;
    }

    void loseEveryDefence()
    {
        for (Cannon* cannon : menu->world->cannons)
            cannon->deployed = false;
        for (MachineGunNest* nest : menu->world->nests)
            nest->deployed = false;
    }

    int highScoreSoundTicks() const
    {
        return menu->world->soundBank->sounds[HIGH_SCORE_SOUND]->ticksSinceStart;
    }

    static constexpr int HIGH_SCORE_SOUND = 24;
};

TEST_F(PlayingTick, KeepsPlayingWhileDefencesStand)
{
    menu->tick(TickInput());
    EXPECT_EQ(menu->screenState, Menu::Playing);
    EXPECT_GE(menu->world->console->ticks, 1);   // the World tick ran
}

TEST_F(PlayingTick, EscapeHeldPausesAfterTheWorldTick)
{
    menu->tick(TickInput().press(KEY_ESC));
    EXPECT_EQ(menu->screenState, Menu::Paused);
    // The reset left the count at 0, so 1 shows that the World ran its tick before the pause took
    // hold.
    EXPECT_EQ(menu->world->console->ticks, 1);
}

// A lost window focus pauses like Esc, after the World tick; it belongs to
// the tick that saw it, so resuming does not pause again.
TEST_F(PlayingTick, LostFocusPausesOnceAfterTheWorldTick)
{
    TickInput lost;
    lost.focusLost = true;
    menu->tick(lost);
    EXPECT_EQ(menu->screenState, Menu::Paused);
    EXPECT_EQ(menu->world->console->ticks, 1);

    // Resumed by hand; the next input has no lost focus, so a second pause could only come from a
    // remembered one.
    menu->screenState = Menu::Playing;
    menu->tick(TickInput());
    EXPECT_EQ(menu->screenState, Menu::Playing);
}

// Away from the battle a lost focus changes nothing, and a battle started
// afterwards does not pause for it.
TEST_F(PlayingTick, LostFocusOnAnotherScreenIsForgotten)
{
    for (const int screen : {Menu::MainMenu, Menu::Paused, Menu::Options, Menu::Scores}) {
        menu->screenState = screen;
        TickInput lost;
        lost.focusLost = true;
        menu->tick(lost);
        EXPECT_EQ(menu->screenState, screen);
    }
    menu->screenState = Menu::Playing;
    menu->tick(TickInput());
    EXPECT_EQ(menu->screenState, Menu::Playing);
}

TEST_F(PlayingTick, LastDefenceLostEndsTheGameEvenWithEscapeHeld)
{
    loseEveryDefence();
    // A leftover name with its matching length, so that the checks below show the end of the game
    // clearing it.
    std::strcpy(menu->nameBuffer, "Someone");
    menu->nameLength = 7;
    menu->tick(TickInput().press(KEY_ESC));
    EXPECT_EQ(menu->screenState, Menu::GameOver);
    EXPECT_EQ(menu->nameLength, 0);
    EXPECT_STREQ(menu->nameBuffer, "__");
    // The string comparison stops at the first terminator. If only "__" had been copied over
    // "Someone", "eone" would still lie behind it.
    for (size_t i = 2; i < sizeof menu->nameBuffer; i++)
        EXPECT_EQ(menu->nameBuffer[i], 0) << i;
}

TEST_F(PlayingTick, HighScoreSoundOnlyForAScoreAboveTheLowestEntry)
{
    struct Case {
        int score;
        bool sound;
    };
    // The lowest default entry is 100: equal is not enough.
    const Case cases[] = {{100, false}, {101, true}, {0, false}};
    for (const Case& c : cases) {
        // Called again for a fresh menu, so neither the sound's counter nor the game-over state
        // carries over from the previous case.
        SetUp();
        // Read after SetUp, because the counter belongs to the new menu's sound bank.
        const int before = highScoreSoundTicks();
        menu->world->console->score = c.score;
        menu->endGame();
        // Requested and started at once: the update counted one tick since.
        if (c.sound)
            EXPECT_EQ(highScoreSoundTicks(), 1) << c.score;
        else
            EXPECT_EQ(highScoreSoundTicks(), before) << c.score;
        EXPECT_EQ(menu->screenState, Menu::GameOver);
    }
}

TEST_F(MenuTest, PlayingDrawsTheBattlefieldUnderTheCrosshair)
{
    Menu& menu = headless::newMenu();
    menu.world->reset();
    markAndDraw(menu, Menu::Playing, 512, 300);
    BITMAP* frame = menu.world->backBuffer;
    const int sky = makecol(155, 155, 255);
    // Both sky points lie well away from the crosshair, whose sprite starts at (496, 284), so they
    // show the battlefield itself.
    EXPECT_EQ(getpixel(frame, 100, 40), sky);
    EXPECT_EQ(getpixel(frame, 700, 60), sky);
    EXPECT_EQ(getpixel(frame, 512, 300), headless::fixtureColours().crosshair);
}
