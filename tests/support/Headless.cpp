#include "support/Headless.h"

#include <cstdlib>

#include "platform/HeadlessAllegro.h"

namespace headless {

void start()
{
    HeadlessAllegro::start();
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
