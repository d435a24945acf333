#include "app/Menu.h"

#include <string>

#include "app/GameVersion.h"
#include "screens/PageLayout.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int VERSION_ROW = 6;   // the version line sits one row step below Exit

// Counts from 1 because row 0 of the layout is the heading; the picture arrays in drawMainMenu
// must keep this order, shifted by one.
enum MainButton { StartButton = 1, OptionsButton, ScoresButton, CreditsButton, ExitButton };

}   // namespace

// Any key, button, movement or focus change is input; a held one too.
void Menu::countIdle(const TickInput& input)
{
    if (screenState != MainMenu || !(input == TickInput())) {
        idleTicks = 0;
        return;
    }
    if (++idleTicks >= ATTRACT_IDLE_TICKS) {
        idleTicks = 0;
        demoAsked = attract;
    }
}

void Menu::tickMainMenu(const TickInput& input)
{
    if (!clickReleased(input))
        return;
    const PageLayout page(titleBitmap);
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;

    // Only the position at release counts; the rows do not overlap, so at
    // most one of these tests holds.
    if (page.overButton(x, y, page.mainButtonTop(StartButton))) {
        // Resuming from the pause page also enters Playing but skips this reset, so there the old
        // game goes on.
        world->reset();
        screenState = Playing;
    }
    if (page.overButton(x, y, page.mainButtonTop(OptionsButton)))
        screenState = Options;
    if (page.overButton(x, y, page.mainButtonTop(ScoresButton)))
        screenState = Scores;
    if (page.overButton(x, y, page.mainButtonTop(CreditsButton)))
        screenState = Credits;
    if (page.overButton(x, y, page.mainButtonTop(ExitButton)))
        quitRequested = true;
}

void Menu::drawMainMenu()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page(titleBitmap);
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;

    page.drawFrame(target, titleBitmap, mainOff);
    BITMAP* const lit[] = {startOn, optionsOn, scoresOn, creditsOn, exitOn};
    BITMAP* const unlit[] = {startOff, optionsOff, scoresOff, creditsOff, exitOff};
    for (int k = StartButton; k <= ExitButton; k++)
        page.drawButton(target, lit[k - 1], unlit[k - 1], page.mainButtonTop(k), x, y);

    textout_centre_ex(target, font, (std::string("Version ") + GameVersion::TEXT).c_str(),
                      page.centreX, page.mainButtonTop(VERSION_ROW), makecol(55, 255, 55), 0);
}
