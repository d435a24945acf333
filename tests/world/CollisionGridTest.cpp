/*
 * Checks how screen points map to cells, how a cell lists its (type, id) pairs, and how clearing
 * and the debug outline treat listed cells. The tests read the cells' arrays directly, so they
 * also fix the storage order: pairs fill from slot 0, and a type of EMPTY marks a free slot. Tests
 * that place points call headless::start first, since their expected cells hold for its screen
 * size.
 */
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "world/CollisionGrid.h"

namespace {

struct LookupCase {
    float x;
    float y;
    int cell;   // column * 10 + row
};

class CellLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override { headless::start(); }
};

}   // namespace

TEST_P(CellLookup, MapsPointsToClampedCells)
{
    CollisionGrid grid;
    const LookupCase c = GetParam();
    // The distance from the first cell is the index: (512, 700) lies in column 5, row 9, so 59,
    // while (5000, -3000) is clamped to column 9, row 0, so 90.
    EXPECT_EQ(&grid.cellAt(c.x, c.y) - grid.cells, c.cell);
}

// 1024 x 768: a cell is 102.4 x 76.8 pixels.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndBeyond, CellLookup,
    ::testing::Values(LookupCase{0.0f, 0.0f, 0}, LookupCase{102.3f, 76.7f, 0},
                      LookupCase{102.4f, 76.8f, 11}, LookupCase{-0.5f, -0.5f, 0},
                      LookupCase{-500.0f, 400.0f, 5}, LookupCase{1023.9f, 767.9f, 99},
                      LookupCase{1024.0f, 768.0f, 99}, LookupCase{5000.0f, -3000.0f, 90},
                      LookupCase{1e30f, 1e30f, 99}, LookupCase{-1e30f, 100.0f, 1},
                      LookupCase{512.0f, 700.0f, 59}));

TEST(GridCell, FillsAPrefixAndRefusesTheEleventh)
{
    GridCell cell;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cell.types[i], 0);
    // Ids 0 to 9 fill the cell; id 10 must be dropped without overwriting a slot.
    for (int id = 0; id < 11; ++id)
        cell.add(GridCell::ORK, id);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cell.types[i], GridCell::ORK);
        EXPECT_EQ(cell.ids[i], i);
    }
}

TEST(GridCell, SamePairOnceButSameIdOfTheOtherTypeAgain)
{
    GridCell cell;
    cell.add(GridCell::ORK, 7);
    cell.add(GridCell::ORK, 7);
    cell.add(GridCell::PLANE, 7);
    // The match is now in slot 0, behind the plane, so comparing with the last entry alone would
    // list it twice.
    cell.add(GridCell::ORK, 7);
    EXPECT_EQ(cell.types[0], GridCell::ORK);
    EXPECT_EQ(cell.types[1], GridCell::PLANE);
    EXPECT_EQ(cell.ids[1], 7);
    EXPECT_EQ(cell.types[2], GridCell::EMPTY);
}

TEST(GridCell, ClearEmptiesTypesAndKeepsStaleIds)
{
    GridCell cell;
    cell.add(GridCell::PLANE, 42);
    cell.add(GridCell::ORK, 3);
    cell.clear();
    EXPECT_EQ(cell.types[0], GridCell::EMPTY);
    EXPECT_EQ(cell.types[1], GridCell::EMPTY);
    // An id means something only while its type is not EMPTY, so readers must check the type
    // first.
    EXPECT_EQ(cell.ids[0], 42);
    EXPECT_EQ(cell.ids[1], 3);
    cell.add(GridCell::ORK, 9);
    EXPECT_EQ(cell.ids[0], 9);
    EXPECT_EQ(cell.types[1], GridCell::EMPTY);
}

TEST(CollisionGrid, InsertRegistersInTheCellAtThePointAndClearEmptiesAll)
{
    headless::start();
    CollisionGrid grid;
    grid.insert(GridCell::ORK, 5, 300.0f, 700.0f);
    grid.insert(GridCell::ORK, 5, 290.0f, 710.0f);   // same cell: listed once
    grid.insert(GridCell::PLANE, 2, 300.0f, 100.0f);
    GridCell& ground = grid.cellAt(300.0f, 700.0f);
    // Column 2 (300 / 102.4) and row 9 (700 / 76.8) give 29.
    EXPECT_EQ(&ground - grid.cells, 29);
    EXPECT_EQ(ground.ids[0], 5);
    EXPECT_EQ(ground.types[1], GridCell::EMPTY);
    EXPECT_EQ(grid.cellAt(300.0f, 100.0f).types[0], GridCell::PLANE);
    grid.clear();
    for (const GridCell& cell : grid.cells)
        EXPECT_EQ(cell.types[0], GridCell::EMPTY);
    // A second round through other cells and one of the first: the clear
    // after it must still reach every cell listed since the last one.
    grid.insert(GridCell::PLANE, 3, 900.0f, 50.0f);
    grid.insert(GridCell::ORK, 6, 300.0f, 700.0f);
    grid.insert(GridCell::ORK, 7, 10.0f, 760.0f);
    EXPECT_EQ(grid.cellAt(300.0f, 700.0f).ids[0], 6);
    grid.clear();
    for (const GridCell& cell : grid.cells)
        EXPECT_EQ(cell.types[0], GridCell::EMPTY);
}

TEST(CollisionGrid, DebugViewOutlinesTheCellYellowWhenListed)
{
    headless::start();
    CollisionGrid grid;
    BITMAP* dest = create_bitmap(1024, 768);
    clear_to_color(dest, 0);
    grid.insert(GridCell::ORK, 1, 150.0f, 100.0f);   // column 1, row 1
    grid.drawCell(dest, 150.0f, 100.0f);
    grid.drawCell(dest, 650.0f, 100.0f);   // column 6, row 1, empty
    EXPECT_EQ(getpixel(dest, 102, 76), makecol(255, 255, 0));
    EXPECT_EQ(getpixel(dest, 204, 152), makecol(255, 255, 0));
    // Corners fall on multiples of the cell size cut to whole pixels, 102 x 76: column 6 starts at
    // 612, not 614. An empty cell is outlined green.
    EXPECT_EQ(getpixel(dest, 612, 76), makecol(0, 255, 0));
    EXPECT_EQ(getpixel(dest, 150, 100), 0);
    destroy_bitmap(dest);
}
