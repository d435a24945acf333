// The two 16-bit layouts the library uses go up to GL each in its own order:
// one read in the other's would swap red and blue on the screen. Any other
// layout (5-5-5 ones here) is refused, so the soft presenter draws instead.
// The shader's scale never drops below 1, where its flat middle of a game
// pixel would have a negative width.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "display/GlPresenter.h"

namespace {

TEST(GlPresenter, PixelTypeFollowsWhereTheLibraryPutsRedAndBlue)
{
    struct Case {
        int redShift;
        int blueShift;
        unsigned int want;
    };
    const Case cases[] = {{11, 0, GL_UNSIGNED_SHORT_5_6_5},
                          {0, 11, GL_UNSIGNED_SHORT_5_6_5_REV},
                          {10, 0, 0},
                          {0, 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GlPresenter::pixelTypeFor(c.redShift, c.blueShift), c.want)
            << c.redShift << " " << c.blueShift;
}

TEST(GlPresenter, ShaderScaleIsTheTrueOneButNeverBelowOne)
{
    struct Case {
        int covered;
        int gameLength;
        float want;
    };
    // 1280 x 720 desktop: 960 x 720 of a 1024 x 768 picture; a tiny window;
    // exactly 1x; 1440 x 1080; the whole 2x and 3x.
    const Case cases[] = {{960, 1024, 1.0f},     {720, 768, 1.0f},   {256, 1024, 1.0f},
                          {1, 768, 1.0f},        {1024, 1024, 1.0f}, {1440, 1024, 1.40625f},
                          {1080, 768, 1.40625f}, {2048, 1024, 2.0f}, {2304, 768, 3.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GlPresenter::shaderScale(c.covered, c.gameLength), c.want)
            << c.covered << " over " << c.gameLength;
}

}   // namespace
