#include "platform/HeadlessAllegro.h"

#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/GamePicture.h"

namespace {

constexpr int COLOUR_DEPTH = 16;   // bits per pixel, as the game runs

// Only answers SCREEN_W and SCREEN_H; any call that needs a real mode would
// crash, so nothing ever sets one.
GFX_DRIVER fakeDriver;
// Without a system driver the library has no timer, and starting one
// crashes; yet the options page starts a tune, which asks for a timer to
// play it. This one accepts every timed callback and never calls it, so a
// tune "plays" in silence, as nothing can be heard here anyway.
TIMER_DRIVER silentTimer;

int acceptTimer(void (*)(), long)
{
    return 0;
}
void dropTimer(void (*)()) {}
int acceptParamTimer(void (*)(void*), void*, long)
{
    return 0;
}
void dropParamTimer(void (*)(void*), void*) {}
// The library's own rest() would wait for a callback this timer never
// calls; a plain sleep keeps rest() meaning what it says.
void sleepFor(unsigned int milliseconds, void (*)())
{
    usleep(milliseconds * 1000u);
}

// A driver with every method missing and one name for all three of its names.
template <typename Driver> void blankDriver(Driver& driver, const char* name)
{
    std::memset(&driver, 0, sizeof driver);
    driver.name = name;
    driver.desc = name;
    driver.ascii_name = name;
}

// Runs before the library's own exit handler (atexit is last-in, first-out),
// so allegro_exit never tries to shut down the stand-in drivers.
void dropFakeDrivers()
{
    gfx_driver = nullptr;
    timer_driver = nullptr;
}

}   // namespace

void HeadlessAllegro::start()
{
    // The library starts once a process; its own system driver says whether
    // it has.
    if (system_driver)
        return;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(COLOUR_DEPTH);
    blankDriver(fakeDriver, "headless");
    fakeDriver.w = GamePicture::WIDTH;
    fakeDriver.h = GamePicture::HEIGHT;
    gfx_driver = &fakeDriver;
    blankDriver(silentTimer, "silent");
    silentTimer.install_int = acceptTimer;
    silentTimer.remove_int = dropTimer;
    silentTimer.install_param_int = acceptParamTimer;
    silentTimer.remove_param_int = dropParamTimer;
    silentTimer.rest = sleepFor;
    timer_driver = &silentTimer;
    atexit(dropFakeDrivers);
}
