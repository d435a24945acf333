// What the crosshair takes of one raw motion event: a relative mouse's own
// counts, never the X server's accelerated values that come beside them,
// and an absolute device's positions; each axis found by the event's mask,
// whose values come packed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/RawMouse.h"

namespace {

struct RawMotionCase {
    const char* name;
    bool absolute;
    std::vector<int> axes;           // the axes the mask sets, in order
    std::vector<double> values;      // valuators.values: accelerated, or mapped positions
    std::vector<double> rawValues;   // raw_values: the device's counts
    double wantX;
    double wantY;
    bool wantXPresent;
    bool wantYPresent;
};

const RawMotionCase RAW_MOTION_CASES[] = {
    // xset m 4 1 makes the server's values four times the mouse's counts.
    {"relativeTakesTheCounts", false, {0, 1}, {160, -120}, {40, -30}, 40, -30, true, true},
    {"fractionsOfAFinerDevice", false, {0, 1}, {2.5, 0.5}, {1.25, 0.25}, 1.25, 0.25, true, true},
    // Only y moved, and a wheel beside it: y is the first packed value.
    {"packedAfterAMissingAxis", false, {1, 3}, {-64, 120}, {-16, 1}, 0, -16, false, true},
    {"onlyX", false, {0}, {8}, {2}, 2, 0, true, false},
    {"absoluteTakesThePositions",
     true,
     {0, 1},
     {30000, 12000},
     {29000, 11000},
     30000,
     12000,
     true,
     true},
};

void PrintTo(const RawMotionCase& c, std::ostream* out)
{
    *out << c.name;
}

class RawMouseMotion : public testing::TestWithParam<RawMotionCase> {};

TEST_P(RawMouseMotion, TakesTheAxesItNames)
{
    const RawMotionCase& c = GetParam();
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    for (int axis : c.axes)
        XISetMask(mask, axis);
    std::vector<double> values = c.values;
    std::vector<double> rawValues = c.rawValues;
    XIRawEvent raw{};
    raw.evtype = XI_RawMotion;
    raw.valuators.mask_len = sizeof mask;
    raw.valuators.mask = mask;
    raw.valuators.values = values.data();
    raw.raw_values = rawValues.data();

    const RawMouse::Motion motion = RawMouse::motionOf(raw, c.absolute);
    EXPECT_EQ(motion.present[0], c.wantXPresent);
    EXPECT_EQ(motion.present[1], c.wantYPresent);
    EXPECT_DOUBLE_EQ(motion.value[0], c.wantX);
    EXPECT_DOUBLE_EQ(motion.value[1], c.wantY);
}

INSTANTIATE_TEST_SUITE_P(RawMouse, RawMouseMotion, testing::ValuesIn(RAW_MOTION_CASES),
                         [](const testing::TestParamInfo<RawMotionCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
