// Sounds: the 27 sound effects of sounds/. Bangs, bursts, engines, metal
// and water are synthesised here; the spoken announcements come from
// espeak-ng (fixed voice, speed and pitch, so the output never changes) and
// are coloured like a field radio. Every effect is levelled to the same
// loudness, engines quieter since they play all the time.
#pragma once

#include "Audio.h"

#include <string>
#include <utility>
#include <vector>

namespace sounds {

// Every effect with its file name (without the folder). Voice takes go
// through `scratchDir`. Fails (no effects, `error` set) when espeak-ng is
// missing or fails.
bool all(const std::string& scratchDir, std::vector<std::pair<std::string, Audio>>& effects,
         std::string& error);

}   // namespace sounds
