#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/Menu.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

using headless::TW;

struct LayoutCase {
    int w, h, titleWidth;
    int rowHeight, rowStep, backTop, centreX;
    int tops[5];
};

class PageMeasures : public testing::TestWithParam<LayoutCase> {};

TEST_P(PageMeasures, FollowTheScreenAndTheTitleWidth)
{
    const LayoutCase& c = GetParam();
    const PageLayout page(c.w, c.h, c.titleWidth);
    EXPECT_EQ(page.rowHeight, c.rowHeight);
    EXPECT_EQ(page.rowStep, c.rowStep);
    EXPECT_EQ(page.backTop, c.backTop);
    EXPECT_EQ(page.centreX, c.centreX);
    // Buttons count from 1 but tops from 0, hence k - 1. At 1024 by 768 the top is 10 + 122 * k,
    // so button 3 starts at 376.
    for (int k = 1; k <= 5; k++)
        EXPECT_EQ(page.mainButtonTop(k), c.tops[k - 1]) << "button " << k;
}

// centreX is the middle of what the title leaves free: 448 + 576 / 2 = 736. The odd remainder of
// the second case rounds down: 511 + 513 / 2 = 767.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, PageMeasures,
    testing::Values(LayoutCase{1024, 768, 448, 109, 122, 605, 736, {132, 254, 376, 498, 620}},
                    LayoutCase{1024, 768, 511, 109, 122, 605, 767, {132, 254, 376, 498, 620}},
                    LayoutCase{800, 600, 300, 85, 95, 473, 550, {105, 200, 295, 390, 485}}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // Two cases share a screen size, so the title width goes into the name to keep the names
        // unique, as in 1024x768_title511.
        return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_title" +
               std::to_string(info.param.titleWidth);
    });

TEST(PageLayout, ReadsTheScreenAndTheTitleArt)
{
    BITMAP* title = create_bitmap(321, 5);
    const PageLayout page(title);
    // The bitmap goes before the checks, so the page must have taken the width while it was being
    // built.
    destroy_bitmap(title);
    EXPECT_EQ(page.screenW, 1024);
    EXPECT_EQ(page.screenH, 768);
    EXPECT_EQ(page.titleWidth, 321);
}

// One release of the left button at (x, y) on the main menu.
struct ReleaseCase {
    const char* where;
    float x, y;
    int state;   // screen after the tick
    bool quit;
};

class MainMenuRelease : public testing::TestWithParam<ReleaseCase> {};

TEST_P(MainMenuRelease, HitsOnlyStrictlyInsideARow)
{
    const ReleaseCase& c = GetParam();
    Menu& menu = headless::newMenu();
    menu.world->crosshair->x = c.x;
    menu.world->crosshair->y = c.y;
    // A release is the button having been down on the last tick and being up in this one; the
    // default TickInput supplies the second half.
    menu.leftButtonWasDown = true;
    menu.tick(TickInput());
    EXPECT_EQ(menu.screenState, c.state) << c.where;
    EXPECT_EQ(menu.quitRequested, c.quit) << c.where;
}

// A row is 109 high and excludes both edges: Start spans 132 to 241, so 133 and 240.5 hit while
// 132 and 241 miss. The art's right edge, x = 448, misses too, but 448.5 hits.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuRelease,
    testing::Values(ReleaseCase{"start", TW + 1, 133, Menu::Playing, false},
                    ReleaseCase{"start, just right of the art", TW + 0.5f, 200, Menu::Playing,
                                false},
                    ReleaseCase{"start, far right edge", 1024, 240.5f, Menu::Playing, false},
                    ReleaseCase{"options", 900, 255, Menu::Options, false},
                    ReleaseCase{"scores", 900, 400, Menu::Scores, false},
                    ReleaseCase{"credits", 900, 600, Menu::Credits, false},
                    ReleaseCase{"exit", 900, 700, Menu::MainMenu, true},
                    ReleaseCase{"top edge of start", 900, 132, Menu::MainMenu, false},
                    ReleaseCase{"bottom edge of start", 900, 241, Menu::MainMenu, false},
                    ReleaseCase{"gap between start and options", 900, 250, Menu::MainMenu, false},
                    ReleaseCase{"right edge of the art", TW, 200, Menu::MainMenu, false},
                    ReleaseCase{"on the art", 100, 400, Menu::MainMenu, false},
                    ReleaseCase{"heading", 900, 60, Menu::MainMenu, false},
                    ReleaseCase{"below exit", 900, 729, Menu::MainMenu, false},
                    ReleaseCase{"version line", 736, 745, Menu::MainMenu, false}),
    [](const testing::TestParamInfo<ReleaseCase>& info) {
        std::string name = info.param.where;
        // Test names may hold only letters, digits and underscores, so "top edge of start" becomes
        // top_edge_of_start. The cast matters because isalnum is undefined for negative values.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(MainMenu, OnlyThePositionAtReleaseCounts)
{
    Menu& menu = headless::newMenu();
    // Pressed over Start: holding does nothing, whatever the ticks.
    menu.world->crosshair->x = 900;
    menu.world->crosshair->y = 180;
    TickInput held;
    held.buttons = TickInput::LEFT_BUTTON;
    menu.tick(held);
    menu.tick(held);
    EXPECT_EQ(menu.screenState, Menu::MainMenu);
    // Released over Options.
    menu.world->crosshair->y = 300;
    menu.tick(TickInput());
    EXPECT_EQ(menu.screenState, Menu::Options);
}

TEST(MainMenu, DrawsTheFrameTheButtonsAndTheVersion)
{
    Menu& menu = headless::newMenu();
    const headless::FixtureColours colours = headless::fixtureColours();
    BITMAP* frame = menu.world->backBuffer;
    // A colour that no check expects, so a pixel that draw leaves untouched cannot pass for black
    // or for art.
    clear_to_color(frame, makecol(10, 200, 30));
    // Over Credits, near the right edge, away from where the pixels are read.
    menu.world->crosshair->x = 1000;
    menu.world->crosshair->y = 550;
    menu.draw();

    EXPECT_EQ(getpixel(frame, 0, 0), colours.title);
    EXPECT_EQ(getpixel(frame, TW - 1, 767), colours.title);
    EXPECT_EQ(getpixel(frame, TW, 5), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(frame, 1023, 767), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(frame, TW + 10, 10), colours.heading);
    EXPECT_EQ(getpixel(frame, 1023, 118), colours.heading);

    struct Row {
        int top;
        bool lit;
    };
    // Only Credits is lit, as the crosshair's y of 550 lies between 498 and 607.
    const Row rows[] = {{132, false}, {254, false}, {376, false}, {498, true}, {620, false}};
    for (const Row& row : rows) {
        const int colour = row.lit ? colours.lit : colours.unlit;
        EXPECT_EQ(getpixel(frame, TW, row.top), colour) << row.top;
        EXPECT_EQ(getpixel(frame, TW + 50, row.top + 108), colour) << row.top;
        EXPECT_EQ(getpixel(frame, TW + 50, row.top + 109), makecol(0, 0, 0)) << row.top;
    }

    // "Version 1.0" in menu green on black, centred on the right column.
    const int green = makecol(55, 255, 55);
    // Both start beyond the opposite side, so if no green pixel turns up the ASSERT_GE below fails
    // instead of comparing meaningless positions.
    int greenLeft = 1024;
    int greenRight = -1;
    for (int y = 742; y < 750; y++) {
        for (int x = TW; x < 1024; x++) {
            if (getpixel(frame, x, y) != green)
                continue;
            greenLeft = x < greenLeft ? x : greenLeft;
            greenRight = x > greenRight ? x : greenRight;
        }
    }
    ASSERT_GE(greenRight, greenLeft);
    const int cx = TW + (1024 - TW) / 2;
    EXPECT_NEAR((greenLeft + greenRight) / 2.0, cx, 4.0);
    // The text has 11 characters at 8 pixels each, so its ink spans at most 88.
    EXPECT_LE(greenRight - greenLeft, 11 * 8);
    EXPECT_EQ(getpixel(frame, cx, 741), makecol(0, 0, 0));
}

}   // namespace
