#include <gtest/gtest.h>

#include <cmath>

#include "support/Headless.h"
#include "world/CollisionGrid.h"
#include "world/HitBounds.h"

namespace {

struct BoundsRect {
    int type;
    int id;
    float left;
    float top;
    float right;
    float bottom;
};

// Eleven objects crowding the cell at column 3, row 4 (307.2 .. 409.6 x
// 307.2 .. 384): the eleventh finds the cell full. Edges meet and overlap,
// one rectangle is a single point, one is not a number.
const BoundsRect CROWD[] = {
    {GridCell::ORK, 5, 310.0f, 310.0f, 350.0f, 370.0f},
    {GridCell::PLANE, 5, 330.0f, 320.0f, 400.0f, 340.0f},
    {GridCell::ORK, 0, 350.0f, 310.0f, 390.0f, 370.0f},
    {GridCell::ORK, 199, 340.0f, 350.0f, 380.0f, 383.0f},
    {GridCell::PLANE, 49, 300.0f, 300.0f, 420.0f, 390.0f},
    {GridCell::ORK, 17, 360.0f, 330.0f, 360.0f, 330.0f},
    {GridCell::ORK, 18, NAN, NAN, NAN, NAN},
    {GridCell::ORK, 19, 320.0f, 360.0f, 330.0f, 380.0f},
    {GridCell::ORK, 20, 390.0f, 310.0f, 409.0f, 383.0f},
    {GridCell::ORK, 21, 315.0f, 315.0f, 325.0f, 325.0f},
    {GridCell::ORK, 22, 310.0f, 310.0f, 409.0f, 383.0f},
};
constexpr int CROWD_CELL = 3 * CollisionGrid::ROWS + 4;
// Objects in a battle crowded enough for the rectangles to be taken.
constexpr int CROWDED = HitBounds::FEW_OBJECTS + 1;
constexpr float CROWD_X = 350.0f;   // any point inside the cell
constexpr float CROWD_Y = 350.0f;

class HitBoundsCrowd : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::start();
        for (const BoundsRect& r : CROWD) {
            grid.insert(r.type, r.id, CROWD_X, CROWD_Y);
            if (r.type == GridCell::ORK)
                bounds.setOrk(r.id, r.left, r.top, r.right, r.bottom);
            else
                bounds.setPlane(r.id, r.left, r.top, r.right, r.bottom);
        }
        bounds.list(grid, CROWDED);
    }

    // What the grid's slots say, one by one, with the hit boxes' own compares.
    unsigned slotsHolding(float x, float y) const
    {
        unsigned mask = 0;
        for (int s = 0; s < GridCell::SLOT_COUNT; ++s) {
            const BoundsRect& r = CROWD[s];
            if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom)
                mask |= 1u << s;
        }
        return mask;
    }

    CollisionGrid grid;
    HitBounds bounds;
};

}   // namespace

// Every point of the cell on a 2.5-pixel lattice, which meets each rectangle's
// edges and the single point, and a few beyond the cell.
TEST_F(HitBoundsCrowd, NamesExactlyTheListedSlotsWhoseRectangleHoldsThePoint)
{
    const GridCell& cell = grid.cells[CROWD_CELL];
    ASSERT_EQ(cell.types[GridCell::SLOT_COUNT - 1], GridCell::ORK);
    int seen = 0;
    for (float y = 295.0f; y <= 395.0f; y += 2.5f) {
        for (float x = 295.0f; x <= 425.0f; x += 2.5f) {
            const unsigned expected = slotsHolding(x, y);
            ASSERT_EQ(bounds.candidates(cell, CROWD_CELL, x, y), expected) << x << ", " << y;
            seen |= expected;
        }
    }
    // Every listed slot but the one that is not a number was met somewhere.
    EXPECT_EQ(seen, 0x3FF & ~(1 << 6));
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 360.0f, 330.0f) & (1u << 5), 1u << 5);
}

TEST_F(HitBoundsCrowd, AfterForgettingOrBeforeAnyListingEveryUsedSlotIsACandidate)
{
    const GridCell& cell = grid.cells[CROWD_CELL];
    bounds.forget();
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 0.0f, 0.0f), 0x3FFu);
    const GridCell& empty = grid.cells[0];
    EXPECT_EQ(bounds.candidates(empty, 0, 0.0f, 0.0f), 0u);

    HitBounds unlisted;
    EXPECT_EQ(unlisted.candidates(cell, CROWD_CELL, -1000.0f, 5000.0f), 0x3FFu);

    // A new listing makes the rectangles count again; a cell left with three
    // objects names none of the slots it no longer uses.
    grid.clear();
    for (int i = 0; i < 3; ++i)
        grid.insert(CROWD[i].type, CROWD[i].id, CROWD_X, CROWD_Y);
    bounds.list(grid, CROWDED);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 405.0f, 330.0f), 0u);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 350.0f, 330.0f), 0x7u);
}

// A battle of a few objects takes no rectangles: every listed slot is a
// candidate until a rebuild of a crowded battle.
TEST_F(HitBoundsCrowd, AFewObjectsHaveEveryListedSlotTested)
{
    const GridCell& cell = grid.cells[CROWD_CELL];
    bounds.list(grid, HitBounds::FEW_OBJECTS);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 0.0f, 0.0f), 0x3FFu);
    EXPECT_EQ(bounds.candidates(grid.cells[0], 0, 0.0f, 0.0f), 0u);
    bounds.list(grid, CROWDED);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 0.0f, 0.0f), 0u);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 315.0f, 315.0f), slotsHolding(315.0f, 315.0f));
}

// A cell asked about before a rebuild must not answer after it from the old
// objects' rectangles, nor from the old count.
TEST_F(HitBoundsCrowd, ACellAskedAboutBeforeARebuildAnswersFromTheNewRectangles)
{
    const GridCell& cell = grid.cells[CROWD_CELL];
    ASSERT_EQ(bounds.candidates(cell, CROWD_CELL, 315.0f, 315.0f), slotsHolding(315.0f, 315.0f));
    // The first ork moves to the cell's far corner, and only two others stay.
    grid.clear();
    for (int i = 0; i < 3; ++i)
        grid.insert(CROWD[i].type, CROWD[i].id, CROWD_X, CROWD_Y);
    bounds.setOrk(CROWD[0].id, 400.0f, 375.0f, 409.0f, 383.0f);
    bounds.list(grid, CROWDED);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 315.0f, 315.0f), 0u);
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 405.0f, 380.0f), 1u);
    // The plane's rectangle reached 300 .. 420 in the crowd: slot 4 is gone.
    EXPECT_EQ(bounds.candidates(cell, CROWD_CELL, 395.0f, 335.0f), 2u);
}

TEST_F(HitBoundsCrowd, ACellTheNextRebuildLeavesEmptyNamesNoSlot)
{
    // The crowd's rectangles stay behind in the crowded cell; only its count
    // says they are gone once the objects are listed elsewhere.
    grid.clear();
    grid.insert(CROWD[0].type, CROWD[0].id, 50.0f, 50.0f);
    bounds.setOrk(CROWD[0].id, 0.0f, 0.0f, 100.0f, 100.0f);
    bounds.list(grid, CROWDED);
    EXPECT_EQ(bounds.candidates(grid.cells[CROWD_CELL], CROWD_CELL, CROWD_X, CROWD_Y), 0u);
    EXPECT_EQ(bounds.candidates(grid.cells[0], 0, 50.0f, 50.0f), 1u);
}
