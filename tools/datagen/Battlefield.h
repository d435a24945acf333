// Battlefield: the pictures of the playing screen that the game loads from
// Textures/: orks and their bombs, the four planes and their wreckage, the
// gun, the nest, mine fields, rounds, the smoke mask and the ground strip.
// Sizes follow the drawing offsets the game uses: falling orks 32 x 32 with
// the feet at the bottom centre, drifting ones 40 x 60 with the canopy over
// the top 40 rows, projectiles 16 x 16 pointing left, ground tiles 64 x 70.
#pragma once

#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace battlefield {

// Every picture of Textures/ with its name in the game folder; empty when a
// group of the game's list was painted short or long.
std::vector<std::pair<std::string, Canvas>> all();

}   // namespace battlefield
