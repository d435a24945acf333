/*
 * Turns Allegro's display-switch callbacks into two atomic flags: whether the window has focus
 * now, and whether it was lost since last asked.
 */
#include "input/FocusWatch.h"

#include <allegro.h>
#include <atomic>

namespace {

std::atomic<bool> lost{false};
std::atomic<bool> hasFocus{true};

void switchedOut()
{
    hasFocus = false;
    lost = true;
}

void switchedIn()
{
    hasFocus = true;
}

}   // namespace

bool FocusWatch::install()
{
    // The window keeps running in the background; the game pauses itself.
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0)
        return false;
    return set_display_switch_callback(SWITCH_OUT, switchedOut) == 0 &&
           set_display_switch_callback(SWITCH_IN, switchedIn) == 0;
}

bool FocusWatch::takeLost()
{
    // Reads and clears in one step; several losses between calls count as one.
    return lost.exchange(false);
}

bool FocusWatch::focused()
{
    return hasFocus;
}
