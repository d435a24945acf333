#include "app/HeadlessAllegro.h"

#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int COLOUR_DEPTH = 16;   // bits per pixel, as the game runs

// Only answers SCREEN_W and SCREEN_H; any call that needs a real mode would
// crash, so nothing ever sets one.
GFX_DRIVER fakeDriver;
bool started = false;

// Runs before the library's own exit handler (atexit is last-in, first-out),
// so allegro_exit never tries to shut down the stand-in driver.
void dropFakeDriver()
{
    gfx_driver = nullptr;
}

}   // namespace

void HeadlessAllegro::start()
{
    if (started)
        return;
    started = true;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(COLOUR_DEPTH);
    std::memset(&fakeDriver, 0, sizeof fakeDriver);
    fakeDriver.name = "headless";
    fakeDriver.desc = "headless";
    fakeDriver.ascii_name = "headless";
    fakeDriver.w = SCREEN_WIDTH;
    fakeDriver.h = SCREEN_HEIGHT;
    gfx_driver = &fakeDriver;
    atexit(dropFakeDriver);
}
