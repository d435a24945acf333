/*
 * Keeps a short list of objects without duplicates.
 */
#include "world/GridCell.h"

GridCell::GridCell() : ids{}, types{} {}

void GridCell::add(int type, int id)
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (types[i] == EMPTY) {
            ids[i] = id;
            types[i] = type;
            return;
        }
        // Both must match, since an ork and a plane can share a pool index.
        if (ids[i] == id && types[i] == type)
            return;
    }
}

void GridCell::clear()
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        types[i] = EMPTY;
}
