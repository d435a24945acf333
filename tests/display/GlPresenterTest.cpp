// The two 16-bit layouts the library uses go up to GL each in its own order:
// one read in the other's would swap red and blue on the screen. Any other
// layout (5-5-5 ones here) is refused, so the soft presenter draws instead.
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

}   // namespace
