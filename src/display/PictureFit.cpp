/*
 * Works out where the game's picture goes in a display and how large a window should be, keeping
 * the game's proportions up to rounding. of() holds the arithmetic; within() runs it on a capped
 * size and centres the result again, and windowSize() falls back on it when not even one whole
 * multiple fits.
 */
#include "display/PictureFit.h"

#include <algorithm>

#include "platform/GamePicture.h"

namespace {

constexpr int GAME_W = GamePicture::WIDTH;   // pixels
constexpr int GAME_H = GamePicture::HEIGHT;

}   // namespace

PictureFit::PictureFit(int x, int y, int width, int height, int whole)
    : x(x), y(y), width(width), height(height), whole(whole)
{}

PictureFit PictureFit::of(int displayW, int displayH, Mode mode)
{
    displayW = std::max(displayW, 1);
    displayH = std::max(displayH, 1);
    const int multiple = std::min(displayW / GAME_W, displayH / GAME_H);
    int width = 0;
    int height = 0;
    // A display smaller than the game has no whole multiple, so Whole then fills it as the other
    // modes do.
    if (mode == Whole && multiple >= 1) {
        width = GAME_W * multiple;
        height = GAME_H * multiple;
    } else if (static_cast<long long>(displayW) * GAME_H >=
               static_cast<long long>(displayH) * GAME_W) {
        // Wider than 4:3: the height is filled, the width rounded to nearest.
        height = displayH;
        // A height of 800 gives (819200 + 384) / 768 = 1067, from an exact 1066.67.
        width = std::min(
            displayW,
            static_cast<int>((static_cast<long long>(displayH) * GAME_W + GAME_H / 2) / GAME_H));
    } else {
        width = displayW;
        height = std::min(
            displayH,
            static_cast<int>((static_cast<long long>(displayW) * GAME_H + GAME_W / 2) / GAME_W));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    // 2048 x 1536 gives 2, while 1536 x 1152 gives 0, as does any size whose sides disagree.
    const int exact = width % GAME_W == 0 && width / GAME_W * GAME_H == height ? width / GAME_W : 0;
    return PictureFit((displayW - width) / 2, (displayH - height) / 2, width, height, exact);
}

PictureFit PictureFit::within(int displayW, int displayH, int maxW, int maxH, Mode mode)
{
    displayW = std::max(displayW, 1);
    displayH = std::max(displayH, 1);
    // of() centres within the capped size, so its offsets are replaced by ones for the full
    // display.
    PictureFit fit = of(std::min(displayW, maxW), std::min(displayH, maxH), mode);
    fit.x = (displayW - fit.width) / 2;
    fit.y = (displayH - fit.height) / 2;
    return fit;
}

void PictureFit::windowSize(int workW, int workH, int multiple, int* windowW, int* windowH)
{
    // A multiple the caller names is used as given, even if it exceeds the work area.
    if (multiple <= 0)
        multiple = std::min(workW / GAME_W, workH / GAME_H);
    if (multiple >= 1) {
        *windowW = GAME_W * multiple;
        *windowH = GAME_H * multiple;
        return;
    }
    // An 800 x 600 work area lands here and gives an 800 x 600 window.
    const PictureFit fit = of(workW, workH, Sharp);
    *windowW = fit.width;
    *windowH = fit.height;
}

bool PictureFit::operator==(const PictureFit& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height &&
           whole == other.whole;
}
