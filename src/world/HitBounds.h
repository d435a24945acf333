// HitBounds: beside each slot of each cell of the collision grid, the one
// rectangle that holds every point the listed ork or plane can be hit at.
// Combat asks it which slots of a cell may hold a point before testing any
// object, so a fragment crossing a crowded cell costs a few compares of one
// small array instead of a visit to each listed object. It only ever rules
// out tests that would fail without effect: the grid's listing and its order,
// and each object's own tests, still decide every hit and every rand() call.
//
// The rectangles are taken when the grid is rebuilt, and only in a battle of
// more than a few objects: with fewer, nearly every cell combat asks about is
// empty or holds one object, and taking a rectangle for every listed slot
// each tick cost more than the compares ever saved (a high-threat battle's
// tick spent 7 % more instructions with them than without). Such a battle's
// every listed slot is a candidate, as everyone's is after forget().
//
// An object placed or launched since the rebuild (a new game, an ork dropped,
// a plane launched) may stand elsewhere than its rectangle says, so until the
// next rebuild every listed slot is a candidate.
#pragma once

#include "world/CollisionGrid.h"
#include "world/World.h"

class HitBounds {
public:
    // Objects in the grid up to which no rectangle is taken.
    static constexpr int FEW_OBJECTS = 24;

    HitBounds();

    // The rectangle of one object, for the next list().
    void setOrk(int id, float left, float top, float right, float bottom);
    void setPlane(int id, float left, float top, float right, float bottom);
    // Takes the rectangles of every object the rebuilt grid lists, when it
    // lists more than a few: `listedObjects` orks and planes in all.
    void list(const CollisionGrid& grid, int listedObjects);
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
