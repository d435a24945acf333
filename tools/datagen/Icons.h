// Icons: the game's desktop icon, a square cut from the title art, as PNG
// files at the sizes desktop menus ask for. They go to icons/ in the game
// folder, from where an installed game puts them into the icon theme.
#pragma once

#include "Canvas.h"

#include <string>

namespace icons {

constexpr int SIZES[] = {32, 64, 128, 256};   // pixels, square

// The icon at `size` pixels: the cut of `title` scaled down by averaging;
// see-through pixels of the art stay see-through.
Canvas icon(const Canvas& title, int size);
// An RGBA PNG in which magenta is fully transparent.
bool savePng(const Canvas& c, const std::string& path, std::string& error);
// Writes icons/flakline-<size>.png into `gameDir` for every size.
bool write(const std::string& gameDir, std::string& error);

}   // namespace icons
