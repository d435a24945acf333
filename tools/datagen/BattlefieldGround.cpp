// The ground strip: the water, the island's grass tiles and the splash of
// whatever falls into the water.
#include "BattlefieldParts.h"

#include "Palette.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace battlefield {

namespace {

// Ground strip tiles are 64 x 70, drawn from 70 pixels above the bottom.
// The grass top runs at row 12 (orks land on rows 15 to 34, guns and nests
// stand on them); the water's surface sits at row 36, just above where
// sinking things vanish (row 55).
constexpr int GRASS_TOP = 12;   // rows
constexpr int WATER_TOP = 36;

Canvas water(int frame)
{
    Canvas c(64, 70);
    for (int x = 0; x < 64; ++x) {
        float phase = (x / 32.0f + frame / 3.0f) * 2 * PI;
        int surface = WATER_TOP + int(std::lround(1.5f * std::sin(phase)));
        for (int y = surface; y < 70; ++y) {
            float t = float(y - WATER_TOP) / 34.0f;
            c.set(x, y, mix(pal::WATER, pal::WATER_DARK, t));
        }
        c.set(x, surface, pal::FOAM);
        c.set(x, surface + 1, pal::WATER_LIGHT);
        // Glints drift with the waves.
        int glint = (x + frame * 7) % 64;
        if (glint % 21 < 5)
            c.set(x, WATER_TOP + 8 + (glint / 21) * 9, pal::WATER_LIGHT);
    }
    return c;
}

// The island: `edge(y)` gives, per row, how far in from the water the grass
// starts (negative means the whole row is land).
Canvas grassTile(int kind)
{
    Canvas c(64, 70);
    Rng rng(700);
    for (int y = GRASS_TOP; y < 70; ++y)
        for (int x = 0; x < 64; ++x) {
            Rgb col;
            if (y < 44) {
                float t = float(y - GRASS_TOP) / 32.0f;
                col = mix(pal::GRASS, pal::GRASS_DARK, t * 0.7f);
                uint32_t r = rng.next() % 13;
                if (r == 0)
                    col = pal::GRASS_LIGHT;
                else if (r == 1)
                    col = pal::GRASS_DARK;
            } else {
                col = mix(pal::EARTH, pal::EARTH_DARK, float(y - 44) / 26.0f);
                if (rng.next() % 17 == 0)
                    col = shade(col, 1.3f);
            }
            c.set(x, y, col);
        }
    // Tufts along the top edge and a dark lip where grass meets earth.
    for (int x = 0; x < 64; x += 3) {
        int hgt = 1 + int(rng.next() % 3);
        c.rect(x, GRASS_TOP - hgt, x, GRASS_TOP - 1, pal::GRASS_LIGHT);
    }
    c.rect(0, 44, 63, 45, pal::EARTH_DARK);
    c.rect(0, GRASS_TOP, 63, GRASS_TOP, pal::GRASS_LIGHT);
    if (kind == 1)
        return c;
    // Shore: land begins at the column centre (32) on the grass; a beach
    // slopes out into the water below.
    for (int y = 0; y < 70; ++y) {
        float edge = 31.0f - std::max(0, y - WATER_TOP + 4) * 0.5f;
        for (int x = 0; x < 64; ++x) {
            if (x < edge)
                c.set(x, y, MAGENTA);
            else if (x < edge + 3 && y >= GRASS_TOP)
                c.set(x, y, pal::SAND);
        }
    }
    // Water laps the beach from row 36 down.
    for (int y = WATER_TOP + 2; y < 70; y += 6)
        for (int x = 0; x < 64; ++x)
            if (c.get(x, y) == pal::SAND)
                c.set(x, y, pal::FOAM);
    if (kind == 2)
        return c.flippedH();
    return c;
}

Canvas splash()
{
    // Stands on its bottom row; chunky shapes so it reads from 8 to 120 px.
    Canvas c(32, 32);
    c.ellipse(16, 29, 15, 3, pal::FOAM);
    c.polygon({{9, 30}, {12, 8}, {16, 2}, {20, 8}, {23, 30}}, pal::WATER_LIGHT);
    c.polygon({{12, 30}, {14, 12}, {16, 8}, {18, 12}, {20, 30}}, pal::FOAM);
    c.polygon({{4, 30}, {3, 16}, {7, 20}, {10, 30}}, pal::WATER_LIGHT);
    c.polygon({{28, 30}, {29, 16}, {25, 20}, {22, 30}}, pal::WATER_LIGHT);
    c.disc(5, 10, 2.2f, pal::FOAM);
    c.disc(27, 9, 2.2f, pal::FOAM);
    c.disc(10, 4, 1.8f, pal::WATER_LIGHT);
    c.disc(23, 3, 1.8f, pal::WATER_LIGHT);
    c.outline(pal::WATER_DARK);
    return c;
}

}   // namespace

void paintGround(const Add& add)
{
    for (int i = 0; i < 3; ++i)
        add(water(i));
    for (int i = 0; i < 3; ++i)
        add(grassTile(i));
    add(splash());
}

}   // namespace battlefield
