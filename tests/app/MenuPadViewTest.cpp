// What the pad sees of the Menu between ticks: the cannons and nests
// standing while a battle is played or has just been lost, nothing (-1) on
// the other pages; the name prompt only when the score enters the table.
#include <gtest/gtest.h>

#include "app/Menu.h"
#include "app/MenuPadView.h"
#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "support/GameData.h"
#include "world/World.h"

namespace {

TEST(MenuPadView, CountsTheGunsStandingInABattleAndNothingElsewhere)
{
    Menu& menu = headless::newMenu();
    const MenuPadView view(menu);
    EXPECT_EQ(view.defencesStanding(), -1);
    menu.world->reset();
    menu.screenState = Menu::Playing;
    int standing = 0;
    for (const Cannon* cannon : menu.world->cannons)
        standing += cannon->deployed ? 1 : 0;
    for (const MachineGunNest* nest : menu.world->nests)
        standing += nest->deployed ? 1 : 0;
    ASSERT_GT(standing, 0);
    EXPECT_EQ(view.defencesStanding(), standing);
    menu.world->cannons[0]->deployed = !menu.world->cannons[0]->deployed;
    const int changed = menu.world->cannons[0]->deployed ? standing + 1 : standing - 1;
    EXPECT_EQ(view.defencesStanding(), changed);
    for (int state : {Menu::Paused, Menu::Scores, Menu::MainMenu})
        EXPECT_EQ((menu.screenState = state, view.defencesStanding()), -1) << state;

    menu.world->console->score = menu.highScores[0];
    menu.endGame();
    EXPECT_EQ(view.defencesStanding(), changed);
    EXPECT_FALSE(view.namePrompt());
    menu.world->console->score = menu.highScores[0] + 1;
    EXPECT_TRUE(view.namePrompt());
    menu.rumble = false;
    EXPECT_FALSE(view.rumbleWanted());
}

}   // namespace
