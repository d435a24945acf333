#include "app/Menu.h"

#include <string>

#include "console/Console.h"
#include "files/GameFolders.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "screens/HighScoreTable.h"
#include "screens/PageLayout.h"
#include "world/GameFigures.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int NAME_LEFT = 50;       // pixels right of the title art
constexpr int SCORE_LEFT = 300;     // pixels right of the title art
constexpr int TABLE_BOTTOM = 100;   // pixels from the back button's top to the row below the lowest
constexpr int ROW_STEP = 30;        // pixels
constexpr int FIGURES_DROP = 30;    // pixels from the lowest row to the figures below it
constexpr int FIGURE_STEP = 18;     // pixels between lines of figures
constexpr int FONT_WIDTH = 8;       // pixels per character of the library's font
static_assert((SCORE_LEFT - NAME_LEFT) / FONT_WIDTH > HighScoreTable::NAME_SHOWN,
              "the longest name leaves a blank before its score");

// The last game, under the table: what the player did besides score, read
// from its summary line (GameFigures::summaryLine), so a game of an earlier
// run reads as one just played. Four short lines fit between the lowest row
// and the back button.
void drawFigures(BITMAP* target, int x, int y, const LastGame& game)
{
    const int yellow = makecol(255, 255, 0);
    const int seconds = game.figure("seconds");
    const int shots = game.figure("shots");
    const int hitPercent = shots > 0 ? static_cast<int>(100LL * game.figure("hits") / shots) : 0;
    textprintf_ex(target, font, x, y, yellow, 0, "Last game, %s: survived %d:%02d",
                  game.date.c_str(), seconds / 60, seconds % 60);
    y += FIGURE_STEP;
    textprintf_ex(target, font, x, y, yellow, 0, "Shots fired %d, hit rate %d%%", shots,
                  hitPercent);
    y += FIGURE_STEP;
    textprintf_ex(target, font, x, y, yellow, 0, "Orks downed %d, bombs shot %d",
                  game.figure("soldiers"), game.figure("bombs"));
    y += FIGURE_STEP;
    textprintf_ex(target, font, x, y, yellow, 0,
                  "Planes: biplanes %d, props %d, jets %d, busses %d", game.figure("biplanes"),
                  game.figure("props"), game.figure("jets"), game.figure("busses"));
}

}   // namespace

void Menu::loadHighScores(const std::string& source)
{
    HighScoreTable(highScores, highNames).load(source.c_str());
}

// The table changes in memory even when the file cannot be written, so the
// scores page shows the new row for the rest of the run.
void Menu::enterScore()
{
    HighScoreTable table(highScores, highNames);
    const int score = world->console->score;
    table.insert(score, nameBuffer);
    // An equal score goes in above the old ones: the highest row holding it.
    for (int i = HighScoreTable::ROWS - 1; i >= 0; --i) {
        if (highScores[i] == score) {
            newRow = i;
            break;
        }
    }
    scoreToKeep = true;
    if (newRow >= 0) {
        lastGame.name = highNames[newRow];
        lastGameToKeep = true;
    }
}

// The kept file is asked for again here: a player's folder is only made when
// a score needs it. Another copy of the game may have written the file since
// this one read it, so the row is entered into the file as it is now, which
// the page then shows.
AtomicFile::SaveResult Menu::writeHighScores(const Paths& paths, int score, const char* name,
                                             long long waitMs, bool lastTry, std::string& problem)
{
    if (!writesFiles)
        return AtomicFile::SaveResult::Done;
    const std::string path = paths.highScoreFile();
    if (!GameFolders::prepareHighScoreFile(path, paths, problem))
        return AtomicFile::SaveResult::Failed;
    return HighScoreTable(highScores, highNames)
        .update(path.c_str(), GameFolders::GAME_TABLE, score, name, waitMs, lastTry);
}

// The highest score stands at the top, so row i is drawn upwards from the
// back button.
void Menu::drawScores()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page = drawBackPage(scoresOff);

    const int green = makecol(55, 255, 55);
    const int yellow = makecol(255, 255, 0);
    // Straight after the game its row is known; later it is found again.
    const int lit = newRow >= 0 ? newRow : lastGame.rowIn(HighScoreTable(highScores, highNames));
    for (int i = 0; i < HighScoreTable::ROWS; ++i) {
        const int rowY = page.backTop - TABLE_BOTTOM - ROW_STEP * (i + 1);
        const int colour = i == lit ? yellow : green;
        textout_ex(target, font, highNames[i], page.titleWidth + NAME_LEFT, rowY, colour, 0);
        textprintf_ex(target, font, page.titleWidth + SCORE_LEFT, rowY, colour, 0, "%d",
                      highScores[i]);
    }
    if (lastGame.known())
        drawFigures(target, page.titleWidth + NAME_LEFT,
                    page.backTop - TABLE_BOTTOM - ROW_STEP + FIGURES_DROP, lastGame);
}

void Menu::loadLastGame(const std::string& path)
{
    lastGame.load(path);
}

bool Menu::writeLastGame(const Paths& paths, std::string& problem)
{
    lastGameToKeep = false;
    if (!writesFiles)
        return true;
    const std::string path = paths.lastGameFile();
    if (path.empty()) {
        problem = "no folder for the replays";
        return false;
    }
    return UserFolders::create(paths.replays, problem) && lastGame.save(path, problem);
}

PageLayout Menu::drawBackPage(BITMAP* heading)
{
    const PageLayout page(titleBitmap);
    page.drawFrame(world->backBuffer, titleBitmap, heading);
    page.drawButton(world->backBuffer, backOn, backOff, page.backTop, world->crosshair->x,
                    world->crosshair->y);
    return page;
}

// Serves the scores page and the credits page alike.
void Menu::tickBackButton(const TickInput& input)
{
    if (!clickReleased(input))
        return;
    const PageLayout page(titleBitmap);
    if (page.overButton(world->crosshair->x, world->crosshair->y, page.backTop)) {
        screenState = MainMenu;
        newRow = -1;
    }
}
