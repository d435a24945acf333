#include "support/Headless.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A graphics driver that only answers SCREEN_W and SCREEN_H. Any call that
// needs a real mode would crash, so the tests never set one.
GFX_DRIVER fakeDriver;
bool started = false;

// Runs before Allegro's own exit handler (atexit is last-in, first-out), so
// allegro_exit never tries to shut down the stand-in driver.
void dropFakeDriver()
{
    gfx_driver = nullptr;
}

}   // namespace

namespace headless {

void start()
{
    if (started)
        return;
    started = true;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(16);
    std::memset(&fakeDriver, 0, sizeof fakeDriver);
    fakeDriver.name = "headless";
    fakeDriver.desc = "headless";
    fakeDriver.ascii_name = "headless";
    fakeDriver.w = SCREEN_WIDTH;
    fakeDriver.h = SCREEN_HEIGHT;
    gfx_driver = &fakeDriver;
    atexit(dropFakeDriver);
}

void clearInput()
{
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = 0;
    mouse_b = 0;
    mouse_x = 0;
    mouse_y = 0;
}

const char* gameDir()
{
    const char* dir = std::getenv("FLAKLINE_GAME_DIR");
    return dir ? dir : "";
}

}   // namespace headless
