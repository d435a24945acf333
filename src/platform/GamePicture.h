// GamePicture: the size of the picture the game draws, the one mode the
// library is ever given (a window, its own fullscreen, or the headless
// stand-in). Every drawing of the game and its logic read it back as
// SCREEN_W and SCREEN_H; the display output scales this picture to the
// window and the desktop, so nothing else needs to know another size.
#pragma once

struct GamePicture {
    static constexpr int WIDTH = 1024;   // pixels
    static constexpr int HEIGHT = 768;   // pixels
};
