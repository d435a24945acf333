#include "app/Menu.h"

#include <string>

#include "console/Console.h"
#include "enemies/Plane.h"
#include "files/GameFolders.h"
#include "files/Paths.h"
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

// The game just played, under the table: what the player did besides score.
// Four short lines fit between the lowest row and the back button.
void drawFigures(BITMAP* target, int x, int y, const World& world)
{
    const Console& console = *world.console;
    const GameFigures& figures = *world.figures;
    const int yellow = makecol(255, 255, 0);
    const int seconds = console.ticks / GameFigures::TICKS_PER_SECOND;
    static_assert(Plane::BIPLANE == 0 && Plane::PROPELLER == 1 && Plane::JET == 2 &&
                  Plane::BUSS == 3 && Console::PLANE_KINDS == 4);
    const int* planes = console.planesDowned;
    textprintf_ex(target, font, x, y, yellow, 0, "This game: survived %d:%02d", seconds / 60,
                  seconds % 60);
    y += FIGURE_STEP;
    textprintf_ex(target, font, x, y, yellow, 0, "Shots fired %d, hit rate %d%%",
                  figures.shotsFired, figures.hitPercent());
    y += FIGURE_STEP;
    textprintf_ex(target, font, x, y, yellow, 0, "Orks downed %d, bombs shot %d",
                  console.orksKilled, figures.bombsShot);
    y += FIGURE_STEP;
    textprintf_ex(target, font, x, y, yellow, 0,
                  "Planes: biplanes %d, props %d, jets %d, busses %d", planes[0], planes[1],
                  planes[2], planes[3]);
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
    for (int i = 0; i < HighScoreTable::ROWS; ++i) {
        const int rowY = page.backTop - TABLE_BOTTOM - ROW_STEP * (i + 1);
        const int colour = i == newRow ? yellow : green;
        textout_ex(target, font, highNames[i], page.titleWidth + NAME_LEFT, rowY, colour, 0);
        textprintf_ex(target, font, page.titleWidth + SCORE_LEFT, rowY, colour, 0, "%d",
                      highScores[i]);
    }
    if (afterGame)
        drawFigures(target, page.titleWidth + NAME_LEFT,
                    page.backTop - TABLE_BOTTOM - ROW_STEP + FIGURES_DROP, *world);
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
        afterGame = false;
    }
}
