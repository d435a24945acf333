// FrontEnd: the pictures of the menu pages: the title art, the picture
// buttons (one lit and one unlit picture per label) and the ten crosshairs.
#pragma once

#include "Canvas.h"

#include <string>

namespace frontend {

constexpr int TITLE_W = 512;   // pixels; the button column takes the rest of 1024
constexpr int TITLE_H = 768;
constexpr int BUTTON_W = 512;   // drawn unscaled at 1024 x 768
constexpr int BUTTON_H = 109;   // one menu row: 768 / 7
constexpr int CROSSHAIR_SIZE = 32;

Canvas title();
// `centreX` is where the word is centred; the scores heading is also shown
// as a fixed cut on the game-over page, so its word sits inside that cut.
Canvas button(const std::string& label, bool lit, int centreX = BUTTON_W / 2);
Canvas crosshair(int style);

}   // namespace frontend
