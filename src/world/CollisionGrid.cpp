#include "world/CollisionGrid.h"

namespace {

// Column and row of a point before clamping, truncated toward zero; the debug
// view needs them unclamped.
int columnOf(float x)
{
    return static_cast<int>(x * CollisionGrid::COLUMNS / SCREEN_W);
}

int rowOf(float y)
{
    return static_cast<int>(y * CollisionGrid::ROWS / SCREEN_H);
}

// Clamped while still a float: truncation toward zero sends everything
// between -1 and 0 to 0 anyway, and a far-off point (a sabot round long gone
// off the screen) never meets an out-of-range float-to-int conversion.
int clampedIndex(float scaled, int count)
{
    if (scaled < 0.0f)
        return 0;
    if (scaled >= static_cast<float>(count))
        return count - 1;
    return static_cast<int>(scaled);
}

}   // namespace

CollisionGrid::CollisionGrid() : used{}, usedCount(0) {}

void CollisionGrid::clear()
{
    for (int i = 0; i < usedCount; ++i)
        cells[used[i]].clear();
    usedCount = 0;
}

GridCell& CollisionGrid::cellAt(float x, float y)
{
    const int column = clampedIndex(x * COLUMNS / SCREEN_W, COLUMNS);
    const int row = clampedIndex(y * ROWS / SCREEN_H, ROWS);
    return cells[column * ROWS + row];
}

void CollisionGrid::insert(int type, int id, float x, float y)
{
    GridCell& cell = cellAt(x, y);
    if (cell.types[0] == GridCell::EMPTY)
        used[usedCount++] = static_cast<int>(&cell - cells);
    cell.add(type, id);
}

void CollisionGrid::drawCell(BITMAP* dest, float x, float y)
{
    const int column = columnOf(x);
    const int row = rowOf(y);
    const int w = SCREEN_W / COLUMNS;
    const int h = SCREEN_H / ROWS;
    const bool listed = cellAt(x, y).types[0] != GridCell::EMPTY;
    const int colour = listed ? makecol(255, 255, 0) : makecol(0, 255, 0);
    rect(dest, column * w, row * h, (column + 1) * w, (row + 1) * h, colour);
}
