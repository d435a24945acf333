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
        frame = create_bitmap_ex(16, 64, 100);
        clear_to_color(frame, makecol16(40, 80, 160));
    }
    void TearDown() override { destroy_bitmap(frame); }

    BITMAP* frame = nullptr;
    FrameDamage damage{64, 100};
};

TEST_F(FrameDamageTest, TheFirstFrameAndOneAfterForgettingAreWhole)
{
    expectRects(damage.update(frame), {{0, 0, 64, 100}});
    expectRects(damage.update(frame), {});
    damage.forget();
    expectRects(damage.update(frame), {{0, 0, 64, 100}});
}

// Rows changed up to 8 apart share a rectangle as wide as all of them;
// farther apart they are sent apart.
TEST_F(FrameDamageTest, ChangesBecomeTheRectanglesAroundThem)
{
    damage.update(frame);
    putpixel(frame, 10, 20, 0);
    expectRects(damage.update(frame), {{10, 20, 11, 21}});
    // Put back, the same pixel is a change again.
    putpixel(frame, 10, 20, makecol16(40, 80, 160));
    expectRects(damage.update(frame), {{10, 20, 11, 21}});

    putpixel(frame, 30, 40, 0);
    putpixel(frame, 5, 48, 0);
    hline(frame, 50, 60, 63, 0);
    putpixel(frame, 0, 99, 0);
    expectRects(damage.update(frame), {{5, 40, 31, 49}, {50, 60, 64, 61}, {0, 99, 1, 100}});
    expectRects(damage.update(frame), {});
}

}   // namespace
