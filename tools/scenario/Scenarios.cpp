#include "Scenarios.h"

#include <allegro.h>

#include "ScenarioDriver.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "screens/PageLayout.h"
#include "world/World.h"

namespace {

// Where the pages' controls are, worked out from the 1024 x 768 layout: the
// main menu's rows, the options page's rows and arrows, the pause buttons.
constexpr float PAUSE_X = 512.0f;
constexpr float PAUSE_END_Y = 354.0f;
constexpr float PAUSE_RESUME_Y = 384.0f;
constexpr float MUSIC_Y = 318.0f;
constexpr float VOLUME_Y = 368.0f;
constexpr float SWAP_Y = 420.0f;
constexpr float MOUSE_Y = 468.0f;
constexpr float CROSSHAIR_Y = 518.0f;
constexpr float ARROW_OFFSET = 90.0f;      // pixels either side of the centre line
constexpr float MORE_OPTIONS_Y = 560.0f;   // the Options page's box to the second page
constexpr float POPUPS_Y = 298.0f;         // the second page's pop-ups row
constexpr int START = 1, OPTIONS = 2, SCORES = 3, CREDITS = 4, EXIT = 5;

PageLayout page(const ScenarioDriver& d)
{
    return PageLayout(d.menu.titleBitmap);
}

void mainButton(ScenarioDriver& d, int row)
{
    const PageLayout p = page(d);
    d.click(static_cast<float>(p.titleWidth + 100), static_cast<float>(p.mainButtonTop(row) + 50));
}

void backButton(ScenarioDriver& d)
{
    const PageLayout p = page(d);
    d.click(static_cast<float>(p.centreX), static_cast<float>(p.backTop + 50));
}

void typeName(ScenarioDriver& d, const char* name)
{
    for (const char* c = name; *c; c++)
        d.press(*c == ' ' ? ScenarioDriver::keyBit(KEY_SPACE)
                          : ScenarioDriver::keyBit(KEY_A + (*c - 'A')));
}

bool gameOver(const Menu& menu)
{
    return menu.screenState == Menu::GameOver;
}

bool highThreat(const Menu& menu)
{
    return menu.world->console->threat > 300;
}

// Every page of the front end and every control on it; a game started,
// paused by Esc and by losing the focus, resumed, and ended from the pause
// page; the whole alphabet, space and backspace typed as the name.
void frontEnd(ScenarioDriver& d)
{
    d.wait(10);
    mainButton(d, OPTIONS);
    const float cx = static_cast<float>(page(d).centreX);
    for (float y : {MUSIC_Y, VOLUME_Y, MOUSE_Y, CROSSHAIR_Y}) {
        d.click(cx + ARROW_OFFSET, y);
        d.click(cx + ARROW_OFFSET, y);
        d.click(cx - ARROW_OFFSET, y);
    }
    d.click(cx, MUSIC_Y);
    d.click(cx, CROSSHAIR_Y);
    d.click(cx, SWAP_Y);
    d.click(cx, SWAP_Y);
    backButton(d);
    mainButton(d, SCORES);
    backButton(d);
    mainButton(d, CREDITS);
    backButton(d);
    mainButton(d, START);
    d.wait(60);
    // No stock yet: the keys place nothing and the sabot is refused.
    d.aim(300.0f, 690.0f);
    d.press(ScenarioDriver::keyBit(KEY_1) | ScenarioDriver::keyBit(KEY_2) |
            ScenarioDriver::keyBit(KEY_3) | ScenarioDriver::keyBit(KEY_SPACE));
    d.press(ScenarioDriver::keyBit(KEY_ESC));
    d.click(PAUSE_X, PAUSE_RESUME_Y);
    d.wait(20);
    d.loseFocus();
    d.wait(5);
    d.click(PAUSE_X, PAUSE_RESUME_Y);
    d.wait(20);
    d.press(ScenarioDriver::keyBit(KEY_ESC));
    d.click(PAUSE_X, PAUSE_END_Y);
    typeName(d, "ABCDEFGHIJKLMNOPQRSTUVWXYZ Q");
    d.press(ScenarioDriver::keyBit(KEY_BACKSPACE));
    d.press(ScenarioDriver::keyBit(KEY_BACKSPACE));
    backButton(d);
    backButton(d);
    mainButton(d, EXIT);
    d.wait(2);
}

// A long battle with the bot at the guns: every placement once its stock
// arrives, the nests fired until they jam, sabot rounds kept for the busses
// and fired on a lead so that busses are downed and wrecked, planes of every
// kind downed, until the threat passes 300 or the orks win; then the name
// entry.
void longBattle(ScenarioDriver& d)
{
    d.huntBusses = true;
    d.wait(5);
    mainButton(d, START);
    d.battle(30000, highThreat);
    d.battle(30000, gameOver, false);
    typeName(d, "BOT");
    backButton(d);
    backButton(d);
}

bool mineInStock(const Menu& menu)
{
    return menu.world->console->mineFieldStock > 0;
}

bool scored(const Menu& menu)
{
    return menu.world->console->score > 0;
}

// The program test's battle: the bot holds out until the first mine field
// arrives, which goes on the grass at x 250; the score has risen by then. The
// run ends paused with the crosshair over the field, where the marker shows
// the ground taken.
void mineField(ScenarioDriver& d)
{
    d.autoPlace = false;
    d.wait(5);
    mainButton(d, START);
    d.battle(3000, mineInStock);
    d.aim(250.0f, 690.0f);
    d.press(ScenarioDriver::keyBit(KEY_1));
    d.battle(3000, scored);
    d.aim(250.0f, 300.0f);
    d.wait(3);
    d.press(ScenarioDriver::keyBit(KEY_ESC));
    d.wait(250);
}

// Score pop-ups switched off on the More options page (either arrow
// switches them), then a battle until the first kill, whose number the run
// keeps on screen paused for 10 s; beside it the control, which clicks the
// row's middle between the arrows and so leaves them on. The two click on
// the same ticks, so their battles are the same one.
void popups(ScenarioDriver& d, float offset)
{
    d.wait(5);
    mainButton(d, OPTIONS);
    const float cx = static_cast<float>(page(d).centreX);
    d.click(cx, MORE_OPTIONS_Y);
    d.click(cx + offset, POPUPS_Y);
    backButton(d);
    backButton(d);
    mainButton(d, START);
    d.battle(3000, scored);
    d.press(ScenarioDriver::keyBit(KEY_ESC));
    d.wait(250);
}

void popupsOff(ScenarioDriver& d)
{
    popups(d, -ARROW_OFFSET);
}

void popupsOn(ScenarioDriver& d)
{
    popups(d, 0.0f);
}

// Nobody at the guns: the orks land, bombs and soldiers take the defences
// apart, and the game ends on its own.
void unattended(ScenarioDriver& d)
{
    d.wait(5);
    mainButton(d, START);
    for (int i = 0; i < 6000 && d.menu.screenState == Menu::Playing; i++)
        d.wait(1);
    typeName(d, "NOBODY");
    backButton(d);
}

// The demo: the bot at the guns for a little over the demo's minute, then
// the game ends where it stands. Short, so the file stays small.
void demo(ScenarioDriver& d)
{
    d.huntBusses = true;
    d.wait(5);
    mainButton(d, START);
    d.battle(1600, gameOver);
}

}   // namespace

const Scenario DEMO = {"demo", demo};

const Scenario SCENARIOS[] = {
    {"frontend", frontEnd},   {"battle", longBattle},   {"unattended", unattended},
    {"minefield", mineField}, {"popupsoff", popupsOff}, {"popupson", popupsOn},
};
const size_t SCENARIO_COUNT = sizeof SCENARIOS / sizeof SCENARIOS[0];
