// CollisionGrid: a coarse 10 x 10 index over the screen that tells combat which
// orks and planes may be at a point. The World empties it and registers every
// live ork and flying plane at the corners of its hit boxes once per tick;
// combat then looks up one cell and tests only the objects listed there.
// Cells are indexed column * 10 + row, column 0 at the left, row 0 at the top.
#pragma once

#include <allegro.h>

#include "world/GridCell.h"

class CollisionGrid {
public:
    static constexpr int COLUMNS = 10;
    static constexpr int ROWS = 10;

    static constexpr int CELL_COUNT = COLUMNS * ROWS;

    GridCell cells[CELL_COUNT];
    // The numbers of the cells that list something, in the order they were
    // first listed since the last clear. A battle fills only a few of the
    // hundred cells, so emptying the grid and taking its rectangles visit
    // these alone instead of every cell every tick.
    int used[CELL_COUNT];
    int usedCount;

    CollisionGrid();

    // Empties the cells that list something; the rest are empty already.
    void clear();
    // Points off the screen map to the nearest edge cell.
    GridCell& cellAt(float x, float y);
    void insert(int type, int id, float x, float y);
    // Debugging view: outlines the cell holding the point, yellow when it lists
    // an object, green when empty. The game itself never calls it.
    void drawCell(BITMAP* dest, float x, float y);
};
