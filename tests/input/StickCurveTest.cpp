// The stick's curve, worked out by hand: top speed 120 mickeys a tick, the
// dead zone to 0.12 of full deflection, top speed from 0.9, the square of
// (r - 0.12) / 0.78 between. Fractions are kept for the next tick and
// dropped when the stick is let go.
#include <gtest/gtest.h>

#include "input/StickCurve.h"

namespace {

struct StickCurveCase {
    const char* what;
    float x, y;
    int ticks;      // the same deflection held this long
    int wantX[2];   // mickeys of the first and the last tick
    int wantY[2];
};

TEST(StickCurve, DeflectionBecomesMickeysAsWorkedOutByHand)
{
    const StickCurveCase cases[] = {
        {"at rest", 0.0f, 0.0f, 1, {0, 0}, {0, 0}},
        {"on the dead zone's edge", 0.12f, 0.0f, 3, {0, 0}, {0, 0}},
        // t = 0.39 / 0.78 = 0.5: a quarter of the top speed.
        {"mid-curve right", 0.51f, 0.0f, 2, {30, 30}, {0, 0}},
        {"mid-curve left", -0.51f, 0.0f, 2, {-30, -30}, {0, 0}},
        // t = 0.75: 67.5 a tick, the half kept: 67, then 68.
        {"three quarters down", 0.0f, 0.705f, 2, {0, 0}, {67, 68}},
        {"the outer zone", 0.9f, 0.0f, 1, {120, 120}, {0, 0}},
        {"full up", 0.0f, -1.0f, 1, {0, 0}, {-120, -120}},
        // Past full (-32768, or two pads pushed together) is full: clamped
        // to (-1, 0.5), r = 1.118, so -107.3 and 53.7.
        {"beyond full", -1.5f, 0.0f, 1, {-120, -120}, {0, 0}},
        {"two pads beyond full", -1.5f, 0.5f, 1, {-107, -107}, {53, 53}},
        // Round zones: r = 0.51 on the diagonal, 30 split as 21.21 each.
        {"mid-curve diagonal", 0.3606f, 0.3606f, 1, {21, 21}, {21, 21}},
        // The stick's corner is past the outer zone: 84.85 each, then 169.7
        // after two ticks, 84 + 85.
        {"the corner", 1.0f, 1.0f, 2, {84, 85}, {84, 85}},
    };
    for (const StickCurveCase& c : cases) {
        StickCurve curve;
        int x = 0;
        int y = 0;
        int firstX = 0;
        int firstY = 0;
        for (int t = 0; t < c.ticks; t++) {
            curve.step(c.x, c.y, &x, &y);
            if (t == 0)
                firstX = x, firstY = y;
        }
        EXPECT_EQ(firstX, c.wantX[0]) << c.what;
        EXPECT_EQ(x, c.wantX[1]) << c.what;
        EXPECT_EQ(firstY, c.wantY[0]) << c.what;
        EXPECT_EQ(y, c.wantY[1]) << c.what;
    }
}

TEST(StickCurve, SpeedGrowsWithTheSquareBetweenTheZones)
{
    EXPECT_EQ(StickCurve::speedAt(0.0f), 0.0f);
    EXPECT_EQ(StickCurve::speedAt(0.12f), 0.0f);
    EXPECT_NEAR(StickCurve::speedAt(0.198f), 1.2f, 1e-4f);    // t = 0.1
    EXPECT_NEAR(StickCurve::speedAt(0.315f), 7.5f, 1e-4f);    // t = 0.25
    EXPECT_NEAR(StickCurve::speedAt(0.51f), 30.0f, 1e-4f);    // t = 0.5
    EXPECT_NEAR(StickCurve::speedAt(0.705f), 67.5f, 1e-4f);   // t = 0.75
    EXPECT_EQ(StickCurve::speedAt(0.9f), 120.0f);
    EXPECT_EQ(StickCurve::speedAt(1.0f), 120.0f);
}

TEST(StickCurve, ASlightDeflectionStillMovesAndLettingGoDropsTheRest)
{
    // r = 0.159: t = 0.05, 0.3 mickeys a tick; the running total passes 1
    // in the fourth tick (1.2) and 2 in the seventh (2.1).
    const int want[] = {0, 0, 0, 1, 0, 0, 1, 0, 0};
    StickCurve curve;
    for (int round = 0; round < 2; round++) {
        for (size_t t = 0; t < sizeof want / sizeof want[0]; t++) {
            int x = 0;
            int y = 0;
            curve.step(0.159f, 0.0f, &x, &y);
            EXPECT_EQ(x, want[t]) << "round " << round << " tick " << t;
            EXPECT_EQ(y, 0);
        }
        // 0.7 left over; let go, nothing of it comes later, and the next
        // push starts from nothing: the same ticks again.
        int x = 1;
        int y = 1;
        curve.step(0.05f, 0.0f, &x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(curve.restX, 0.0f);
    }
}

}   // namespace
