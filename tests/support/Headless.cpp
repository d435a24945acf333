/*
 * Forwards start-up to HeadlessAllegro and returns an empty string when the folder variable is
 * unset.
 */
#include "support/Headless.h"

#include <cstdlib>

#include "platform/HeadlessAllegro.h"

namespace headless {

void start()
{
    HeadlessAllegro::start();
}

const char* gameDir()
{
    const char* dir = std::getenv("FLAKLINE_GAME_DIR");
    return dir ? dir : "";
}

}   // namespace headless
