#include <gtest/gtest.h>

#include <allegro.h>
#include <vector>

#include "display/FrameDamage.h"

namespace {

struct Expected {
    int x0;
    int y0;
    int x1;
    int y1;
};

void expectRects(const std::vector<FrameDamage::Rect>& rects, std::vector<Expected> expected)
{
    ASSERT_EQ(rects.size(), expected.size());
    for (std::size_t i = 0; i < rects.size(); i++) {
        EXPECT_EQ(rects[i].x0, expected[i].x0) << "rectangle " << i;
        EXPECT_EQ(rects[i].y0, expected[i].y0) << "rectangle " << i;
        EXPECT_EQ(rects[i].x1, expected[i].x1) << "rectangle " << i;
        EXPECT_EQ(rects[i].y1, expected[i].y1) << "rectangle " << i;
    }
}

class FrameDamageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = create_bitmap_ex(16, 128, 100);
        clear_to_color(frame, makecol16(40, 80, 160));
    }
    void TearDown() override { destroy_bitmap(frame); }

    BITMAP* frame = nullptr;
    FrameDamage damage{128, 100};
};

TEST_F(FrameDamageTest, TheFirstFrameAndOneAfterForgettingAreWhole)
{
    expectRects(damage.update(frame), {{0, 0, 128, 100}});
    expectRects(damage.update(frame), {});
    damage.forget();
    expectRects(damage.update(frame), {{0, 0, 128, 100}});
}

// Changes are sent in tiles of 32 x 8: a run of changed tiles across is one
// rectangle, lengthened by the same run in the tiles below; runs apart are
// sent apart. The tiles at the picture's edge end with it.
TEST_F(FrameDamageTest, ChangesBecomeTheTilesAroundThem)
{
    damage.update(frame);
    putpixel(frame, 10, 20, 0);
    expectRects(damage.update(frame), {{0, 16, 32, 24}});
    // Put back, the same pixel is a change again.
    putpixel(frame, 10, 20, makecol16(40, 80, 160));
    expectRects(damage.update(frame), {{0, 16, 32, 24}});

    putpixel(frame, 30, 40, 0);
    putpixel(frame, 5, 48, 0);
    hline(frame, 50, 60, 63, 0);
    putpixel(frame, 0, 99, 0);
    putpixel(frame, 120, 99, 0);
    expectRects(damage.update(frame),
                {{0, 40, 32, 56}, {32, 56, 64, 64}, {0, 96, 32, 100}, {96, 96, 128, 100}});
    expectRects(damage.update(frame), {});

    // Two tiles side by side and the one under the first: the run above
    // does not match the one below, so two rectangles.
    putpixel(frame, 31, 0, 0);
    putpixel(frame, 32, 0, 0);
    putpixel(frame, 0, 8, 0);
    expectRects(damage.update(frame), {{0, 0, 64, 8}, {0, 8, 32, 16}});
}

}   // namespace
