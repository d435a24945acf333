// Headless start-up shared by every unit test: Allegro with the SYSTEM_NONE
// driver, 16-bit colour, and a stand-in graphics driver so that SCREEN_W and
// SCREEN_H read 1024 x 768 without a display. `screen` stays NULL: tests draw
// only into memory bitmaps. The environment is installed once per test binary.
#pragma once

#include <allegro.h>

#include "platform/HeadlessAllegro.h"

namespace headless {

// Starts Allegro headless once; safe to call from every fixture.
void start();

// The folder holding the generated game data (FLAKLINE_GAME_DIR), or "" when
// the tests run without it.
const char* gameDir();

}   // namespace headless
