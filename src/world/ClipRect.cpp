/*
 * Reads a bitmap's drawing limits, right and bottom exclusive either way.
 */
#include "world/ClipRect.h"

ClipRect ClipRect::of(const BITMAP* dest)
{
    if (dest->clip)
        return {dest->cl, dest->ct, dest->cr, dest->cb};
    return {0, 0, dest->w, dest->h};
}
