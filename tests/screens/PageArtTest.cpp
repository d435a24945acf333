#include <gtest/gtest.h>

#include <allegro.h>
#include <string>

#include "screens/PageLayout.h"

namespace {

// One way of putting art on a page: where, at what size, which pixels of the
// art are the mask colour, and the target's clipping (none when clipW is 0).
struct PageArtCase {
    const char* name;
    int artW, artH;
    int x, y, w, h;
    int maskEvery;   // every n-th pixel of the art is the mask colour; 0: none
    int clipX, clipY, clipW, clipH;
};

BITMAP* pageArtPicture(const PageArtCase& c)
{
    BITMAP* art = create_bitmap_ex(16, c.artW, c.artH);
    for (int y = 0; y < c.artH; y++)
        for (int x = 0; x < c.artW; x++) {
            const bool masked = c.maskEvery > 0 && (x * 7 + y * 3) % c.maskEvery == 0;
            putpixel(art, x, y, masked ? bitmap_mask_color(art) : makecol16(x * 9, y * 5, x ^ y));
        }
    return art;
}

BITMAP* pageArtTarget(const PageArtCase& c)
{
    BITMAP* target = create_bitmap_ex(16, 96, 64);
    for (int y = 0; y < target->h; y++)
        for (int x = 0; x < target->w; x++)
            putpixel(target, x, y, makecol16(x * 2, 200, y * 3));
    if (c.clipW > 0)
        set_clip_rect(target, c.clipX, c.clipY, c.clipX + c.clipW - 1, c.clipY + c.clipH - 1);
    return target;
}

class PageArt : public testing::TestWithParam<PageArtCase> {};

// The pages' art drawn through drawArt looks exactly as through the
// library's stretch_sprite: masked pixels leave what was there, the target's
// clipping holds, another size is still stretched.
TEST_P(PageArt, DrawsWhatTheLibrarysStretchDraws)
{
    const PageArtCase& c = GetParam();
    BITMAP* art = pageArtPicture(c);
    BITMAP* expected = pageArtTarget(c);
    BITMAP* drawn = pageArtTarget(c);
    stretch_sprite(expected, art, c.x, c.y, c.w, c.h);
    PageLayout::drawArt(drawn, art, c.x, c.y, c.w, c.h);
    int differing = 0;
    for (int y = 0; y < drawn->h; y++)
        for (int x = 0; x < drawn->w; x++)
            if (getpixel(drawn, x, y) != getpixel(expected, x, y))
                differing++;
    EXPECT_EQ(differing, 0);
    destroy_bitmap(drawn);
    destroy_bitmap(expected);
    destroy_bitmap(art);
}

const PageArtCase PAGE_ART_CASES[] = {
    {"OwnSizeOpaque", 40, 30, 10, 5, 40, 30, 0, 0, 0, 0, 0},
    {"OwnSizeWithMaskedPixels", 40, 30, 10, 5, 40, 30, 5, 0, 0, 0, 0},
    {"OneMaskedRow", 40, 30, 0, 0, 40, 30, 1000, 0, 0, 0, 0},
    {"WholeTarget", 96, 64, 0, 0, 96, 64, 7, 0, 0, 0, 0},
    {"Stretched", 40, 30, 3, 2, 70, 50, 5, 0, 0, 0, 0},
    {"PastTheRightEdge", 40, 30, 70, 10, 40, 30, 5, 0, 0, 0, 0},
    {"AboveTheTop", 40, 30, 10, -8, 40, 30, 0, 0, 0, 0, 0},
    {"InsideTheClip", 40, 30, 10, 5, 40, 30, 5, 10, 5, 40, 30},
    {"CutByTheClip", 40, 30, 10, 5, 40, 30, 5, 20, 0, 50, 20},
    {"OnePastTheRightEdge", 40, 30, 57, 10, 40, 30, 0, 0, 0, 0, 0},
    {"OnePastTheClip", 40, 30, 10, 5, 40, 30, 0, 0, 0, 49, 64},
    {"OneBelowTheClip", 40, 30, 10, 5, 40, 30, 0, 0, 0, 96, 34},
};

INSTANTIATE_TEST_SUITE_P(Cases, PageArt, testing::ValuesIn(PAGE_ART_CASES),
                         [](const testing::TestParamInfo<PageArtCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
