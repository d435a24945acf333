#include "world/HitBounds.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

HitBounds::HitBounds() : objects{}, cells{}, counts{}, listed{}, listedCount(0), fresh(false) {}

void HitBounds::setOrk(int id, float left, float top, float right, float bottom)
{
    objects[id] = {left, top, right, bottom};
}

void HitBounds::setPlane(int id, float left, float top, float right, float bottom)
{
    objects[PLANE_BASE + id] = {left, top, right, bottom};
}

void HitBounds::list(const CollisionGrid& grid, int listedObjects)
{
    if (listedObjects <= FEW_OBJECTS) {
        fresh = false;
        return;
    }
    // Only the cells the grid lists something in can have a count; the rest
    // keep zero, once the cells of the last rebuild are reset.
    for (int i = 0; i < listedCount; ++i)
        counts[listed[i]] = 0;
    listedCount = grid.usedCount;
    for (int i = 0; i < grid.usedCount; ++i) {
        const int c = grid.used[i];
        listed[i] = c;
        const GridCell& cell = grid.cells[c];
        CellBoxes& boxes = cells[c];
        // The used slots form a prefix.
        int s = 0;
        for (; s < SLOTS && cell.types[s] != GridCell::EMPTY; ++s) {
            const int base = cell.types[s] == GridCell::PLANE ? PLANE_BASE : 0;
            const Box& box = objects[base + cell.ids[s]];
            boxes.left[s] = box.left;
            boxes.top[s] = box.top;
            boxes.right[s] = box.right;
            boxes.bottom[s] = box.bottom;
        }
        counts[c] = s;
    }
    fresh = true;
}

void HitBounds::forget()
{
    fresh = false;
}

unsigned HitBounds::candidates(const GridCell& cell, int index, float x, float y) const
{
    if (!fresh) {
        // The used slots form a prefix.
        unsigned all = 0;
        for (int s = 0; s < SLOTS && cell.types[s] != GridCell::EMPTY; ++s)
            all |= 1u << s;
        return all;
    }
    // The same comparisons as the hit boxes' own, so a point on an edge they
    // accept is held here too. The slots are compared four at a time and
    // without a branch: which objects hold a fragment is anybody's guess, and
    // a wrong guess costs more than the compares. Slots past the count hold
    // stale rectangles and are masked off.
    const int count = counts[index];
    if (count == 0)
        return 0;
    const CellBoxes& boxes = cells[index];
    unsigned mask = 0;
#if defined(__SSE2__)
    const __m128 px = _mm_set1_ps(x);
    const __m128 py = _mm_set1_ps(y);
    for (int s = 0; s < count; s += LANES) {
        const __m128 inside =
            _mm_and_ps(_mm_and_ps(_mm_cmple_ps(_mm_load_ps(&boxes.left[s]), px),
                                  _mm_cmple_ps(px, _mm_load_ps(&boxes.right[s]))),
                       _mm_and_ps(_mm_cmple_ps(_mm_load_ps(&boxes.top[s]), py),
                                  _mm_cmple_ps(py, _mm_load_ps(&boxes.bottom[s]))));
        mask |= static_cast<unsigned>(_mm_movemask_ps(inside)) << s;
    }
#else
    for (int s = 0; s < count; ++s) {
        const bool holds = (boxes.left[s] <= x) & (x <= boxes.right[s]) & (boxes.top[s] <= y) &
                           (y <= boxes.bottom[s]);
        mask |= static_cast<unsigned>(holds) << s;
    }
#endif
    return mask & ((1u << count) - 1);
}
