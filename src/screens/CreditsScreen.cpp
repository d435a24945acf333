#include "app/Menu.h"

#include "screens/PageLayout.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// Each line centred on the right-hand column, pixels below y0 = 3 a / 2.
struct CreditLine {
    int offset;
    const char* text;
};

// The pictures, sounds and tunes are made by the game's own generator, so
// the team is credited for all of them; there is no web site to name.
constexpr CreditLine CREDITS[] = {
    {15, "Programming and Art"},
    {30, "The Flak Line team"},
    {45, "Made with the Allegro 4 game library"},
    {75, "Voices:"},
    {90, "The Flak Line team"},
    {120, "Beta Testing:"},
    {135, "The Flak Line team, Xvfb, xdotool"},
    {165, "Sound FX:"},
    {180, "Made for this game by the Flak Line team"},
    {210, "Music:"},
    {225, "It's Raining Men - the Flak Line team"},
    {240, "O Fortuna - the Flak Line team"},
    {255, "Mars - the Flak Line team"},
    {270, "Infernal Dance - the Flak Line team"},
};

}   // namespace

void Menu::drawCredits()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page = drawBackPage(creditsOff);

    const int y0 = (3 * page.rowHeight) / 2;
    const int green = makecol(55, 255, 55);
    for (const CreditLine& line : CREDITS)
        textout_centre_ex(target, font, line.text, page.centreX, y0 + line.offset, green, 0);
}
