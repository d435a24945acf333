// BattlefieldParts: the groups of the playing screen's pictures, one source
// file each, as the game's data list groups them. Each painter hands its
// pictures to `add` in the order of its group in the list; Battlefield.cpp
// walks the groups and checks that every group came out whole.
#pragma once

#include "Canvas.h"

#include <cmath>
#include <functional>

namespace battlefield {

constexpr float PI = 3.14159265f;

// A point `len` pixels from (x, y) in direction `a`: 0 points straight down,
// PI / 2 forward (to the right), PI straight up.
inline Pt toward(float x, float y, float a, float len)
{
    return {x + std::sin(a) * len, y + std::cos(a) * len};
}

using Add = std::function<void(Canvas)>;

void paintOrks(const Add& add);       // BattlefieldOrks.cpp
void paintPlanes(const Add& add);     // BattlefieldPlanes.cpp
void paintWrecks(const Add& add);     // BattlefieldPlanes.cpp
void paintDefences(const Add& add);   // BattlefieldDefences.cpp
void paintGround(const Add& add);     // BattlefieldGround.cpp

}   // namespace battlefield
