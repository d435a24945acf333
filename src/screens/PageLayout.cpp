/*
 * Works out a page's rows from the screen size and title width, and uses the same numbers to place
 * pictures and to test the pointer against them. Frame and buttons are both painted through
 * drawArt, which picks a direct row copy or the library's stretch. The frame must be drawn before
 * the buttons, because it blacks out the whole right column.
 */
#include "screens/PageLayout.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int ROWS_PER_SCREEN = 7;   // a row is a seventh of the screen height
constexpr int HEADING_TOP = 10;      // pixels

}   // namespace

PageLayout::PageLayout(const BITMAP* title) : PageLayout(SCREEN_W, SCREEN_H, title->w) {}

// Members initialise in declaration order, so rowHeight must stay declared before rowStep and
// backTop, which read it. Division truncates: a height of 768 gives rowHeight 109, rowStep 122 and
// backTop 605.
PageLayout::PageLayout(int screenWidth, int screenHeight, int titleArtWidth)
    : screenW(screenWidth), screenH(screenHeight), titleWidth(titleArtWidth),
      rowHeight(screenHeight / ROWS_PER_SCREEN), rowStep(rowHeight * 9 / 8),
      centreX(titleArtWidth + (screenWidth - titleArtWidth) / 2),
      backTop(screenHeight - (3 * rowHeight) / 2)
{}

int PageLayout::mainButtonTop(int k) const
{
    return HEADING_TOP + k * rowStep;
}

bool PageLayout::overButton(float x, float y, int top) const
{
    return titleWidth < x && top < y && y < top + rowHeight;
}

void PageLayout::drawFrame(BITMAP* target, BITMAP* title, BITMAP* heading) const
{
    drawArt(target, title, 0, 0, titleWidth, target->h);
    // Cleared before the heading goes on, since the heading's mask-coloured pixels leave what lies
    // beneath them.
    rectfill(target, titleWidth, 0, screenW, screenH, makecol(0, 0, 0));
    drawArt(target, heading, titleWidth, HEADING_TOP, screenW - titleWidth, rowHeight);
}

void PageLayout::drawButton(BITMAP* target, BITMAP* on, BITMAP* off, int top, float x,
                            float y) const
{
    BITMAP* picture = overButton(x, y, top) ? on : off;
    drawArt(target, picture, titleWidth, top, screenW - titleWidth, rowHeight);
}

void PageLayout::drawArt(BITMAP* target, BITMAP* art, int x, int y, int w, int h)
{
    constexpr int DEPTH = 16;   // bits per pixel, the game's
    // The direct copy writes through the line pointers, which neither scale, convert depth nor
    // clip, so those cases go to stretch_sprite.
    const bool plain = art && art->w == w && art->h == h && is_memory_bitmap(target) &&
                       bitmap_color_depth(art) == DEPTH && bitmap_color_depth(target) == DEPTH &&
                       (!target->clip || (x >= target->cl && y >= target->ct &&
                                          x + w <= target->cr && y + h <= target->cb));
    if (!plain) {
        stretch_sprite(target, art, x, y, w, h);
        return;
    }
    const uint16_t mask = static_cast<uint16_t>(bitmap_mask_color(art));
    for (int row = 0; row < h; row++) {
        const uint16_t* from = reinterpret_cast<const uint16_t*>(art->line[row]);
        uint16_t* to = reinterpret_cast<uint16_t*>(target->line[y + row]) + x;
        // No early exit, so the compiler checks many pixels at once.
        unsigned masked = 0;
        for (int i = 0; i < w; i++)
            masked |= from[i] == mask;
        if (!masked) {
            std::memcpy(to, from, static_cast<std::size_t>(w) * sizeof(uint16_t));
            continue;
        }
        // A mixed row skips its mask pixels one by one, keeping the target's there.
        for (int i = 0; i < w; i++)
            if (from[i] != mask)
                to[i] = from[i];
    }
}
