#include "world/TurnedSprite.h"

#include "world/ClipRect.h"
#include "world/RotatedSprite.h"

namespace {

// Room around the unturned sprite for any turn of it: a 16-pixel square turned
// reaches 11.4 pixels from its centre, 3.4 beyond its own edge.
constexpr int MARGIN = 8;   // pixels

int cellWidth(const BITMAP* sprite)
{
    return sprite->w + 2 * MARGIN;
}

int cellHeight(const BITMAP* sprite)
{
    return sprite->h + 2 * MARGIN;
}

// getpixel for any depth, straight from the row for the game's 16 bits: the
// load turns a thousand canvases and reads every pixel of each.
int pixelAt(BITMAP* bmp, int x, int y)
{
    if (bitmap_color_depth(bmp) == 16 && is_memory_bitmap(bmp))
        return reinterpret_cast<const unsigned short*>(bmp->line[y])[x];
    return getpixel(bmp, x, y);
}

}   // namespace

TurnedSprite::TurnedSprite(BITMAP* sprite)
    : source(sprite), made{}, failed(false), turns{}, lefts{}, tops{}
{}

bool TurnedSprite::keep(int a) const
{
    if (failed)
        return false;
    const int cw = cellWidth(source);
    const int ch = cellHeight(source);
    BITMAP* canvas = create_bitmap(cw, ch);
    if (!canvas) {
        failed = true;
        return false;
    }
    const int mask = bitmap_mask_color(canvas);
    clear_to_color(canvas, mask);
    rotatedSprite::draw(canvas, source, MARGIN, MARGIN, a);
    int left = cw, top = ch, right = -1, bottom = -1;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            if (pixelAt(canvas, x, y) == mask)
                continue;
            left = x < left ? x : left;
            right = x > right ? x : right;
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
        }
    }
    bool kept = true;
    if (right >= 0) {
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        turns[a] = create_bitmap(w, h);
        if (turns[a]) {
            blit(canvas, turns[a], left, top, 0, 0, w, h);
            lefts[a] = left - MARGIN;
            tops[a] = top - MARGIN;
        } else {
            kept = false;
        }
    }
    destroy_bitmap(canvas);
    made[a] = kept;
    failed = !kept;
    return kept;
}

TurnedSprite::~TurnedSprite()
{
    for (BITMAP* turn : turns) {
        if (turn)
            destroy_bitmap(turn);
    }
}

bool TurnedSprite::isSmall(const BITMAP* sprite)
{
    return sprite && sprite->w <= MAX_SIZE && sprite->h <= MAX_SIZE;
}

void TurnedSprite::draw(BITMAP* dest, BITMAP* sprite, int x, int y, int angle) const
{
    const ClipRect clip = ClipRect::of(dest);
    // The turn depends on the angle only modulo a whole turn.
    const int a = angle & (ANGLES - 1);
    // In wide integers: a sprite far off the screen must not overflow the test.
    const long long cellLeft = static_cast<long long>(x) - MARGIN;
    const long long cellTop = static_cast<long long>(y) - MARGIN;
    const bool inside = cellLeft >= clip.left && cellTop >= clip.top &&
                        cellLeft + cellWidth(sprite) <= clip.right &&
                        cellTop + cellHeight(sprite) <= clip.bottom;
    if (sprite != source || !inside || !(made[a] || keep(a))) {
        rotatedSprite::draw(dest, sprite, x, y, angle);
        return;
    }
    if (turns[a])
        draw_sprite(dest, turns[a], x + lefts[a], y + tops[a]);
}
