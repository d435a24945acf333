/*
 * Swaps the Menu's reader pointer and routes its calls to the newest hook.
 */
#include "replay/MickeyHook.h"

#include "app/Menu.h"

namespace {

MickeyHook* active = nullptr;

}   // namespace

MickeyHook::MickeyHook(Menu& menu) : menu(menu), previousReader(menu.readMickeys)
{
    active = this;
    menu.readMickeys = read;
}

MickeyHook::~MickeyHook()
{
    // A hook displaced by a newer one leaves the reader alone.
    if (active == this) {
        menu.readMickeys = previousReader;
        active = nullptr;
    }
}

void MickeyHook::read(int* mickeysX, int* mickeysY)
{
    active->startOfTick(mickeysX, mickeysY);
}
