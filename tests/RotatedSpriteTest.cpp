/*
 * Compares rotatedSprite::draw pixel by pixel with Allegro's rotate_sprite, then with itself where
 * places or angles are negative. Each test draws the fixture's sprite on freshly cleared bitmaps
 * and counts the differing pixels. Angles are in Allegro's units, 256 to a full turn.
 */
#include <gtest/gtest.h>

#include "enemies/RotatedSprite.h"
#include "support/Headless.h"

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
    }
    void TearDown() override { destroy_bitmap(sprite); }
};

// Counts unequal pixels between two areas of w by h that start at columns ax and bx, both from row
// 0.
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
    // The last two go past a full turn: 256 + 18 must look like 18, and 3000 like 184.
    for (int angle : {0, 5, 18, 64, 127, 200, 255, 256 + 18, 3000}) {
        clear_to_color(expected, makecol(1, 2, 3));
        clear_to_color(actual, makecol(1, 2, 3));
        rotate_sprite(expected, sprite, 20, 25, itofix(angle));
        rotatedSprite::draw(actual, sprite, 20, 25, angle);
        EXPECT_EQ(differences(expected, 0, actual, 0, 80, 80), 0) << angle;
    }
    destroy_bitmap(expected);
    destroy_bitmap(actual);
}

// Negative places and angles: the same picture as further right, or as a
// whole number of turns further on.
TEST_F(RotatedSpriteTest, NegativePlacesAndAnglesDrawTheSamePicture)
{
    BITMAP* wide = create_bitmap(180, 80);
    BITMAP* narrow = create_bitmap(80, 80);
    for (int angle : {-18, -127, -23 * 500}) {
        clear_to_color(wide, makecol(1, 2, 3));
        clear_to_color(narrow, makecol(1, 2, 3));
        // Place and angle both move by amounts that must not show: 100 columns, undone by
        // comparing from column 100, and 100 whole turns.
        rotatedSprite::draw(wide, sprite, 90, 30, angle + 256 * 100);
        rotatedSprite::draw(narrow, sprite, -10, 30, angle);
        EXPECT_EQ(differences(wide, 100, narrow, 0, 80, 80), 0) << angle;
        // Guards against two empty pictures passing as equal.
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

} // namespace
