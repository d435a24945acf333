#include "app/Menu.h"

#include <string>

#include "console/Console.h"
#include "files/GameFolders.h"
#include "screens/HighScoreTable.h"
#include "screens/PageLayout.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int NAME_LEFT = 50;       // pixels right of the title art
constexpr int SCORE_LEFT = 300;     // pixels right of the title art
constexpr int TABLE_BOTTOM = 100;   // pixels from the back button's top to the row below the lowest
constexpr int ROW_STEP = 30;        // pixels

}   // namespace

void Menu::loadHighScores()
{
    HighScoreTable(highScores, highNames).load(GameFolders::highScoreSource().c_str());
}

// The table changes in memory even when the file cannot be written, so the
// scores page shows the new row for the rest of the run. The kept file is
// asked for again here: a player's folder is only made when a score needs it.
// Another copy of the game may have written the file since this one read
// it, so the row is entered into the file as it is now, which the page then
// shows.
void Menu::saveHighScores()
{
    HighScoreTable table(highScores, highNames);
    table.insert(world->console->score, nameBuffer);
    if (!writesFiles)
        return;
    const std::string path = GameFolders::highScoreFile();
    if (GameFolders::prepareHighScoreFile(path))
        table.update(path.c_str(), GameFolders::GAME_TABLE, world->console->score, nameBuffer);
}

// The highest score stands at the top, so row i is drawn upwards from the
// back button.
void Menu::drawScores()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page(titleBitmap);
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;
    page.drawFrame(target, titleBitmap, scoresOff);
    page.drawButton(target, backOn, backOff, page.backTop, x, y);

    const int green = makecol(55, 255, 55);
    for (int i = 0; i < HighScoreTable::ROWS; ++i) {
        const int rowY = page.backTop - TABLE_BOTTOM - ROW_STEP * (i + 1);
        textout_ex(target, font, highNames[i], page.titleWidth + NAME_LEFT, rowY, green, 0);
        textprintf_ex(target, font, page.titleWidth + SCORE_LEFT, rowY, green, 0, "%d",
                      highScores[i]);
    }
}

// Serves the scores page and the credits page alike.
void Menu::tickBackButton()
{
    if (!clickReleased())
        return;
    const PageLayout page(titleBitmap);
    if (page.overButton(world->crosshair->x, world->crosshair->y, page.backTop))
        screenState = MainMenu;
}
