#include <gtest/gtest.h>

#include "display/PictureFit.h"

namespace {

struct FitCase {
    int displayW;
    int displayH;
    PictureFit::Mode mode;
    PictureFit expected;
};

// Common desktops, a 5:4 one and two below the game's size. Where sharp
// fills the height the width is rounded to the nearest pixel; whole keeps
// the largest exact multiple, and on a screen smaller than 1x it shrinks
// like sharp rather than cut anything off. A 16:10 laptop and a 16:10
// monitor turned upright are the shapes where the rounding shows: 800 x 4/3
// is 1066.67, drawn 1067 wide; 1050 x 3/4 is 787.5, drawn 788 high.
const FitCase FIT_CASES[] = {
    {1024, 768, PictureFit::Sharp, PictureFit(0, 0, 1024, 768, 1)},
    {1920, 1080, PictureFit::Sharp, PictureFit(240, 0, 1440, 1080, 0)},
    {1920, 1080, PictureFit::Whole, PictureFit(448, 156, 1024, 768, 1)},
    {3840, 2160, PictureFit::Sharp, PictureFit(480, 0, 2880, 2160, 0)},
    {3840, 2160, PictureFit::Whole, PictureFit(896, 312, 2048, 1536, 2)},
    {2048, 1536, PictureFit::Sharp, PictureFit(0, 0, 2048, 1536, 2)},
    {2560, 1440, PictureFit::Sharp, PictureFit(320, 0, 1920, 1440, 0)},
    {1280, 1024, PictureFit::Sharp, PictureFit(0, 32, 1280, 960, 0)},
    {1280, 720, PictureFit::Sharp, PictureFit(160, 0, 960, 720, 0)},
    {1280, 720, PictureFit::Whole, PictureFit(160, 0, 960, 720, 0)},
    {1366, 768, PictureFit::Whole, PictureFit(171, 0, 1024, 768, 1)},
    {800, 600, PictureFit::Whole, PictureFit(0, 0, 800, 600, 0)},
    {1280, 800, PictureFit::Sharp, PictureFit(106, 0, 1067, 800, 0)},
    {1050, 1680, PictureFit::Sharp, PictureFit(0, 446, 1050, 788, 0)},
};

class PictureFitOf : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFitOf, KeepsTheShapeCentredAndAsLargeAsTheModeAllows)
{
    const FitCase& c = GetParam();
    const PictureFit fit = PictureFit::of(c.displayW, c.displayH, c.mode);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
    EXPECT_EQ(fit.whole, c.expected.whole);
    // The bars on either side differ by at most the odd pixel.
    EXPECT_LE(c.displayW - fit.width - 2 * fit.x, 1);
    EXPECT_LE(c.displayH - fit.height - 2 * fit.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, PictureFitOf, testing::ValuesIn(FIT_CASES));

struct CapCase {
    int displayW;
    int displayH;
    int maxW;
    int maxH;
    PictureFit::Mode mode;
    PictureFit expected;
};

// A window as large as X allows (no window manager stops it) on a 1080p
// screen gets the picture of that screen, centred; so does a window taller
// than the cap in both modes. Within the cap the fit is the window's own.
const CapCase CAP_CASES[] = {
    {32767, 32767, 1920, 1080, PictureFit::Sharp, PictureFit(15663, 15843, 1440, 1080, 0)},
    {32767, 32767, 1920, 1080, PictureFit::Whole, PictureFit(15871, 15999, 1024, 768, 1)},
    {2000, 9000, 1920, 1080, PictureFit::Sharp, PictureFit(280, 3960, 1440, 1080, 0)},
    {1920, 1080, 3840, 2160, PictureFit::Sharp, PictureFit(240, 0, 1440, 1080, 0)},
    {1920, 1080, 1920, 1080, PictureFit::Whole, PictureFit(448, 156, 1024, 768, 1)},
};

TEST(PictureFitWithin, NoLargerThanTheCapAndCentredInTheWholeWindow)
{
    for (const CapCase& c : CAP_CASES) {
        const PictureFit fit = PictureFit::within(c.displayW, c.displayH, c.maxW, c.maxH, c.mode);
        EXPECT_EQ(fit, c.expected)
            << c.displayW << "x" << c.displayH << " within " << c.maxW << "x" << c.maxH << ": "
            << fit.x << "," << fit.y << " " << fit.width << "x" << fit.height;
    }
}

struct WindowCase {
    int workW;
    int workH;
    int multiple;
    int expectedW;
    int expectedH;
};

// Work areas of 1080p, 2160p and 720p desktops with a panel, and a chosen
// multiple, which is taken as asked.
const WindowCase WINDOW_CASES[] = {
    {1920, 1050, 0, 1024, 768},  {3840, 2130, 0, 2048, 1536}, {1280, 690, 0, 920, 690},
    {1920, 1050, 2, 2048, 1536}, {1024, 768, 0, 1024, 768},
};

TEST(PictureFitWindow, LargestWholeMultipleOfTheWorkAreaOrTheChosenOne)
{
    for (const WindowCase& c : WINDOW_CASES) {
        int w = 0;
        int h = 0;
        PictureFit::windowSize(c.workW, c.workH, c.multiple, &w, &h);
        EXPECT_EQ(w, c.expectedW) << c.workW << "x" << c.workH << " multiple " << c.multiple;
        EXPECT_EQ(h, c.expectedH) << c.workW << "x" << c.workH << " multiple " << c.multiple;
    }
}

}   // namespace
