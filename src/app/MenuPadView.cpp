#include "app/MenuPadView.h"

#include "app/Menu.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "world/World.h"

MenuPadView::MenuPadView(Menu& menu) : menu(menu) {}

bool MenuPadView::namePrompt() const
{
    return menu.namePromptShown();
}

int MenuPadView::defencesStanding() const
{
    // Mine fields are used up rather than destroyed; the guns are what the
    // orks and bombs take from the player. The page a lost battle ends on
    // still counts, so the last gun's fall is felt too.
    if (menu.screenState != Menu::Playing && menu.screenState != Menu::GameOver)
        return -1;
    int standing = 0;
    for (const Cannon* cannon : menu.world->cannons)
        standing += cannon->deployed ? 1 : 0;
    for (const MachineGunNest* nest : menu.world->nests)
        standing += nest->deployed ? 1 : 0;
    return standing;
}

bool MenuPadView::rumbleWanted() const
{
    return menu.rumble;
}
