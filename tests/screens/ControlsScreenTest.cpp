// The Controls page: a click on an action's row waits, the next key or pad
// button pressed binds it (or the page says whose it is), the switches and
// the reset box, the way back, and the rows drawn inside their hit rows.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "app/Menu.h"
#include "input/Bindings.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

const PageLayout CONTROLS_PAGE(1024, 768, headless::TITLE_WIDTH);
constexpr int ACTION_LINE = 158;   // the first action's text line, pixels
constexpr int ACTION_STEP = 22;

float rowY(int action)
{
    return static_cast<float>(ACTION_LINE + action * ACTION_STEP + 3);
}

Menu& controlsPage()
{
    Menu& menu = headless::newMenu();
    menu.screenState = Menu::ControlsPage;
    return menu;
}

// A click released at (x, y), which is when a page's rows act.
void clickOnPage(Menu& menu, float x, float y)
{
    menu.world->crosshair->x = x;
    menu.world->crosshair->y = y;
    menu.leftButtonWasDown = true;
    menu.tick(TickInput());
}

void clickRow(Menu& menu, int action)
{
    clickOnPage(menu, static_cast<float>(CONTROLS_PAGE.titleWidth + 60), rowY(action));
}

void pressKey(Menu& menu, int code)
{
    TickInput input;
    input.pressedKey = code;
    menu.tick(input);
}

void pressPad(Menu& menu, PadButton::Id button)
{
    TickInput input;
    input.pressedPad = button;
    menu.tick(input);
}

TEST(ControlsPage, AClickedRowTakesTheNextKeyOrButtonUnlessAnotherActionHasIt)
{
    Menu& menu = controlsPage();
    // A press before any row waits binds nothing.
    pressKey(menu, KEY_M);
    EXPECT_EQ(menu.bindings, Bindings());

    clickRow(menu, Action::Mine);
    EXPECT_EQ(menu.controlsWaiting, Action::Mine);
    EXPECT_STREQ(menu.controlsLine, "Press a key or pad button for Mine field");
    menu.tick(TickInput());   // waiting goes on over quiet ticks
    EXPECT_EQ(menu.controlsWaiting, Action::Mine);
    pressKey(menu, KEY_M);
    EXPECT_EQ(menu.bindings.keys[Action::Mine], KEY_M);
    EXPECT_EQ(menu.controlsWaiting, -1);
    EXPECT_STREQ(menu.controlsLine, "Mine field: key m");

    clickRow(menu, Action::Nest);
    pressKey(menu, KEY_M);
    EXPECT_EQ(menu.bindings.keys[Action::Nest], KEY_2);
    EXPECT_EQ(menu.controlsWaiting, Action::Nest);
    EXPECT_STREQ(menu.controlsLine, "m is Mine field's: press another");
    pressPad(menu, PadButton::DpDown);
    EXPECT_EQ(menu.bindings.pads[Action::Nest][0], PadButton::DpDown);
    EXPECT_EQ(menu.bindings.pads[Action::Nest][1], PadButton::NoButton);
    EXPECT_EQ(menu.bindings.keys[Action::Nest], KEY_2);
    EXPECT_STREQ(menu.controlsLine, "Machine gun: pad dpdown");

    // One of two buttons pressed again leaves that one alone.
    clickRow(menu, Action::Fire);
    pressPad(menu, PadButton::X);
    EXPECT_STREQ(menu.controlsLine, "x is Mine field's: press another");
    pressPad(menu, PadButton::RightTrigger);
    menu.tick(TickInput());   // let go
    EXPECT_EQ(menu.bindings.pads[Action::Fire][0], PadButton::RightTrigger);
    EXPECT_EQ(menu.bindings.pads[Action::Fire][1], PadButton::NoButton);

    // The aiming rows take keys only; a click beside the rows stops waiting.
    clickRow(menu, Action::AimLeft);
    pressPad(menu, PadButton::B);
    EXPECT_STREQ(menu.controlsLine, "The pad aims with its stick and d-pad");
    EXPECT_EQ(menu.controlsWaiting, Action::AimLeft);
    clickOnPage(menu, static_cast<float>(CONTROLS_PAGE.titleWidth + 60), 140);
    EXPECT_EQ(menu.controlsWaiting, -1);
    EXPECT_STREQ(menu.controlsLine, "");
    pressKey(menu, KEY_A);
    EXPECT_EQ(menu.bindings.keys[Action::AimLeft], KEY_LEFT);

    // Leaving the page keeps what was bound, as leaving the Options page does.
    EXPECT_FALSE(menu.optionsToKeep);
    clickOnPage(menu, static_cast<float>(CONTROLS_PAGE.titleWidth + 10),
                static_cast<float>(CONTROLS_PAGE.backTop + 10));
    EXPECT_EQ(menu.screenState, Menu::MoreOptions);
    EXPECT_TRUE(menu.optionsToKeep);
}

// A key bound to the cannon's fire clicks from the next tick on, one that
// already fires at once: the release of that press leaves the row bound
// instead of waiting on it again, or a refusal said. A tap too short to
// click swallows nothing.
TEST(ControlsPage, TheReleaseOfTheBindingPressDoesNotWaitAgain)
{
    Menu& menu = controlsPage();
    clickRow(menu, Action::Fire);
    pressKey(menu, KEY_F);
    ASSERT_EQ(menu.bindings.keys[Action::Fire], KEY_F);
    // The devices make the held F the left button from here: held, let go.
    TickInput held;
    held.buttons = TickInput::LEFT_BUTTON;
    menu.tick(held);
    menu.tick(TickInput());
    EXPECT_EQ(menu.controlsWaiting, -1);
    EXPECT_STREQ(menu.controlsLine, "Fire cannon: key f");

    clickRow(menu, Action::Fire);
    TickInput both = held;
    both.pressedKey = KEY_F;   // F again: the fire's own key, clicking as it binds
    menu.tick(both);
    menu.tick(TickInput());
    EXPECT_EQ(menu.controlsWaiting, -1);

    // The pad alone: A on the mine field's row waits, A again is the
    // fire's and refused, and its release leaves that said.
    clickRow(menu, Action::Mine);
    TickInput a;
    a.pressedPad = PadButton::A;
    a.buttons = TickInput::LEFT_BUTTON;
    menu.tick(a);
    menu.tick(TickInput());
    EXPECT_EQ(menu.controlsWaiting, Action::Mine);
    EXPECT_STREQ(menu.controlsLine, "a is Fire cannon's: press another");
    pressPad(menu, PadButton::Back);
    EXPECT_EQ(menu.bindings.pads[Action::Mine][0], PadButton::Back);

    clickRow(menu, Action::Fire);
    pressKey(menu, KEY_G);   // a tap: down and up within the tick
    menu.tick(TickInput());
    EXPECT_EQ(menu.bindings.keys[Action::Fire], KEY_G);
    clickRow(menu, Action::Fire);
    EXPECT_EQ(menu.controlsWaiting, Action::Fire);
}

TEST(ControlsPage, SwitchesAndResetRestoreTheStartValues)
{
    Menu& menu = controlsPage();
    const float cx = static_cast<float>(CONTROLS_PAGE.centreX);
    clickOnPage(menu, cx + 90, 420);
    EXPECT_TRUE(menu.bindings.leftHanded);
    clickOnPage(menu, cx - 90, 420);
    EXPECT_FALSE(menu.bindings.leftHanded);
    clickOnPage(menu, cx, 420);   // between the arrows
    EXPECT_FALSE(menu.bindings.leftHanded);
    clickOnPage(menu, cx + 90, 465);
    EXPECT_TRUE(menu.bindings.nestsToggle);
    clickOnPage(menu, cx + 90, 431);   // outside both rows
    EXPECT_FALSE(menu.bindings.leftHanded);
    EXPECT_TRUE(menu.bindings.nestsToggle);

    menu.bindings.keys[Action::Sabot] = KEY_S;
    menu.bindings.pads[Action::Pause][0] = PadButton::Back;
    menu.bindings.leftHanded = true;
    clickOnPage(menu, cx + 70, 505);   // beside the reset box
    EXPECT_NE(menu.bindings, Bindings());
    clickOnPage(menu, cx + 50, 505);
    EXPECT_EQ(menu.bindings, Bindings());
    EXPECT_STREQ(menu.controlsLine, "Every control is back as the game started");
    EXPECT_FALSE(menu.optionsToKeep);
    EXPECT_EQ(menu.screenState, Menu::ControlsPage);
}

// Rows of lit pixels between `top` and `bottom` (exclusive) over the columns.
int litRows(BITMAP* b, int left, int right, int top, int bottom, int colour)
{
    int rows = 0;
    for (int y = top + 1; y < bottom; ++y) {
        bool lit = false;
        for (int x = left; x < right && !lit; ++x)
            lit = getpixel(b, x, y) == colour;
        rows += lit;
    }
    return rows;
}

// Each action's name, key and pad buttons are drawn inside its hit row, the
// row waited on in yellow; the key column follows the bindings.
TEST(ControlsPage, DrawnRowsLieInsideTheirHitRows)
{
    Menu& menu = controlsPage();
    menu.world->crosshair->x = 0;
    menu.world->crosshair->y = 0;
    menu.controlsWaiting = Action::Cannon;
    menu.bindings.keys[Action::Mine] = KEY_M;
    menu.drawControls();
    BITMAP* b = menu.world->backBuffer;
    const int tw = CONTROLS_PAGE.titleWidth;
    const int green = makecol(55, 255, 55);
    const int teal = makecol(0, 155, 155);
    const int yellow = makecol(255, 255, 0);
    for (int a = 0; a < Action::COUNT; ++a) {
        const int line = ACTION_LINE + a * ACTION_STEP;
        const int top = line - 7;
        const int bottom = line + 15;
        const int label = a == Action::Cannon ? yellow : green;
        const int value = a == Action::Cannon ? yellow : teal;
        // The row waited on shows "..." for its bindings.
        const int valueRows = a == Action::Cannon ? 0 : 4;
        EXPECT_GT(litRows(b, tw + 16, tw + 150, top, bottom, label), 4) << a;
        EXPECT_GT(litRows(b, tw + 160, tw + 220, top, bottom, value), valueRows) << a;
        EXPECT_GT(litRows(b, tw + 248, 1024, top, bottom, value), valueRows) << a;
        // Nothing of the row on the band's edges, where the next row starts.
        EXPECT_EQ(litRows(b, tw, 1024, top, top + 7, label), 0) << a;
        EXPECT_EQ(litRows(b, tw, 1024, line + 8, bottom, value), 0) << a;
    }
    BITMAP* mineKey = create_bitmap(60, 8);
    blit(b, mineKey, tw + 158, ACTION_LINE + 2 * ACTION_STEP, 0, 0, 60, 8);
    menu.bindings.keys[Action::Mine] = KEY_1;
    menu.drawControls();
    int differ = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 60; ++x)
            differ += getpixel(mineKey, x, y) !=
                      getpixel(b, tw + 158 + x, ACTION_LINE + 2 * ACTION_STEP + y);
    EXPECT_GT(differ, 5);
    destroy_bitmap(mineKey);
    // The arrows of the two switches on their hit rows' middle lines.
    const int arrow = makecol(0, 200, 200);
    EXPECT_EQ(getpixel(b, CONTROLS_PAGE.centreX - 99, 420), arrow);
    EXPECT_EQ(getpixel(b, CONTROLS_PAGE.centreX + 99, 465), arrow);
    EXPECT_EQ(getpixel(b, CONTROLS_PAGE.centreX - 60, 500), makecol(0, 125, 125));
}

}   // namespace
