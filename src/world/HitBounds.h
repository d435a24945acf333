// HitBounds: beside each slot of each cell of the collision grid, the one
// rectangle that holds every point the listed ork or plane can be hit at.
// Combat asks it which slots of a cell may hold a point before testing any
// object, so a fragment crossing a crowded cell costs a few compares of one
// small array instead of a visit to each listed object. It only ever rules
// out tests that would fail without effect: the grid's listing and its order,
// and each object's own tests, still decide every hit and every rand() call.
//
// The rectangles are taken when the grid is rebuilt. An object placed or
// launched since (a new game, an ork dropped, a plane launched) may stand
// elsewhere than its rectangle says, so until the next rebuild every listed
// slot is a candidate.
#pragma once

#include "world/CollisionGrid.h"
#include "world/World.h"

class HitBounds {
public:
    HitBounds();

    // The rectangle of one object, for the next list().
    void setOrk(int id, float left, float top, float right, float bottom);
    void setPlane(int id, float left, float top, float right, float bottom);
    // Takes the rectangles of every object the rebuilt grid lists.
    void list(const CollisionGrid& grid);
    // Something moved without a rebuild: every listed slot is a candidate.
    void forget();

    // Bit s set when slot s of `cell`, the grid's cell number `index`, lists
    // an object that may hold the point.
    unsigned candidates(const GridCell& cell, int index, float x, float y) const;

private:
    static constexpr int CELL_COUNT = CollisionGrid::CELL_COUNT;
    static constexpr int SLOTS = GridCell::SLOT_COUNT;
    static constexpr int PLANE_BASE = World::ORK_COUNT;
    // Slots compared at once, and the slots of a cell rounded up to them.
    static constexpr int LANES = 4;
    static constexpr int PADDED_SLOTS = (SLOTS + LANES - 1) / LANES * LANES;

    struct Box {
        float left;
        float top;
        float right;
        float bottom;
    };
    // One cell's rectangles, by slot; only the slots in use are kept up.
    struct alignas(16) CellBoxes {
        float left[PADDED_SLOTS];
        float top[PADDED_SLOTS];
        float right[PADDED_SLOTS];
        float bottom[PADDED_SLOTS];
    };

    Box objects[World::ORK_COUNT + World::PLANE_COUNT];
    CellBoxes cells[CELL_COUNT];
    int counts[CELL_COUNT];   // slots in use at the rebuild
    // The cells whose count is not zero, so the next list() resets only those.
    int listed[CELL_COUNT];
    int listedCount;
    bool fresh;
};
