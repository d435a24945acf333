#include "app/Menu.h"

#include <cstring>

#include "console/Console.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "input/LetterPicker.h"
#include "screens/HighScoreTable.h"
#include "screens/PageLayout.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int TYPED_MAX = HighScoreTable::NAME_SHOWN;   // characters typed at most
constexpr int SPACE_ENTRY = 29;                         // keyWasDown entry of the space bar
constexpr int BACKSPACE_ENTRY = 0;                      // keyWasDown entry of backspace
constexpr int ESC_ENTRY = 27;                           // keyWasDown entry of Esc

constexpr int CONTENT_LEFT = 100;    // pixels right of the title art: x0
constexpr int HEADING_CUT_X = 175;   // pixels into the scores heading art
constexpr int HEADING_CUT_W = 189;   // pixels
constexpr int HEADING_TOP = 10;      // pixels
constexpr int SCORE_LABEL_X = 30;    // pixels from x0
constexpr int FIGURE_X = 150;        // pixels from x0: every number
constexpr int PROMPT_X = -30;        // pixels from x0
constexpr int NAME_X = 130;          // pixels from x0, the name's centre
constexpr int PICTURE_RIGHT = 120;   // pixels from x0: right edge of every tally picture
constexpr int PROMPT_DROP = 25;      // pixels
constexpr int NAME_DROP = 25;        // pixels
constexpr int AFTER_NAME = 20;       // pixels
constexpr int NO_PROMPT_DROP = 70;   // pixels: the tally starts at the same line either way
// The pad's letter picker, in the gap between the name and the tally.
constexpr int PICKER_DROP = 11;         // pixels below the name's top
constexpr int PICKER_HALF = 6;          // pixels, half the letter's box
constexpr int PICKER_HINT_ABOVE = 14;   // pixels from the hint's top to Continue's
constexpr const char* PICKER_HINT = "Pad: up/down letter, A types, B deletes, Start continues";

// The tally rows: picture, text drop below the picture's top, step to the next row.
struct TallyRow {
    int textDrop;   // pixels
    int step;       // pixels
};
constexpr TallyRow TALLY_ROWS[5] = {{20, 70}, {35, 90}, {20, 70}, {35, 95}, {35, 0}};

}   // namespace

// Keys count on the tick they go down; keyWasDown holds the previous tick's
// state, refreshed by the Menu after this runs. Several letters pressed in the
// same tick are typed in alphabetical order.
void Menu::tickGameOver(const TickInput& input)
{
    for (int code = KEY_A; code <= KEY_Z; ++code) {
        if (input.keyDown(code) && !keyWasDown[code] && nameLength < TYPED_MAX)
            nameBuffer[nameLength++] = static_cast<char>('A' + code - KEY_A);
    }
    if (input.keyDown(KEY_SPACE) && !keyWasDown[SPACE_ENTRY] && nameLength < TYPED_MAX)
        nameBuffer[nameLength++] = '_';
    if (input.keyDown(KEY_BACKSPACE) && !keyWasDown[BACKSPACE_ENTRY] && nameLength > 0)
        nameBuffer[--nameLength] = '\0';

    // Esc (a pad's Start) is the page's Continue, for a player who has no
    // pointer at hand to reach the button.
    bool continues = input.keyDown(KEY_ESC) && !keyWasDown[ESC_ENTRY];
    if (clickReleased(input)) {
        const PageLayout page(titleBitmap);
        continues =
            continues || page.overButton(world->crosshair->x, world->crosshair->y, page.backTop);
    }
    if (continues) {
        keepQualifyingScore();
        screenState = Scores;
    }
}

bool Menu::namePromptShown()
{
    return screenState == GameOver &&
           HighScoreTable(highScores, highNames).qualifies(world->console->score);
}

void Menu::keepQualifyingScore()
{
    if (HighScoreTable(highScores, highNames).qualifies(world->console->score))
        enterScore();
}

// The letter a pad's A types, in a box under the place it will take in the
// name, and what the pad's buttons do, in a line above Continue.
void Menu::drawLetterPicker(BITMAP* target, const PageLayout& page, int nameCentreX, int nameTop)
{
    const int yellow = makecol(255, 255, 0);
    const int nameLeft = nameCentreX - text_length(font, nameBuffer) / 2;
    char before[sizeof nameBuffer];
    std::memcpy(before, nameBuffer, static_cast<size_t>(nameLength));
    before[nameLength] = '\0';
    const int centreX = nameLeft + text_length(font, before) + text_length(font, "M") / 2;
    const int top = nameTop + PICKER_DROP;
    rectfill(target, centreX - PICKER_HALF, top, centreX + PICKER_HALF, top + 2 * PICKER_HALF,
             makecol(0, 0, 160));
    rect(target, centreX - PICKER_HALF, top, centreX + PICKER_HALF, top + 2 * PICKER_HALF, yellow);
    const char shown[2] = {letterPicker->letter() == ' ' ? '_' : letterPicker->letter(), '\0'};
    textout_centre_ex(target, font, shown, centreX + 1,
                      top + PICKER_HALF - text_height(font) / 2 + 1, yellow, -1);
    textout_centre_ex(target, font, PICKER_HINT, page.centreX, page.backTop - PICKER_HINT_ABOVE,
                      makecol(200, 200, 200), -1);
}

void Menu::drawGameOver()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page(titleBitmap);
    const Console* console = world->console;
    const int yellow = makecol(255, 255, 0);
    const int x0 = page.titleWidth + CONTENT_LEFT;

    PageLayout::drawArt(target, titleBitmap, 0, 0, page.titleWidth, target->h);
    rectfill(target, page.titleWidth, 0, page.screenW, page.screenH, makecol(0, 0, 0));
    blit(scoresOff, target, HEADING_CUT_X, 0, x0, HEADING_TOP, HEADING_CUT_W, scoresOff->h);

    int y = HEADING_TOP + page.rowHeight;
    textout_centre_ex(target, font, "Final Score:", x0 + SCORE_LABEL_X, y, yellow, 0);
    textprintf_ex(target, font, x0 + FIGURE_X, y, yellow, 0, "%d", console->score);
    y += page.rowHeight / 8;

    if (HighScoreTable(highScores, highNames).qualifies(console->score)) {
        y += PROMPT_DROP;
        textout_ex(target, font, "New High Score please enter your name:", x0 + PROMPT_X, y, yellow,
                   0);
        y += NAME_DROP;
        textout_centre_ex(target, font, nameBuffer, x0 + NAME_X, y, yellow, 0);
        if (letterPicker && letterPicker->shown)
            drawLetterPicker(target, page, x0 + NAME_X, y);
        y += AFTER_NAME;
    } else {
        y += NO_PROMPT_DROP;
    }

    const Plane* plane = world->planes[0];
    BITMAP* const pictures[5] = {plane->kindBitmaps[0][0], plane->kindBitmaps[1][0],
                                 plane->kindBitmaps[2][0], plane->kindBitmaps[3][0],
                                 world->orks[0]->driftBitmap};
    const int counts[5] = {console->planesDowned[0], console->planesDowned[1],
                           console->planesDowned[2], console->planesDowned[3], console->orksKilled};
    for (int row = 0; row < 5; ++row) {
        BITMAP* picture = pictures[row];
        if (picture)
            draw_sprite(target, picture, x0 + PICTURE_RIGHT - picture->w, y);
        textprintf_ex(target, font, x0 + FIGURE_X, y + TALLY_ROWS[row].textDrop, yellow, 0, "%d",
                      counts[row]);
        y += TALLY_ROWS[row].step;
    }

    page.drawButton(target, backOn, backOff, page.backTop, world->crosshair->x,
                    world->crosshair->y);
}
