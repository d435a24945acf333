/*
 * Lays a mine field, asks which x positions it reaches and checks how it looks as its charges run
 * out. Laying sets the charge count and x but keeps y, so y can be set beforehand. The drawing
 * cases write the charge count directly, because laying the field would put it at 12.
 */
#include <gtest/gtest.h>

#include "defences/MineField.h"
#include "support/DefenceArt.h"

TEST(MineField, StartsEmptyAndIsLaidWithTwelveCharges)
{
    MineField field;
    EXPECT_EQ(field.charges, 0);
    field.position->y = 703.0f;
    field.deploy(250.5f);
    EXPECT_EQ(field.charges, 12);
    EXPECT_EQ(field.position->x, 250.5f);
    EXPECT_EQ(field.position->y, 703.0f);
}

struct CoverCase {
    float x;
    bool covered;
};

class MineFieldCovers : public testing::TestWithParam<CoverCase> {};

TEST_P(MineFieldCovers, ReachesThirtyPixelsEitherSideIncludingTheEnds)
{
    MineField field;
    field.deploy(400.0f);
    EXPECT_EQ(field.covers(GetParam().x), GetParam().covered) << "x = " << GetParam().x;
}

// With the field at 400, a reach of 30 gives 370 to 430, both ends included; the cases 0.01 beyond
// either end must miss. The one at -400 shows that the sign of x matters.
INSTANTIATE_TEST_SUITE_P(Ends, MineFieldCovers,
                         testing::Values(CoverCase{370.0f, true}, CoverCase{430.0f, true},
                                         CoverCase{400.0f, true}, CoverCase{369.99f, false},
                                         CoverCase{430.01f, false}, CoverCase{-400.0f, false}));

struct PictureCase {
    int charges;
    int picture;   // 0 full, 1 half, 2 last, -1 none
};

class MineFieldPicture : public testing::TestWithParam<PictureCase> {};

// Each picture is a solid block of its own colour, so the pixel under the
// field tells which one was drawn, and where.
TEST_P(MineFieldPicture, ThinsOutWithTheChargesAndHangsCentredBelowThePosition)
{
    const art::Rgb colours[3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
    const art::Rgb sky = {155, 155, 255};
    MineField field;
    field.fullBitmap = art::solid(61, 10, colours[0]);
    field.halfBitmap = art::solid(61, 10, colours[1]);
    field.lastBitmap = art::solid(61, 10, colours[2]);
    field.position->x = 100.7f;
    field.position->y = 50.0f;
    field.charges = GetParam().charges;
    BITMAP* dest = art::solid(200, 100, sky);

    field.draw(dest);

    // Left edge trunc(100.7 - 61 / 2) = 70, top 50, 61 wide and 10 high.
    const int picture = GetParam().picture;
    // -1 is no index into colours; sky is expected there instead, so nothing may be drawn.
    const art::Rgb inside = picture < 0 ? sky : colours[picture];
    EXPECT_TRUE(art::pixelIs(dest, 70, 50, inside));
    // (130, 59) is the last pixel inside: 70 + 61 - 1 and 50 + 10 - 1. The four probes after it
    // lie just outside the left, right, top and bottom edges.
    EXPECT_TRUE(art::pixelIs(dest, 130, 59, inside));
    EXPECT_TRUE(art::pixelIs(dest, 69, 50, sky));
    EXPECT_TRUE(art::pixelIs(dest, 131, 55, sky));
    EXPECT_TRUE(art::pixelIs(dest, 100, 49, sky));
    EXPECT_TRUE(art::pixelIs(dest, 100, 60, sky));

    destroy_bitmap(dest);
    destroy_bitmap(field.fullBitmap);
    destroy_bitmap(field.halfBitmap);
    destroy_bitmap(field.lastBitmap);
}

// The cases sit on both sides of each switch: 9 is still full and 8 half, 5 half and 4 last, 2
// last and 1 nothing.
INSTANTIATE_TEST_SUITE_P(Charges, MineFieldPicture,
                         testing::Values(PictureCase{12, 0}, PictureCase{9, 0}, PictureCase{8, 1},
                                         PictureCase{5, 1}, PictureCase{4, 2}, PictureCase{2, 2},
                                         PictureCase{1, -1}, PictureCase{0, -1},
                                         PictureCase{-3, -1}));
