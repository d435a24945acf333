#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "app/Menu.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "screens/HighScoreTable.h"
#include "screens/LastGame.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

const PageLayout LAST_PAGE(1024, 768, headless::TITLE_WIDTH);

// Yellow pixels of the scores page in the lines y0..y1 right of the title.
int yellowIn(BITMAP* b, int y0, int y1)
{
    const int yellow = makecol(255, 255, 0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = LAST_PAGE.titleWidth; x < 1024; ++x)
            n += getpixel(b, x, y) == yellow ? 1 : 0;
    return n;
}

int rowTop(int row)
{
    return LAST_PAGE.backTop - 100 - 30 * (row + 1);
}

class LastGameKept : public testing::Test, public ScratchFolder {
protected:
    LastGameKept()
        : ScratchFolder("last-game"), data("XDG_DATA_HOME", folder.c_str()),
          paths(Paths::of(headless::gameDataFolder()))
    {}

    // A game of `score` that ends and enters the table as `name`, its
    // figures written as the run's services write them.
    Menu& playedGame(int score, const char* name)
    {
        Menu& menu = headless::newMenu();
        Console& console = *menu.world->console;
        console.score = score;
        console.ticks = 95 * 25;
        console.orksKilled = 12;
        menu.endGame();
        std::strcpy(menu.nameBuffer, name);
        menu.enterScore();
        EXPECT_TRUE(menu.lastGameToKeep);
        std::string problem;
        EXPECT_TRUE(menu.writeLastGame(paths, problem)) << problem;
        EXPECT_FALSE(menu.lastGameToKeep);
        return menu;
    }

    const headless::ScopedEnv data;
    const Paths paths;
};

// After a restart the scores page, opened from the menu, still shows the
// last game's figures with its date, and its row lit while it is in the
// table.
TEST_F(LastGameKept, ItsFiguresAndRowOutliveTheRun)
{
    Menu& first = playedGame(5000, "ACE");
    ASSERT_GE(first.newRow, 0);
    const int row = first.newRow;

    Menu& next = headless::newMenu();
    std::memcpy(next.highScores, first.highScores, sizeof next.highScores);
    std::memcpy(next.highNames, first.highNames, sizeof next.highNames);
    next.loadLastGame(paths.lastGameFile());
    ASSERT_TRUE(next.lastGame.known());
    EXPECT_EQ(next.lastGame.date, first.lastGame.date);
    EXPECT_EQ(next.lastGame.date.size(), std::strlen("2027-01-04 07:05")) << next.lastGame.date;
    EXPECT_EQ(next.lastGame.figure("seconds"), 95);
    EXPECT_EQ(next.lastGame.figure("soldiers"), 12);
    EXPECT_EQ(next.newRow, -1);

    next.screenState = Menu::Scores;
    next.draw();
    BITMAP* page = next.world->backBuffer;
    for (int i = 0; i < HighScoreTable::ROWS; ++i)
        EXPECT_EQ(yellowIn(page, rowTop(i), rowTop(i) + 8) > 0, i == row) << "row " << i;
    EXPECT_GT(yellowIn(page, LAST_PAGE.backTop - 100, LAST_PAGE.backTop - 100 + 4 * 18), 200);

    // Pushed out of the table by ten better games: the figures stay, no row
    // is lit.
    for (int i = 0; i < HighScoreTable::ROWS; ++i)
        HighScoreTable(next.highScores, next.highNames).insert(9000 + i, "BEST");
    EXPECT_EQ(next.lastGame.rowIn(HighScoreTable(next.highScores, next.highNames)), -1);
    next.draw();
    EXPECT_EQ(yellowIn(page, rowTop(HighScoreTable::ROWS - 1), rowTop(0) + 8), 0);
    EXPECT_GT(yellowIn(page, LAST_PAGE.backTop - 100, LAST_PAGE.backTop - 100 + 4 * 18), 200);
}

// A game that did not enter the table is kept too, with no row; a file
// without figures is no last game.
TEST_F(LastGameKept, AGameOutsideTheTableAndDamagedFiles)
{
    Menu& menu = headless::newMenu();
    menu.world->console->score = 0;
    menu.endGame();
    std::string problem;
    ASSERT_TRUE(menu.writeLastGame(paths, problem)) << problem;
    LastGame read;
    ASSERT_TRUE(read.load(paths.lastGameFile()));
    EXPECT_TRUE(read.name.empty());
    EXPECT_EQ(read.rowIn(HighScoreTable(menu.highScores, menu.highNames)), -1);
    EXPECT_EQ(read.figures, menu.lastGame.figures);

    for (const char* text : {"", "date = 2027-01-01 10:00\n", "figures = seconds=4\n",
                             "figures=score=5\n", "\x01\x02\xff"}) {
        std::ofstream(paths.lastGameFile(), std::ios::trunc) << text;
        EXPECT_FALSE(read.load(paths.lastGameFile())) << text;
        EXPECT_FALSE(read.known()) << text;
    }
    std::ofstream(paths.lastGameFile(), std::ios::trunc)
        << "name = ACE\r\nfigures = score=5 seconds=4\r\n";
    EXPECT_TRUE(read.load(paths.lastGameFile()));
    EXPECT_EQ(read.name, "ACE");
    EXPECT_EQ(read.figure("score"), 5);
}

}   // namespace
