#include <gtest/gtest.h>

#include "support/Headless.h"
#include "world/RotatedSprite.h"

namespace {

class RotatedSpriteTest : public ::testing::Test {
protected:
    BITMAP* sprite = nullptr;

    void SetUp() override
    {
        // An asymmetric picture with see-through corners, so any turn shows.
        sprite = create_bitmap(30, 14);
        clear_to_color(sprite, makecol(255, 0, 255));
        rectfill(sprite, 2, 2, 27, 11, makecol(200, 40, 40));
        rectfill(sprite, 0, 5, 8, 8, makecol(40, 200, 40));
        // A mark near the top edge, so that an upside-down copy differs too.
        rectfill(sprite, 18, 2, 26, 4, makecol(40, 40, 200));
    }
    void TearDown() override { destroy_bitmap(sprite); }
};

int differences(BITMAP* a, int ax, BITMAP* b, int bx, int w, int h)
{
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            n += getpixel(a, ax + x, y) != getpixel(b, bx + x, y);
    return n;
}

TEST_F(RotatedSpriteTest, DrawsWhatTheLibraryDraws)
{
    BITMAP* expected = create_bitmap(80, 80);
    BITMAP* actual = create_bitmap(80, 80);
    for (int angle : {0, 5, 18, 64, 127, 200, 255, 256 + 18, 3000}) {
        clear_to_color(expected, makecol(1, 2, 3));
        clear_to_color(actual, makecol(1, 2, 3));
        rotate_sprite(expected, sprite, 20, 25, itofix(angle));
        rotatedSprite::draw(actual, sprite, 20, 25, angle);
        EXPECT_EQ(differences(expected, 0, actual, 0, 80, 80), 0) << angle;

        clear_to_color(expected, makecol(1, 2, 3));
        clear_to_color(actual, makecol(1, 2, 3));
        rotate_sprite_v_flip(expected, sprite, 20, 25, itofix(angle));
        rotatedSprite::drawVFlip(actual, sprite, 20, 25, angle);
        EXPECT_EQ(differences(expected, 0, actual, 0, 80, 80), 0) << "flipped " << angle;
    }
    destroy_bitmap(expected);
    destroy_bitmap(actual);
}

// A sprite whose top-left corner lies off the bitmap but whose centre is on
// it: the library's pivot forms reach the same picture with no negative value
// shifted (the pivot is the centre, the angle is given as a fixed value), so
// the two must agree pixel for pixel, and the sanitizers must stay quiet.
struct NegativePlace {
    int x;   // pixels, top-left corner of the unturned 30 x 14 sprite
    int y;
    int angle;   // library units
};

class RotatedSpriteNegativeTest : public RotatedSpriteTest,
                                  public ::testing::WithParamInterface<NegativePlace> {};

TEST_P(RotatedSpriteNegativeTest, MatchesThePivotCallWithExplicitFixedValues)
{
    const NegativePlace c = GetParam();
    const int centreX = c.x + sprite->w / 2;
    const int centreY = c.y + sprite->h / 2;
    ASSERT_GE(centreX, 0);
    ASSERT_GE(centreY, 0);
    // Multiplying rather than shifting keeps a negative angle defined.
    const fixed angle = static_cast<fixed>(c.angle * 65536);
    BITMAP* expected = create_bitmap(60, 60);
    BITMAP* actual = create_bitmap(60, 60);
    const int background = makecol(1, 2, 3);

    clear_to_color(expected, background);
    clear_to_color(actual, background);
    pivot_scaled_sprite(expected, sprite, centreX, centreY, sprite->w / 2, sprite->h / 2, angle,
                        0x10000);
    rotatedSprite::draw(actual, sprite, c.x, c.y, c.angle);
    EXPECT_EQ(differences(expected, 0, actual, 0, 60, 60), 0);
    int drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            drawn += getpixel(actual, x, y) != background;
    EXPECT_GT(drawn, 0) << "the sprite must lie partly on the bitmap";

    clear_to_color(expected, background);
    clear_to_color(actual, background);
    pivot_scaled_sprite_v_flip(expected, sprite, centreX, centreY, sprite->w / 2, sprite->h / 2,
                               angle, 0x10000);
    rotatedSprite::drawVFlip(actual, sprite, c.x, c.y, c.angle);
    EXPECT_EQ(differences(expected, 0, actual, 0, 60, 60), 0) << "flipped";

    destroy_bitmap(expected);
    destroy_bitmap(actual);
}

INSTANTIATE_TEST_SUITE_P(PartlyOffTheLeftOrTop, RotatedSpriteNegativeTest,
                         ::testing::Values(NegativePlace{-10, 20, 0}, NegativePlace{-14, 20, 18},
                                           NegativePlace{-3, -6, 64}, NegativePlace{-12, 30, -18},
                                           NegativePlace{5, -7, -127},
                                           NegativePlace{-15, -7, -300}));

// Negative places and angles: the same picture as further right, or as a
// whole number of turns further on.
TEST_F(RotatedSpriteTest, NegativePlacesAndAnglesDrawTheSamePicture)
{
    BITMAP* wide = create_bitmap(180, 80);
    BITMAP* narrow = create_bitmap(80, 80);
    for (int angle : {-18, -127, -23 * 500}) {
        clear_to_color(wide, makecol(1, 2, 3));
        clear_to_color(narrow, makecol(1, 2, 3));
        rotatedSprite::draw(wide, sprite, 90, 30, angle + 256 * 100);
        rotatedSprite::draw(narrow, sprite, -10, 30, angle);
        EXPECT_EQ(differences(wide, 100, narrow, 0, 80, 80), 0) << angle;
        EXPECT_NE(getpixel(narrow, 0, 36), makecol(1, 2, 3)) << angle;
    }
    // Far off the bitmap nothing is drawn.
    clear_to_color(narrow, makecol(1, 2, 3));
    rotatedSprite::draw(narrow, sprite, -1000000, 2000000, 9);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(getpixel(narrow, x, y), makecol(1, 2, 3));
    destroy_bitmap(wide);
    destroy_bitmap(narrow);
}

}   // namespace
