// Tunes: the four background tunes, original pieces written as text scores
// (see Score.h), each over a minute long and ending on a chord that leads
// back into its first bar, so the loop has no seam. Instruments are only
// those Debian's freepats set has.
#pragma once

#include "Score.h"

#include <string>
#include <utility>
#include <vector>

namespace tunes {

// Name in the game folder and score of each tune, in the game's tune order.
std::vector<std::pair<std::string, Tune>> all();

}   // namespace tunes
