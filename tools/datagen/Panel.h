// Panel: the control panel pictures of Menues/ (conBack, conScore, conBox
// and the four stock icons). The score frame and the number boxes are drawn
// over the stretched numbers, so each leaves a see-through window exactly
// where its number lands.
#pragma once

#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace panel {

constexpr int BACK_W = 135;   // pixels; stretched to the screen height
constexpr int BACK_H = 768;
constexpr int SCORE_W = 115;   // drawn 5 pixels wider at W - 125
constexpr int SCORE_H = 80;
constexpr int BOX_W = 100;   // drawn unscaled at W - 102
constexpr int BOX_H = 30;
constexpr int ICON_SIZE = 100;   // drawn at 100 x 100

// Where the score number shows through, in screen pixels relative to the
// frame's drawn top-left corner (W - 125, 0); inclusive.
constexpr int SCORE_WINDOW_X0 = 4, SCORE_WINDOW_X1 = 103;
constexpr int SCORE_WINDOW_Y0 = 44, SCORE_WINDOW_Y1 = 66;
// The count's window inside a number box; inclusive.
constexpr int BOX_WINDOW_X0 = 3, BOX_WINDOW_X1 = 96;
constexpr int BOX_WINDOW_Y0 = 4, BOX_WINDOW_Y1 = 25;

// Every panel picture with its name in the game folder.
std::vector<std::pair<std::string, Canvas>> all();

}   // namespace panel
