/*
 * Derives the shared page measures from the screen size and title art width, and gives hit tests
 * and drawing the same row top and height.
 */
#include "screens/PageLayout.h"

namespace {

constexpr int ROWS_PER_SCREEN = 7;   // a row is a seventh of the screen height
constexpr int HEADING_TOP = 10;      // pixels

}   // namespace

PageLayout::PageLayout(const BITMAP* title) : PageLayout(SCREEN_W, SCREEN_H, title->w) {}

// Divisions drop the remainder: a height of 768 gives rowHeight 109, rowStep 122 and backTop 605.
// Members initialise in declaration order, so rowHeight must stay declared before rowStep and
// backTop.
PageLayout::PageLayout(int screenWidth, int screenHeight, int titleArtWidth)
    : screenW(screenWidth), screenH(screenHeight), titleWidth(titleArtWidth),
      rowHeight(screenHeight / ROWS_PER_SCREEN), rowStep(rowHeight * 9 / 8),
      centreX(titleArtWidth + (screenWidth - titleArtWidth) / 2),
      backTop(screenHeight - (3 * rowHeight) / 2)
{}

int PageLayout::mainButtonTop(int k) const
{
    // At height 768, button 1 spans 132 to 241 and button 2 starts at 254.
    return HEADING_TOP + k * rowStep;
}

bool PageLayout::overButton(float x, float y, int top) const
{
    return titleWidth < x && top < y && y < top + rowHeight;
}

void PageLayout::drawFrame(BITMAP* target, BITMAP* title, BITMAP* heading) const
{
    stretch_sprite(target, title, 0, 0, titleWidth, target->h);
    rectfill(target, titleWidth, 0, screenW, screenH, makecol(0, 0, 0));
    stretch_sprite(target, heading, titleWidth, HEADING_TOP, screenW - titleWidth, rowHeight);
}

void PageLayout::drawButton(BITMAP* target, BITMAP* on, BITMAP* off, int top, float x,
                            float y) const
{
    BITMAP* picture = overButton(x, y, top) ? on : off;
    stretch_sprite(target, picture, titleWidth, top, screenW - titleWidth, rowHeight);
}
