// The four planes, the pieces a downed plane breaks into and the smoke mask
// of a burning wreck.
#include "BattlefieldParts.h"

#include "Palette.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace battlefield {

namespace {

// A spinning propeller seen edge-on: a pale blur disc and a spinner.
void propeller(Canvas& c, float x, float cy, float r)
{
    c.ellipse(x, cy, 1.6f, r, mix(pal::STEEL_LIGHT, pal::SKY, 0.4f));
    c.ellipse(x + 2, cy, 2.6f, 3.0f, pal::AMBER);
}

// The enemy's roundel: a yellow ring around a black dot.
void roundel(Canvas& c, float x, float y, float r)
{
    c.disc(x, y, r, pal::AMBER);
    c.disc(x, y, r * 0.55f, pal::INK);
}

Canvas biPlane()
{
    Canvas c(84, 36);
    // Lower wing, wheels and struts first; the fuselage covers their roots.
    c.line(22, 24, 20, 31, 1.5f, pal::INK);
    c.line(26, 24, 24, 31, 1.5f, pal::INK);
    c.disc(22, 31.5f, 3.5f, pal::INK);
    c.disc(22, 31.5f, 1.2f, pal::STEEL_LIGHT);
    c.polygon({{8, 11}, {20, 9}, {78, 13}, {80, 16}, {20, 24}, {8, 23}}, pal::ENEMY);
    c.polygon({{20, 9}, {78, 13}, {78, 14}, {20, 12}}, pal::ENEMY_LIGHT);
    c.rect(4, 10, 12, 24, pal::WING_DARK);
    c.rect(5, 11, 11, 12, pal::STEEL);
    c.rect(14, 22, 46, 26, pal::ENEMY_DARK);
    c.rect(14, 22, 46, 22, pal::ENEMY);
    c.rect(12, 2, 48, 6, pal::ENEMY_DARK);
    c.rect(12, 2, 48, 3, pal::ENEMY_LIGHT);
    for (int x : {18, 42}) {
        c.line(x, 6, x - 1, 22, 1.2f, pal::INK);
        c.line(x + 3, 6, x + 2, 22, 1.0f, pal::WING_DARK);
    }
    c.line(26, 6, 24, 10, 1.2f, pal::INK);
    c.line(32, 6, 32, 10, 1.2f, pal::INK);
    // The pilot, an ork in goggles.
    c.disc(38, 8, 3.2f, pal::ORK_SKIN);
    c.rect(37, 6, 41, 7, pal::STEEL_LIGHT);
    c.ellipse(37.5f, 5.5f, 3.6f, 2.0f, pal::ORK_HELMET);
    c.polygon({{68, 13}, {74, 1}, {80, 1}, {82, 14}}, pal::ENEMY);
    c.polygon({{74, 1}, {80, 1}, {80.5f, 4}, {73, 4}}, pal::AMBER);
    c.rect(66, 14, 83, 16, pal::ENEMY_DARK);
    roundel(c, 58, 16, 3.5f);
    propeller(c, 2, 17, 15);
    c.outline(pal::INK);
    return c;
}

Canvas propPlane()
{
    Canvas c(104, 40);
    c.polygon({{6, 13}, {20, 10}, {60, 9}, {98, 16}, {100, 20}, {60, 28}, {20, 28}, {6, 25}},
              pal::ENEMY);
    c.polygon({{20, 10}, {60, 9}, {98, 16}, {60, 12}, {20, 13}}, pal::ENEMY_LIGHT);
    c.polygon({{20, 24}, {60, 25}, {98, 19}, {100, 20}, {60, 28}, {20, 28}}, pal::ENEMY_DARK);
    c.rect(5, 12, 19, 27, pal::WING_DARK);
    c.rect(6, 13, 18, 14, pal::STEEL);
    for (int x = 8; x < 18; x += 4)
        c.rect(x, 24, x + 1, 26, pal::FLAME);   // exhaust stubs
    c.ellipse(44, 10, 10, 5, pal::GLASS);
    c.rect(34, 10, 55, 11, pal::ENEMY);
    c.line(44, 6, 44, 10, 1.0f, pal::INK);
    c.set(40, 7, pal::WHITE);
    c.set(41, 7, pal::WHITE);
    // The wing in side view: a long flat lens, a bomb under it.
    c.ellipse(46, 27, 24, 3.4f, pal::WING);
    c.rect(24, 26, 68, 26, shade(pal::WING, 1.3f));
    c.ellipse(50, 33, 6, 2.4f, pal::OLIVE_DARK);
    c.rect(49, 30, 51, 31, pal::INK);
    c.polygon({{84, 16}, {92, 2}, {100, 2}, {102, 18}}, pal::ENEMY);
    c.polygon({{92, 2}, {100, 2}, {100.5f, 5}, {91, 5}}, pal::AMBER);
    c.rect(82, 18, 103, 20, pal::WING_DARK);
    roundel(c, 72, 19, 4.0f);
    propeller(c, 2, 20, 17);
    c.outline(pal::INK);
    return c;
}

Canvas jet()
{
    Canvas c(112, 34);
    c.polygon({{0, 19}, {14, 14}, {30, 11}, {90, 12}, {106, 14}, {106, 23}, {60, 25}, {22, 24}},
              pal::WING);
    c.polygon({{0, 19}, {14, 14}, {18, 15}, {18, 23}, {10, 22}}, pal::ENEMY);
    c.polygon({{30, 11}, {90, 12}, {106, 14}, {90, 15}, {30, 14}}, shade(pal::WING, 1.35f));
    c.rect(40, 21, 100, 23, pal::WING_DARK);
    c.ellipse(30, 12, 9, 4.5f, pal::GLASS);
    c.rect(21, 12, 39, 13, pal::WING);
    c.set(27, 9, pal::WHITE);
    c.polygon({{36, 19}, {48, 18}, {48, 24}, {38, 24}}, pal::WING_DARK);   // intake
    // Swept wing and fin.
    c.polygon({{50, 20}, {66, 20}, {88, 30}, {80, 31}}, pal::WING_DARK);
    c.polygon({{86, 13}, {98, 1}, {106, 1}, {106, 14}}, pal::ENEMY);
    c.polygon({{98, 1}, {106, 1}, {106, 4}, {95, 4}}, pal::AMBER);
    c.polygon({{92, 18}, {108, 18}, {108, 20}, {96, 21}}, pal::WING_DARK);
    c.rect(102, 15, 106, 22, pal::INK);
    // Afterburner.
    c.polygon({{107, 15}, {112, 18.5f}, {107, 22}}, pal::FLAME);
    c.polygon({{107, 17}, {110, 18.5f}, {107, 20}}, pal::AMBER);
    roundel(c, 76, 17, 3.5f);
    c.outline(pal::INK);
    return c;
}

Canvas buss()
{
    Canvas c(128, 56);
    // A fat transport that carries a whole squad.
    c.polygon({{4, 22},
               {12, 15},
               {30, 13},
               {100, 14},
               {124, 8},
               {126, 20},
               {110, 34},
               {30, 38},
               {10, 36},
               {3, 30}},
              pal::ENEMY);
    c.polygon({{12, 15}, {30, 13}, {100, 14}, {124, 8}, {100, 17}, {30, 16}}, pal::ENEMY_LIGHT);
    c.polygon({{3, 30}, {110, 31}, {110, 34}, {30, 38}, {10, 36}}, pal::WING);
    c.polygon({{6, 20}, {14, 17}, {16, 22}, {7, 23}}, pal::GLASS);
    c.rect(10, 18, 11, 22, pal::ENEMY);
    for (int x = 28; x <= 96; x += 9)
        c.rect(x, 20, x + 4, 24, pal::GLASS);
    c.rect(28, 27, 98, 28, pal::AMBER);
    // Tail.
    c.polygon({{100, 14}, {112, 0}, {126, 0}, {126, 16}}, pal::ENEMY);
    c.polygon({{112, 0}, {126, 0}, {126, 4}, {109, 4}}, pal::AMBER);
    c.rect(104, 18, 127, 21, pal::WING_DARK);
    // Wing with two engines.
    c.ellipse(62, 35, 32, 4.2f, pal::WING_DARK);
    c.rect(32, 33, 92, 33, pal::WING);
    for (float x : {44.0f, 76.0f}) {
        c.ellipse(x + 4, 41, 11, 4.5f, pal::WING);
        c.rect(int(x - 6), 39, int(x + 12), 40, shade(pal::WING, 1.3f));
        c.rect(int(x + 10), 40, int(x + 15), 42, pal::FLAME);
        propeller(c, x - 8, 41, 11);
    }
    c.rect(50, 46, 51, 51, pal::INK);
    c.disc(51, 52, 3.2f, pal::INK);
    roundel(c, 108, 26, 3.5f);
    propeller(c, 1, 26, 13);
    c.outline(pal::INK);
    return c;
}

Canvas propGib(int i)
{
    Canvas c(24, 24);
    Rng rng(500 + i);
    // Jagged shards of the planes' own colours.
    auto shard = [&](float cx, float cy, float r, Rgb col) {
        std::vector<Pt> pts;
        for (int k = 0; k < 7; ++k) {
            float a = k * 2 * PI / 7, d = r * (0.6f + 0.4f * rng.unit());
            pts.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d});
        }
        c.polygon(pts, col);
    };
    switch (i) {
    case 0:   // wing tip
        c.polygon({{2, 10}, {20, 8}, {22, 14}, {4, 15}}, pal::ENEMY_DARK);
        c.rect(4, 9, 19, 9, pal::ENEMY_LIGHT);
        break;
    case 1:   // tail fin
        c.polygon({{5, 20}, {12, 4}, {19, 4}, {20, 20}}, pal::ENEMY);
        c.polygon({{12, 4}, {19, 4}, {19, 8}, {10, 8}}, pal::AMBER);
        break;
    case 2:   // propeller
        c.polygon({{11, 12}, {4, 3}, {7, 2}, {13, 11}}, pal::EARTH_DARK);
        c.polygon({{13, 12}, {20, 21}, {17, 22}, {11, 13}}, pal::EARTH_DARK);
        c.disc(12, 12, 3, pal::AMBER);
        break;
    case 3:   // wheel
        c.disc(12, 12, 6.5f, pal::INK);
        c.disc(12, 12, 3.5f, pal::STEEL);
        c.disc(12, 12, 1.2f, pal::INK);
        break;
    case 4:   // fuselage with a window
        shard(12, 12, 9, pal::ENEMY);
        c.rect(9, 9, 13, 12, pal::GLASS);
        break;
    case 5:   // engine block
        c.rect(5, 7, 19, 17, pal::WING_DARK);
        for (int x = 7; x < 19; x += 3)
            c.rect(x, 7, x, 17, pal::STEEL);
        break;
    case 6:   // burning chunk
        shard(12, 13, 8, pal::WING_DARK);
        c.disc(11, 10, 3.5f, pal::FLAME);
        c.disc(11, 9, 1.6f, pal::AMBER);
        break;
    default:   // riveted panel
        shard(12, 12, 8.5f, pal::WING);
        for (int k = 0; k < 4; ++k)
            c.set(8 + k * 3, 12, pal::STEEL_LIGHT);
        break;
    }
    c.outline(pal::INK);
    return c;
}

// Smooth random values in [0, 1) over a square, from a lattice of `cells`
// to a side eased between its corners (value noise).
class ValueNoise {
public:
    ValueNoise(int cells, Rng& rng) : cells(cells), knots((cells + 1) * (cells + 1))
    {
        for (float& k : knots)
            k = rng.unit();
    }
    // (u, v) in [0, 1] across the square.
    float at(float u, float v) const
    {
        float x = std::clamp(u, 0.0f, 1.0f) * cells, y = std::clamp(v, 0.0f, 1.0f) * cells;
        int i = std::min(int(x), cells - 1), j = std::min(int(y), cells - 1);
        float fx = ease(x - i), fy = ease(y - j);
        float top = knot(i, j) + (knot(i + 1, j) - knot(i, j)) * fx;
        float bottom = knot(i, j + 1) + (knot(i + 1, j + 1) - knot(i, j + 1)) * fx;
        return top + (bottom - top) * fy;
    }

private:
    int cells;
    std::vector<float> knots;
    float knot(int i, int j) const { return knots[j * (cells + 1) + i]; }
    static float ease(float t) { return t * t * (3 - 2 * t); }
};

Canvas smoke()
{
    // An opacity map: white where the puff is dense, thinning smoothly to
    // black at a ragged rim. The rim's reach wanders with the angle and two
    // scales of noise mottle the inside and fray the edge, so a puff reads as
    // a cloud rather than a disc. Even the farthest wisp stays clear of the
    // picture's border, or the square the game blends would show.
    constexpr int S = 64;                 // pixels
    constexpr float CENTRE = S / 2.0f;    // pixels
    constexpr float REACH = 24;           // pixels, mean radius of the rim
    constexpr float RIM_WANDER = 0.15f;   // share of REACH the rim moves in or out
    constexpr int RIM_LUMPS = 9;          // bulges around the rim
    constexpr float CORE = 0.15f;         // share of the reach that stays dense
    constexpr float FRAY = 0.35f;         // how far the noise pushes the edge
    constexpr float MIN_DENSITY = 0.8f;   // of the thinnest inside patch
    Canvas c(S, S, pal::BLACK);
    Rng rng(61);
    float lumps[RIM_LUMPS];
    for (float& l : lumps)
        l = rng.signedUnit();
    const ValueNoise coarse(3, rng), fine(8, rng);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float dx = x + 0.5f - CENTRE, dy = y + 0.5f - CENTRE;
            // Rim: the lumps joined by a cosine ease, wrapping round.
            float turn = (std::atan2(dy, dx) + PI) / (2 * PI) * RIM_LUMPS;
            int k = int(turn) % RIM_LUMPS;
            float t = (1 - std::cos((turn - int(turn)) * PI)) / 2;
            float rim = lumps[k] + (lumps[(k + 1) % RIM_LUMPS] - lumps[k]) * t;
            float mottle = 0.5f * coarse.at(float(x) / S, float(y) / S) +
                           0.5f * fine.at(float(x) / S, float(y) / S);
            float d = std::sqrt(dx * dx + dy * dy) / (REACH * (1 + RIM_WANDER * rim)) +
                      FRAY * (0.5f - mottle);
            float f = std::clamp((1 - d) / (1 - CORE), 0.0f, 1.0f);
            float v = f * f * (3 - 2 * f) * (MIN_DENSITY + (1 - MIN_DENSITY) * 2 * mottle);
            uint8_t g = static_cast<uint8_t>(std::lround(std::min(1.0f, v) * 255));
            c.set(x, y, {g, g, g});
        }
    return c;
}

}   // namespace

void paintPlanes(const Add& add)
{
    add(biPlane());
    add(propPlane());
    add(jet());
    add(buss());
}

void paintWrecks(const Add& add)
{
    for (int i = 0; i < 8; ++i)
        add(propGib(i));
    add(smoke());
}

}   // namespace battlefield
