// GridCell: one cell of the collision grid. Up to ten registered objects, each
// a pool index and a type (1 an ork, 2 a plane). The used slots always form a
// prefix, so a reader walks from slot 0 and stops at the first type 0.
#pragma once

class GridCell {
public:
    static constexpr int SLOT_COUNT = 10;
    static constexpr int EMPTY = 0;
    static constexpr int ORK = 1;
    static constexpr int PLANE = 2;

    int ids[SLOT_COUNT];
    int types[SLOT_COUNT];

    GridCell();

    // Registers the object unless it is already listed or the cell is full;
    // an eleventh object is dropped silently.
    void add(int type, int id);
    // Empties the cell. Only the types are reset: the ids keep stale numbers
    // that nobody reads, since every reader stops at the first empty type.
    void clear();
};
