// The player's defences: the gun and its crew, the nest, the mine fields and
// the rounds they fire.
#include "BattlefieldParts.h"

#include "Palette.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace battlefield {

namespace {

Canvas canBar()
{
    // Drawn into the gun's 60 x 120 buffer at (10, recoil), pointing up;
    // the buffer turns about (30, 60), the trunnion.
    Canvas c(40, 72);
    c.rect(17, 10, 23, 62, pal::OLIVE_DARK);
    c.rect(18, 10, 19, 62, pal::OLIVE);
    c.rect(15, 4, 25, 12, pal::STEEL_DARK);   // muzzle brake
    c.rect(15, 7, 25, 8, pal::INK);
    c.rect(16, 4, 17, 12, pal::STEEL);
    c.rect(14, 54, 26, 70, pal::OLIVE_DARK);   // breech and recoil cylinder
    c.rect(15, 55, 17, 69, pal::OLIVE);
    c.rect(14, 62, 26, 63, pal::INK);
    c.outline(pal::INK);
    return c;
}

Canvas canShield()
{
    // Placed at (1, 50) of the buffer: its centre column 29 lies on the pivot.
    Canvas c(58, 24);
    c.polygon({{8, 2}, {50, 2}, {56, 20}, {2, 20}}, pal::OLIVE);
    c.polygon({{8, 2}, {50, 2}, {51, 5}, {7, 5}}, pal::OLIVE_LIGHT);
    c.rect(2, 18, 56, 20, pal::OLIVE_DARK);
    c.rect(25, 2, 33, 9, MAGENTA);   // the barrel's slot
    for (int x : {10, 20, 38, 48})
        c.set(x, 12, pal::STEEL_LIGHT);
    c.outline(pal::INK);
    return c;
}

Canvas canBase()
{
    // At (x - 42, y + 10): a split-trail carriage with one big wheel.
    Canvas c(84, 28);
    c.polygon({{40, 4}, {44, 4}, {80, 24}, {74, 26}}, pal::OLIVE_DARK);
    c.polygon({{40, 4}, {44, 4}, {10, 26}, {4, 24}}, pal::OLIVE_DARK);
    c.rect(2, 23, 12, 27, pal::STEEL_DARK);   // spades dug into the grass
    c.rect(72, 23, 82, 27, pal::STEEL_DARK);
    c.rect(32, 0, 52, 8, pal::OLIVE);
    c.rect(32, 0, 52, 1, pal::OLIVE_LIGHT);
    c.disc(42, 15, 12, pal::INK);
    c.ring(42, 15, 8.5f, 11, pal::EARTH_DARK);
    for (int k = 0; k < 6; ++k) {
        float a = k * PI / 3;
        c.line(42, 15, 42 + std::cos(a) * 9, 15 + std::sin(a) * 9, 1.6f, pal::EARTH);
    }
    c.disc(42, 15, 3, pal::STEEL);
    c.outline(pal::INK);
    return c;
}

// The player's soldiers: olive battledress, steel helmets, human faces.
constexpr Rgb FACE{232, 188, 146};

Canvas gunner(int f)
{
    // Kneeling at the elevating wheel, facing right, cranking.
    Canvas c(24, 26);
    c.rect(5, 20, 14, 24, pal::OLIVE_DARK);   // folded legs
    c.rect(12, 22, 16, 25, pal::INK);
    c.line(9, 11, 8, 20, 7.0f, pal::OLIVE);
    c.disc(10, 6, 3.6f, FACE);
    c.ellipse(9.5f, 4.2f, 5.0f, 2.8f, pal::OLIVE_DARK);
    c.rect(4, 5, 15, 5, pal::OLIVE_DARK);
    c.set(12, 6, pal::INK);
    // The crank turns through three positions.
    float a = f * 2 * PI / 3;
    float hx = 18 + std::cos(a) * 3.5f, hy = 14 + std::sin(a) * 3.5f;
    c.disc(18, 14, 3.5f, pal::STEEL_DARK);
    c.disc(18, 14, 1.5f, pal::STEEL_LIGHT);
    c.line(10, 11, hx, hy, 2.6f, pal::OLIVE_LIGHT);
    c.disc(hx, hy, 1.6f, FACE);
    c.outline(pal::INK);
    return c;
}

Canvas gunnerMg()
{
    // Behind the machine gun, seen from the back: drawn at (0, 15) of the
    // 16 x 34 gun buffer, under the barrel the game paints at rows 1 to 14.
    Canvas c(16, 19);
    c.rect(5, 0, 10, 5, pal::INK);   // receiver
    c.rect(6, 1, 9, 2, pal::STEEL_DARK);
    c.rect(3, 12, 12, 18, pal::OLIVE);   // shoulders
    c.rect(1, 14, 14, 18, pal::OLIVE);
    c.disc(8, 10, 3.6f, FACE);
    c.ellipse(8, 9, 5, 3.6f, pal::OLIVE_DARK);
    c.rect(2, 5, 4, 9, FACE);   // hands on the grips
    c.rect(11, 5, 13, 9, FACE);
    c.outline(pal::INK);
    return c;
}

Canvas bunker()
{
    // Sandbags in three courses around a dark firing pit.
    Canvas c(50, 22);
    c.ellipse(25, 5, 14, 4, pal::INK);
    for (int row = 0; row < 3; ++row) {
        int y = 6 + row * 5;
        int offset = row % 2 ? 4 : 0;
        for (int x = 1 + offset - 8 * (row % 2); x < 49; x += 8) {
            int w = 8;
            if (row == 0 && x > 14 && x < 32)
                continue;   // the firing slot
            c.ellipse(x + w / 2.0f, y + 2.5f, w / 2.0f + 0.3f, 3.0f, pal::KHAKI);
            c.rect(x + 1, y, x + w - 2, y, shade(pal::KHAKI, 1.2f));
            c.rect(x + 1, y + 4, x + w - 2, y + 4, shade(pal::KHAKI, 0.75f));
        }
    }
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 50; ++x)
            if (x < 1 || x > 48)
                c.set(x, y, MAGENTA);
    c.outline(pal::INK);
    return c;
}

Canvas mines(int stage)
{
    // Sixty pixels: the field reaches thirty to each side of its centre.
    Canvas c(60, 14);
    static const int counts[3] = {12, 7, 3};
    Rng rng(63);
    std::vector<Pt> spots;
    for (int i = 0; i < 12; ++i)
        spots.push_back({3.5f + i * 4.8f + rng.unit() * 1.5f, 6.0f + (i % 3) * 2.5f});
    // Disturbed earth first, then the mines still left.
    for (int i = 0; i < 12; ++i)
        c.ellipse(spots[i].x, spots[i].y + 2.5f, 3.4f, 1.6f, pal::EARTH_DARK);
    for (int i = 0; i < counts[stage]; ++i) {
        int k = (i * 7 + stage * 3) % 12;
        if (stage == 0)
            k = i;
        Pt p = spots[k];
        c.ellipse(p.x, p.y + 1, 3.0f, 2.2f, pal::INK);
        c.ellipse(p.x - 0.5f, p.y + 0.5f, 1.8f, 1.2f, pal::STEEL);
        c.set(int(p.x), int(p.y - 1.5f), pal::STEEL_LIGHT);
        c.set(int(p.x), int(p.y - 2), pal::FLAME);
    }
    return c;
}

Canvas tracer()
{
    Canvas c(16, 16);
    c.line(3, 7.5f, 14, 7.5f, 2.0f, pal::FLAME);
    c.line(2, 7.5f, 8, 7.5f, 2.4f, pal::AMBER);
    c.line(2, 7.5f, 4, 7.5f, 2.4f, pal::WHITE);
    return c;
}

Canvas casing()
{
    Canvas c(16, 16);
    c.rect(5, 7, 10, 8, pal::BRASS);
    c.rect(5, 7, 10, 7, shade(pal::BRASS, 1.3f));
    c.rect(11, 6, 11, 9, pal::BRASS_DARK);
    return c;
}

Canvas canShell()
{
    Canvas c(16, 16);
    c.polygon({{1, 8}, {5, 5.5f}, {5, 10.5f}}, pal::STEEL);
    c.rect(5, 5, 13, 10, pal::BRASS);
    c.rect(5, 5, 13, 6, shade(pal::BRASS, 1.3f));
    c.rect(7, 5, 8, 10, pal::BRASS_DARK);
    c.outline(pal::INK);
    return c;
}

Canvas sabot()
{
    Canvas c(16, 16);
    c.line(2, 7.5f, 13, 7.5f, 2.2f, pal::STEEL_DARK);
    c.polygon({{0.5f, 7.5f}, {4, 6}, {4, 9}}, pal::WHITE);
    c.polygon({{10, 7}, {15, 3}, {15, 12}, {10, 8}}, pal::STEEL);
    c.outline(pal::INK);
    return c;
}

}   // namespace

void paintDefences(const Add& add)
{
    add(canBar());
    add(canBase());
    add(canShield());
    for (int i = 0; i < 3; ++i)
        add(gunner(i));
    add(gunnerMg());
    add(bunker());
    for (int i = 0; i < 3; ++i)
        add(mines(i));
    add(tracer());
    add(casing());
    add(canShell());
    add(sabot());
}

}   // namespace battlefield
