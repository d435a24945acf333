/*
 * Checks the geometry of Vertex: copying, distance, headings, turns about the three axes, triangle
 * normals and the angle between two directions. The y axis runs down the screen, which decides the
 * sense of the headings and turns. Results that pass through trigonometry are compared with a
 * tolerance, while values that must stay untouched are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/Vertex.h"

namespace {

// Leaves the normal at its default of (0, 0, 1), which the copy test relies on for nz.
Vertex at(float x, float y, float z = 0.0f)
{
    Vertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

}   // namespace

TEST(Vertex, DefaultIsOriginWithUnitZNormal)
{
    const Vertex v;
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.nx, 0.0f);
    EXPECT_EQ(v.ny, 0.0f);
    EXPECT_EQ(v.nz, 1.0f);
}

TEST(Vertex, CopyFromTakesTheNormalAlong)
{
    Vertex plane = at(10, 20, 30);
    plane.nx = -3.5f;
    plane.ny = 1.25f;
    Vertex piece;
    piece.copyFrom(plane);
    EXPECT_EQ(piece.x, 10.0f);
    EXPECT_EQ(piece.z, 30.0f);
    EXPECT_EQ(piece.nx, -3.5f);
    EXPECT_EQ(piece.ny, 1.25f);
    EXPECT_EQ(piece.nz, 1.0f);
}

TEST(Vertex, DistanceCountsTheGroundLine)
{
    // x and y agree, so the whole distance of 10 comes from z.
    EXPECT_FLOAT_EQ(at(5, 5, 0).distanceTo(at(5, 5, 10)), 10.0f);
    EXPECT_FLOAT_EQ(at(0, 0).distanceTo(at(3, 4)), 5.0f);
}

struct HeadingCase {
    float dx, dy, expected;
};

class VertexHeading : public testing::TestWithParam<HeadingCase> {};

// Heading 0 is straight down, and the angle grows through right (90) and up (180) to left (270).
// The two ends have different z, 7 and -50, which must not matter. A target on the same spot gives
// 0.
TEST_P(VertexHeading, PointsTheScreenWay)
{
    const HeadingCase& c = GetParam();
    const Vertex from = at(100, 100, 7);
    EXPECT_NEAR(from.headingTo(at(100 + c.dx, 100 + c.dy, -50)), c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Compass, VertexHeading,
                         testing::Values(HeadingCase{0, 10, 0}, HeadingCase{10, 0, 90},
                                         HeadingCase{0, -10, 180}, HeadingCase{-10, 0, 270},
                                         HeadingCase{-1, 1, 315}, HeadingCase{1, 1, 45},
                                         HeadingCase{0, 0, 0}));

TEST(Vertex, HeadingIsAlwaysBelow360)
{
    // A target a hair to the left of straight below gives 360 - tiny, which
    // must wrap rather than be reported as 360.
    const float h = at(0, 0).headingTo(at(-1e-7f, 1000));
    // The angle here is about 6e-9 degrees, far less than the gap between floats near 360, so 360
    // minus it rounds to exactly 360 unless it is wrapped.
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 360.0f);
}

TEST(Vertex, RotateZTurnsCounterClockwiseOnScreen)
{
    Vertex right = at(1, 0);
    right.rotateZ(90);
    EXPECT_NEAR(right.x, 0.0f, 1e-6);
    // y grows downwards, so -1 is up: right turns to up, and below turns to right.
    EXPECT_NEAR(right.y, -1.0f, 1e-6);

    Vertex below = at(0, 1, 4);
    below.rotateZ(90);
    EXPECT_NEAR(below.x, 1.0f, 1e-6);
    EXPECT_NEAR(below.y, 0.0f, 1e-6);
    EXPECT_EQ(below.z, 4.0f);

    Vertex still = at(3, -2);
    still.rotateZ(0);
    EXPECT_EQ(still.x, 3.0f);
    EXPECT_EQ(still.y, -2.0f);
}

TEST(Vertex, RotateXAndYLeaveTheirAxis)
{
    Vertex v = at(1, 2, 3);
    // A quarter turn about x takes (y, z) to (-z, y), so (2, 3) becomes (-3, 2). About y, (x, z)
    // goes to (z, -x).
    v.rotateX(90);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_NEAR(v.y, -3.0f, 1e-5);
    EXPECT_NEAR(v.z, 2.0f, 1e-5);
    Vertex w = at(1, 2, 3);
    w.rotateY(90);
    EXPECT_EQ(w.y, 2.0f);
    EXPECT_NEAR(w.x, 3.0f, 1e-5);
    EXPECT_NEAR(w.z, -1.0f, 1e-5);
}

TEST(Vertex, NormalOfADegenerateTriangleFails)
{
    Vertex a = at(0, 0), b = at(1, 1), c = at(2, 2);
    // The three points lie on one line, so the cross product is zero. The call reports -1 and
    // leaves a zero normal, not the default one, so the result has to be checked before the normal
    // is used.
    EXPECT_EQ(a.normalFrom(b, c), -1);
    EXPECT_EQ(a.nx, 0.0f);
    EXPECT_EQ(a.ny, 0.0f);
    EXPECT_EQ(a.nz, 0.0f);

    Vertex p = at(0, 0), q = at(1, 0), r = at(0, 1);
    EXPECT_EQ(p.normalFrom(q, r), 0);
    // u = p - q = (-1, 0, 0), v = p - r = (0, -1, 0): nz = ux vy - uy vx = 1.
    EXPECT_FLOAT_EQ(p.nz, 1.0f);
    p.flipNormal();
    EXPECT_FLOAT_EQ(p.nz, -1.0f);

    Vertex n = at(0, 0);
    n.nx = 0.6f;
    n.ny = -0.8f;
    n.nz = 0.0f;
    n.flipNormal();
    EXPECT_FLOAT_EQ(n.nx, -0.6f);
    EXPECT_FLOAT_EQ(n.ny, 0.8f);
}

TEST(Vertex, AngleBetweenDirections)
{
    const Vertex o = at(0, 0);
    EXPECT_NEAR(o.angleBetween(at(1, 0), at(0, 1)), 90.0f, 1e-3);
    EXPECT_NEAR(o.angleBetween(at(1, 0), at(-1, 0)), 180.0f, 1e-2);
    // One target is the corner itself and has no direction; the answer is 0, not a NaN.
    EXPECT_EQ(o.angleBetween(o, at(1, 1)), 0.0f);
}
