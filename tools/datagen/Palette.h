// The one palette every generated picture draws from, so the menus, the
// battlefield and the panel read as one game.
#pragma once

#include "Canvas.h"

namespace pal {

// Also used beyond outlines: the hazard stripes, the recessed edges and the key plates of the
// panel take this colour. No entry here may equal MAGENTA, which marks see-through pixels.
constexpr Rgb INK{28, 24, 22};   // outlines
constexpr Rgb WHITE{250, 248, 240};
constexpr Rgb BLACK{0, 0, 0};
// The stock badges fade their background down to this colour, so a change here alters those icons
// as well.
constexpr Rgb SKY{155, 155, 255};   // the battlefield's sky

constexpr Rgb OLIVE{98, 108, 58};
constexpr Rgb OLIVE_DARK{62, 70, 38};
constexpr Rgb OLIVE_LIGHT{146, 156, 92};
constexpr Rgb STEEL{112, 118, 116};
constexpr Rgb STEEL_DARK{62, 66, 68};
constexpr Rgb STEEL_LIGHT{172, 178, 174};
constexpr Rgb KHAKI{192, 174, 116};
constexpr Rgb BRASS{218, 174, 64};
constexpr Rgb BRASS_DARK{150, 108, 32};
// Shared by the hazard stripes, the badge names and the sparks on the stock icons, so it must stay
// readable on both INK and STEEL_DARK.
constexpr Rgb AMBER{255, 206, 64};
constexpr Rgb FLAME{255, 120, 32};
constexpr Rgb EMBER{196, 48, 24};

constexpr Rgb ORK_SKIN{108, 170, 58};
constexpr Rgb ORK_SKIN_DARK{66, 116, 38};
constexpr Rgb ORK_CLOTH{112, 74, 48};
constexpr Rgb ORK_CLOTH_DARK{74, 48, 32};
constexpr Rgb ORK_HELMET{78, 80, 84};
constexpr Rgb ORK_EYE{255, 60, 30};
constexpr Rgb TUSK{240, 232, 200};

constexpr Rgb ENEMY{168, 44, 38};   // enemy aircraft
constexpr Rgb ENEMY_DARK{108, 26, 26};
constexpr Rgb ENEMY_LIGHT{212, 92, 70};
constexpr Rgb WING{82, 84, 90};
constexpr Rgb WING_DARK{50, 52, 58};
constexpr Rgb GLASS{150, 220, 240};

constexpr Rgb CANOPY{238, 228, 198};
constexpr Rgb CANOPY_SHADE{196, 180, 148};
constexpr Rgb CANOPY_RED{196, 60, 46};
constexpr Rgb CORD{90, 80, 70};

constexpr Rgb GRASS{92, 156, 54};
constexpr Rgb GRASS_DARK{58, 110, 36};
constexpr Rgb GRASS_LIGHT{138, 196, 74};
constexpr Rgb EARTH{124, 90, 54};
constexpr Rgb EARTH_DARK{84, 60, 36};
constexpr Rgb SAND{214, 194, 136};
constexpr Rgb WATER{52, 100, 184};
constexpr Rgb WATER_DARK{32, 66, 140};
constexpr Rgb WATER_LIGHT{122, 172, 232};
constexpr Rgb FOAM{232, 242, 255};

// The SCORE heading starts its gradient here and ends in a darker green written out in `score()`;
// change the two together.
constexpr Rgb MENU_GREEN{55, 255, 55};   // the game's text colour
constexpr Rgb PANEL{54, 62, 46};
constexpr Rgb PANEL_DARK{32, 38, 28};
constexpr Rgb PANEL_LIGHT{92, 104, 76};

}   // namespace pal
