// MineField: a strip of buried mines on the grass. It holds its place and its
// charges, says whether an x lies within its reach, and draws a picture that
// thins out as the charges are used. The World's ground combat sets the mines
// off. A laid field has 12 charges and is spent at 1, so it holds 11 blasts.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class MineField {
public:
    Vertex* position;     // x = centre of the field, y = top of its picture
    int charges;          // 12 when laid; 1 or less = spent or free
    BITMAP* fullBitmap;   // charges 9 to 12
    BITMAP* halfBitmap;   // charges 5 to 8
    BITMAP* lastBitmap;   // charges 2 to 4

    MineField();
    ~MineField();
    MineField(const MineField&) = delete;
    MineField& operator=(const MineField&) = delete;

    void deploy(float x);
    bool covers(float x) const;
    void draw(BITMAP* dest);
};
