/*
 * Compares the drawing of a smoke puff with a slow reference blend and with numbers worked out by
 * hand. A puff starts at age 1 and gains one with each advance; drawing shows it from age 2 up to
 * its lifetime and, once past that, sets it back to the idle age of -1. Two bitmaps get the same
 * background, one is blended by the reference and the other by the puff, and no pixel may differ.
 * Further tests follow the age through idling, restarting and the last frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "defences/SmokeTrail.h"
#include "support/DefenceArt.h"
#include "support/Headless.h"

using art::at;

namespace {

// The blend written out pixel by pixel through the library, the way the puff
// is meant to look; the puff's own drawing must match it exactly. Pixels are
// unpacked in each bitmap's own depth.
void referenceBlend(const SmokeTrail& s, BITMAP* dest)
{
    const int depth = bitmap_color_depth(dest);
    const int maskDepth = bitmap_color_depth(s.maskBitmap);
    if (s.age > s.lifetime || s.age < 2.0f)
        return;
    // The size grows in proportion to age and is cut to a whole number: from 10 to 60 over 40
    // ticks, age 2 gives 12.5, so 12. A size of 0 passes the next check but runs no loop, so
    // nothing is divided by it.
    const int size =
        static_cast<int>(s.startSize + (s.endSize - s.startSize) * (s.age / s.lifetime));
    if (size < 0)
        return;
    const int half = size / 2;
    const float fade = 1 - s.age / s.lifetime;
    const int mw = s.maskBitmap->w, mh = s.maskBitmap->h;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            // Picks the nearest mask pixel and reads its red channel alone. Since j is below size,
            // the index stays inside the mask: size 60 and width 37 give 59 * 37 / 60 = 36 at
            // most.
            const int m =
                getr_depth(maskDepth, getpixel(s.maskBitmap, j * mw / size, i * mh / size));
            // Dividing by 256 keeps alpha below 1 even for a mask value of 255, so the background
            // never disappears completely.
            const float alpha = fade * (m / 256.0);
            if (alpha > 0.01) {
                // The cast cuts towards zero, so -0.6 and 0.4 both land in column 0. That column
                // is then blended twice, the second time over the first result, and the puff's own
                // drawing has to do the same.
                const int px = static_cast<int>(j + s.position->x - half);
                const int py = static_cast<int>(i + s.position->y - half);
                const int c = getpixel(dest, px, py);
                const int r = static_cast<int>(getr_depth(depth, c) * (1 - alpha) + s.red * alpha);
                const int g =
                    static_cast<int>(getg_depth(depth, c) * (1 - alpha) + s.green * alpha);
                const int b = static_cast<int>(getb_depth(depth, c) * (1 - alpha) + s.blue * alpha);
                // putpixel ignores positions outside the clip rectangle, so what getpixel returned
                // for them has no effect.
                putpixel(dest, px, py, makecol_depth(depth, r, g, b));
            }
        }
    }
}

// A soft round mask, not square, so the mask's width and height both count.
BITMAP* makeMask(int w, int h)
{
    BITMAP* mask = create_bitmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / (w / 2.0f);
            const float dy = (y - h / 2.0f) / (h / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const int r = d >= 1.0f ? 0 : static_cast<int>(255 * (1.0f - d));
            // Green and blue hold patterns unrelated to red, so a blend reading the wrong mask
            // channel gives a visible difference.
            putpixel(mask, x, y, makecol(r, (x * 11) & 255, (y * 5) & 255));
        }
    }
    return mask;
}

void fillPattern(BITMAP* bmp)
{
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            putpixel(bmp, x, y, makecol((x * 7) & 255, (y * 13) & 255, ((x + y) * 5) & 255));
}

// Compares raw pixel values over the size of the first bitmap, so both need the same size and
// colour depth.
int differingPixels(BITMAP* a, BITMAP* b)
{
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

struct Scene {
    const char* name;
    float x, y;
    int startSize, endSize, lifetime, ticks;   // ticks = advances after start
    int red, green, blue;
    int clipLeft, clipTop, clipRight, clipBottom;   // -1: no extra clipping
    bool subBitmap;
};

class SmokeFastPath : public ::testing::TestWithParam<Scene> {};

TEST_P(SmokeFastPath, MatchesThePixelByPixelBlend)
{
    const Scene sc = GetParam();
    BITMAP* mask = makeMask(37, 29);
    BITMAP* expected = create_bitmap(120, 90);
    BITMAP* actual = create_bitmap(120, 90);
    fillPattern(expected);
    blit(expected, actual, 0, 0, 0, 0, 120, 90);
    // The clip is set after the background is complete; set earlier, it would leave the area
    // outside it unfilled. Its right and bottom edges are included.
    if (sc.clipLeft >= 0) {
        set_clip_rect(expected, sc.clipLeft, sc.clipTop, sc.clipRight, sc.clipBottom);
        set_clip_rect(actual, sc.clipLeft, sc.clipTop, sc.clipRight, sc.clipBottom);
    }
    // A sub-bitmap shares its parent's memory. Comparing the parents afterwards therefore also
    // catches pixels written outside the 50 x 40 window.
    BITMAP* expectedTarget = sc.subBitmap ? create_sub_bitmap(expected, 30, 20, 50, 40) : expected;
    BITMAP* actualTarget = sc.subBitmap ? create_sub_bitmap(actual, 30, 20, 50, 40) : actual;

    SmokeTrail puff;
    puff.maskBitmap = mask;
    puff.setColour(sc.red, sc.green, sc.blue);
    puff.start(at(sc.x, sc.y), sc.startSize, sc.endSize, sc.lifetime);
    // The age when drawn is ticks + 1: 19 ticks bring the first scene to 20 of 40, half faded and
    // 35 pixels wide.
    for (int t = 0; t < sc.ticks; ++t)
        puff.advance();

    // The reference goes first because drawing may change the puff: it sets size and can retire
    // it.
    referenceBlend(puff, expectedTarget);
    puff.draw(actualTarget);

    EXPECT_EQ(differingPixels(expected, actual), 0) << sc.name;
    // The sub-bitmaps have to go before the parents whose memory they use.
    if (sc.subBitmap) {
        destroy_bitmap(expectedTarget);
        destroy_bitmap(actualTarget);
    }
    destroy_bitmap(expected);
    destroy_bitmap(actual);
    destroy_bitmap(mask);
}

// The scenes with slightly negative coordinates cover the rows and columns blended twice at 0.
// "last frame" reaches age 40 of 40, where the fade is 0 and the background must stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SmokeFastPath,
    ::testing::Values(
        Scene{"centre", 60.3f, 45.7f, 10, 60, 40, 19, 30, 30, 30, -1, -1, -1, -1, false},
        Scene{"young", 60.0f, 45.0f, 10, 60, 40, 1, 200, 200, 200, -1, -1, -1, -1, false},
        Scene{"burst cloud", 50.5f, 40.5f, 10, 90, 20, 9, 50, 50, 50, -1, -1, -1, -1, false},
        Scene{"top left edge", 3.5f, -4.2f, 10, 90, 20, 9, 120, 60, 10, -1, -1, -1, -1, false},
        Scene{"just left of 0", -0.6f, 30.0f, 10, 60, 40, 5, 0, 0, 0, -1, -1, -1, -1, false},
        Scene{"bottom right", 118.9f, 88.1f, 10, 60, 40, 25, 255, 0, 128, -1, -1, -1, -1, false},
        Scene{"outside", -200.0f, -200.0f, 10, 60, 40, 10, 10, 10, 10, -1, -1, -1, -1, false},
        Scene{"clipped", 25.0f, 20.0f, 10, 60, 40, 30, 90, 90, 90, 20, 15, 79, 59, false},
        Scene{"sub-bitmap", 5.0f, 35.0f, 10, 60, 40, 15, 140, 140, 140, -1, -1, -1, -1, true},
        Scene{"last frame", 60.0f, 45.0f, 10, 60, 40, 39, 0, 0, 0, -1, -1, -1, -1, false}));

// A 32-bit target takes the pixel-by-pixel path, which must unpack and pack
// in that depth: white smoke through a white mask at age 2 of 40 on black is
// 255 x 0.95 x 255 / 256 = 241 in every channel.
TEST(SmokeTrail, BlendsIntoDeeperBitmapsInTheirOwnDepth)
{
    headless::start();
    for (const int depth : {32}) {
        BITMAP* mask = create_bitmap(8, 8);
        clear_to_color(mask, makecol(255, 255, 255));
        BITMAP* expected = create_bitmap_ex(depth, 60, 50);
        BITMAP* actual = create_bitmap_ex(depth, 60, 50);
        clear_to_color(actual, makecol_depth(depth, 0, 0, 0));
        // Fills the left half with a gradient and leaves the right half black. The 12-pixel puff
        // covers columns 24 to 35 and so crosses both; the probe at column 33 is on black.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 30; ++x)
                putpixel(actual, x, y, makecol_depth(depth, x * 8, y * 5, 90));
        blit(actual, expected, 0, 0, 0, 0, 60, 50);

        SmokeTrail puff;
        puff.maskBitmap = mask;
        puff.setColour(255, 255, 255);
        puff.start(at(30.0f, 25.0f), 10, 60, 40);
        puff.advance();
        referenceBlend(puff, expected);
        puff.draw(actual);

        EXPECT_EQ(differingPixels(expected, actual), 0) << depth;
        const int centre = getpixel(actual, 33, 25);
        EXPECT_EQ(getr_depth(depth, centre), 241) << depth;
        EXPECT_EQ(getg_depth(depth, centre), 241) << depth;
        EXPECT_EQ(getb_depth(depth, centre), 241) << depth;
        destroy_bitmap(expected);
        destroy_bitmap(actual);
        destroy_bitmap(mask);
    }
}

TEST(SmokeTrail, StartsIdleAndIdleStaysIdle)
{
    SmokeTrail puff;
    EXPECT_EQ(puff.age, -1.0f);
    EXPECT_EQ(puff.startSize, 1);
    EXPECT_EQ(puff.endSize, 5);
    EXPECT_EQ(puff.lifetime, 5.0f);
    // If advance counted on from -1, five calls would reach age 4, within the lifetime of 5, and
    // the puff would appear without being started.
    for (int i = 0; i < 5; ++i)
        puff.advance();
    EXPECT_EQ(puff.age, -1.0f);
    EXPECT_FALSE(puff.isActive());
}

// A cannon's puff: not drawn in the frame of the tick it starts in, drawn in
// the next 39 frames growing from 12 to 60 (the last one at fade 0, which
// shows nothing), then idle.
TEST(SmokeTrail, CannonPuffIsDrawnThirtyNineTimes)
{
    BITMAP* mask = makeMask(16, 16);
    BITMAP* dest = create_bitmap(200, 200);
    SmokeTrail puff;
    puff.maskBitmap = mask;
    puff.setColour(255, 255, 255);
    puff.start(at(100, 100), 10, 60, 40);
    int drawn = 0;
    int visible = 0;
    int sizes[41] = {};
    for (int frame = 0; frame < 50; ++frame) {
        clear_to_color(dest, makecol(0, 0, 0));
        if (puff.isActive()) {
            // A marker that drawing replaces once it works out a size. At age 1 it is left alone,
            // which is how the undrawn frame is told apart.
            puff.size = -1;
            puff.draw(dest);
            if (puff.isActive() && puff.size >= 0) {
                ++drawn;
                sizes[static_cast<int>(puff.age)] = puff.size;
            }
            // Advancing after drawing makes the age in frame n equal to n + 1. Frames 1 to 39 thus
            // draw ages 2 to 40, and frame 40 finds age 41 and retires the puff.
            puff.advance();
        }
        const bool changed = getpixel(dest, 100, 100) != makecol(0, 0, 0);
        visible += changed;
        if (frame == 0) {
            EXPECT_FALSE(changed);
        }
    }
    EXPECT_EQ(drawn, 39);
    // One fewer than drawn, since age 40 has fade 0. At age 39 the fade is 0.025, which still adds
    // about 6 of 255 at the centre.
    EXPECT_EQ(visible, 38);
    EXPECT_EQ(sizes[2], 12);
    EXPECT_EQ(sizes[20], 35);
    EXPECT_EQ(sizes[40], 60);
    EXPECT_FALSE(puff.isActive());
    destroy_bitmap(dest);
    destroy_bitmap(mask);
}

TEST(SmokeTrail, AgeEqualToLifetimeDrawsNothingAndTheNextDrawingRetires)
{
    BITMAP* mask = makeMask(8, 8);
    BITMAP* dest = create_bitmap(50, 50);
    fillPattern(dest);
    BITMAP* before = create_bitmap(50, 50);
    blit(dest, before, 0, 0, 0, 0, 50, 50);
    SmokeTrail puff;
    puff.maskBitmap = mask;
    puff.start(at(25, 25), 10, 20, 5);
    // Sets the age straight to the limit, which still counts as alive: the size reaches its full
    // 20 but nothing is blended. One advance later, 6 exceeds 5 and drawing retires the puff.
    puff.age = 5.0f;
    puff.draw(dest);
    EXPECT_EQ(puff.size, 20);
    EXPECT_EQ(differingPixels(dest, before), 0);
    EXPECT_TRUE(puff.isActive());
    puff.advance();
    puff.draw(dest);
    EXPECT_EQ(puff.age, -1.0f);
    destroy_bitmap(before);
    destroy_bitmap(dest);
    destroy_bitmap(mask);
}

TEST(SmokeTrail, WhiteMaskAtAgeTwoBlendsAlmostFully)
{
    BITMAP* mask = create_bitmap(4, 4);
    clear_to_color(mask, makecol(255, 255, 255));
    BITMAP* dest = create_bitmap(40, 40);
    clear_to_color(dest, makecol(0, 0, 0));
    SmokeTrail puff;
    puff.maskBitmap = mask;
    puff.setColour(200, 100, 248);
    puff.start(at(20, 20), 10, 60, 40);
    puff.advance();
    puff.draw(dest);
    // The fade at age 2 of 40 is 0.95, and the mask's 255 / 256 brings alpha to about 0.946. On
    // black, 200, 100 and 248 become 189, 94 and 234.
    const float alpha = 0.95f * (255 / 256.0);
    const int expected = makecol(static_cast<int>(0 * (1 - alpha) + 200 * alpha),
                                 static_cast<int>(0 * (1 - alpha) + 100 * alpha),
                                 static_cast<int>(0 * (1 - alpha) + 248 * alpha));
    EXPECT_EQ(getpixel(dest, 20, 20), expected);
    // Makes sure the expected colour differs from the plain smoke colour, so a solid fill could
    // not pass.
    EXPECT_NE(expected, makecol(200, 100, 248));
    // A 12-pixel square centred on (20, 20): columns 14 to 25.
    EXPECT_NE(getpixel(dest, 14, 14), makecol(0, 0, 0));
    EXPECT_NE(getpixel(dest, 25, 25), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(dest, 13, 20), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(dest, 26, 20), makecol(0, 0, 0));
    destroy_bitmap(dest);
    destroy_bitmap(mask);
}

TEST(SmokeTrail, RestartJumpsBackToAgeOneAtTheNewPlace)
{
    SmokeTrail puff;
    puff.start(at(10, 10), 10, 60, 40);
    for (int i = 0; i < 20; ++i)
        puff.advance();
    Vertex there = at(300, 400);
    // A velocity in the starting vertex shows that start takes over more than x and y.
    there.nx = 3.0f;
    puff.start(there, 5, 15, 12);
    EXPECT_EQ(puff.age, 1.0f);
    EXPECT_EQ(puff.lifetime, 12.0f);
    EXPECT_EQ(puff.startSize, 5);
    EXPECT_EQ(puff.endSize, 15);
    EXPECT_EQ(puff.position->x, 300.0f);
    EXPECT_EQ(puff.position->nx, 3.0f);
    puff.retire();
    EXPECT_FALSE(puff.isActive());
}

}   // namespace
