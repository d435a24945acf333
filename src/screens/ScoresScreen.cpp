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
constexpr int MARK_LEFT = 400;      // pixels right of the title art: the watch marks
constexpr int ROW_ABOVE = 11;       // pixels of a row's band above its text
constexpr int LAST_RUN_LINE = 4;    // figure lines below the first: the last run's mark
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

// The band of table row i (the text's top at rowY) and of the last run's
// line, as the page is drawn: a click anywhere in it, right of the title art.
int rowTop(const PageLayout& page, int row)
{
    if (row == WatchList::LAST_RUN)
        return page.backTop - TABLE_BOTTOM - ROW_STEP + FIGURES_DROP + FIGURE_STEP * LAST_RUN_LINE;
    return page.backTop - TABLE_BOTTOM - ROW_STEP * (row + 1);
}

bool inRow(const PageLayout& page, int row, float x, float y)
{
    const int top = rowTop(page, row) - ROW_ABOVE;
    const int height = row == WatchList::LAST_RUN ? FIGURE_STEP : ROW_STEP;
    return x > page.titleWidth && y >= top && y < top + height;
}

void drawMark(BITMAP* target, const PageLayout& page, const WatchList::Mark& mark)
{
    const int colour =
        mark.replay.state == KeptReplays::Ok ? makecol(0, 200, 255) : makecol(160, 160, 160);
    const int y = rowTop(page, mark.row);
    if (mark.row == WatchList::LAST_RUN) {
        textprintf_ex(target, font, page.titleWidth + NAME_LEFT, y, colour, 0,
                      "Last run (last.flr): %s", WatchList::word(mark.replay.state));
        return;
    }
    textprintf_ex(target, font, page.titleWidth + MARK_LEFT, y, colour, 0, "[%s]",
                  WatchList::word(mark.replay.state));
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
    for (const WatchList::Mark& mark : watchList.marks)
        drawMark(target, page, mark);
    if (!watchList.problem.empty())
        textout_ex(target, font, watchList.problem.c_str(), page.titleWidth + NAME_LEFT,
                   rowTop(page, HighScoreTable::ROWS), makecol(255, 90, 90), 0);
}

// A click on a row with a mark asks for its replay, or says why it cannot
// play; the page stays as it is either way, so a run replays the same
// whether or not the theatre took the ask.
void Menu::tickScores(const TickInput& input)
{
    if (clickReleased(input)) {
        const PageLayout page(titleBitmap);
        const float x = world->crosshair->x;
        const float y = world->crosshair->y;
        for (size_t i = 0; i < watchList.marks.size(); ++i) {
            const WatchList::Mark& mark = watchList.marks[i];
            if (!inRow(page, mark.row, x, y))
                continue;
            if (mark.replay.state == KeptReplays::Ok) {
                watchList.asked = static_cast<int>(i);
                watchList.problem.clear();
            } else {
                watchList.problem = mark.replay.reason;
            }
        }
    }
    tickBackButton(input);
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
