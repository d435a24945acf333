// A whole game driven from lists of TickInputs through the game's own tick
// loop, with no device and no library input global: the main menu's Start,
// a battle with one shot, Esc, the pause screen's end button, a name typed on
// the game-over screen and its continue button. Each phase is checked where
// it leaves the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "defences/Shell.h"
#include "input/ScriptedInput.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/WorldFixture.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

using Script = std::vector<TickInput>;
using worldtest::activeShells;

// At the start mouse speed a mickey moves half a pixel.
constexpr int MICKEYS_PER_PIXEL = 2;

TickInput moved(int x, int y)
{
    TickInput input;
    input.mickeysX = x;
    input.mickeysY = y;
    return input;
}

TickInput buttons(int held)
{
    TickInput input;
    input.buttons = held;
    return input;
}

// Into the top-left corner, out to (x, y), and a click there: pressed, then
// released, which is when a front-end button acts.
Script clickAt(int x, int y)
{
    return {moved(-5000, -5000), moved(x * MICKEYS_PER_PIXEL, y * MICKEYS_PER_PIXEL),
            buttons(TickInput::LEFT_BUTTON), buttons(0)};
}

Script operator+(Script a, const Script& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class WholeGame : public testing::Test {
protected:
    void SetUp() override
    {
        std::srand(1);
        menu = &headless::newMenu();
        menu->writesFiles = false;
    }

    // Runs `script` to its end through the loop every run uses.
    void play(const Script& script)
    {
        ScriptedInput source(script);
        FrameLoop(*menu, source, nullptr, nullptr).runUnpaced();
        ASSERT_TRUE(source.finished());
    }

    Menu* menu = nullptr;
};

TEST_F(WholeGame, FromTheMainMenuThroughABattleToTheScoresPage)
{
    ASSERT_EQ(menu->screenState, Menu::MainMenu);
    play(clickAt(900, 180));   // Start
    EXPECT_EQ(menu->screenState, Menu::Playing);
    EXPECT_EQ(menu->world->console->ticks, 0);
    EXPECT_EQ(menu->world->crosshair->x, 900);

    // A hundred quiet ticks, then the left button fires one shell at the
    // crosshair, which the battle keeps left of the panel.
    play(Script(100) + Script{buttons(TickInput::LEFT_BUTTON)});
    EXPECT_EQ(menu->world->console->ticks, 101);
    EXPECT_EQ(activeShells(*menu->world), 1);
    EXPECT_EQ(menu->world->crosshair->x, 894);
    EXPECT_EQ(menu->screenState, Menu::Playing);

    // Esc pauses after its tick's battle step; the pause holds the battle.
    play(Script{buttons(0), TickInput().press(KEY_ESC)});
    EXPECT_EQ(menu->screenState, Menu::Paused);
    EXPECT_EQ(menu->world->console->ticks, 103);
    play(Script(10));
    EXPECT_EQ(menu->world->console->ticks, 103);

    play(clickAt(512, 350));   // End
    EXPECT_EQ(menu->screenState, Menu::GameOver);
    EXPECT_EQ(std::string(menu->nameBuffer), "__");

    // A key types on the tick it goes down, once however long it is held.
    play(Script{TickInput().press(KEY_A), TickInput().press(KEY_A), TickInput(),
                TickInput().press(KEY_B)});
    EXPECT_EQ(std::string(menu->nameBuffer), "AB");
    EXPECT_EQ(menu->nameLength, 2);

    const PageLayout page(1024, 768, headless::TITLE_WIDTH);
    play(clickAt(page.titleWidth + 10, page.backTop + 5));   // Continue
    EXPECT_EQ(menu->screenState, Menu::Scores);
    EXPECT_FALSE(menu->quitRequested);
}

}   // namespace
