#include "defences/MineField.h"

namespace {

constexpr int LAID_CHARGES = 12;
constexpr float REACH = 30.0f;   // pixels either side of the centre

// Charges above which each picture is shown; at SPENT_CHARGES or fewer the
// field is gone from the screen and from play.
constexpr int FULL_ABOVE = 8;
constexpr int HALF_ABOVE = 4;
constexpr int SPENT_CHARGES = 1;

}   // namespace

MineField::MineField()
    : position(new Vertex()), charges(0), fullBitmap(nullptr), halfBitmap(nullptr),
      lastBitmap(nullptr)
{}

MineField::~MineField()
{
    delete position;
}

void MineField::deploy(float x)
{
    position->x = x;
    charges = LAID_CHARGES;
}

bool MineField::covers(float x) const
{
    return position->x - REACH <= x && x <= position->x + REACH;
}

void MineField::draw(BITMAP* dest)
{
    BITMAP* picture = nullptr;
    if (charges > FULL_ABOVE) {
        picture = fullBitmap;
    } else if (charges > HALF_ABOVE) {
        picture = halfBitmap;
    } else if (charges > SPENT_CHARGES) {
        picture = lastBitmap;
    }
    if (picture == nullptr) {
        return;
    }
    draw_sprite(dest, picture, static_cast<int>(position->x - picture->w / 2),
                static_cast<int>(position->y));
}
