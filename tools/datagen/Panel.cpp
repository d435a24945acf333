/*
 * Draws the seven control panel pictures from shapes and palette colours, each on its own canvas,
 * and `all()` pairs them with their file names. The four stock icons start from a shared `badge`
 * plate and paint their picture over it, so later shapes cover earlier ones. The score frame and
 * number box skip the pixels of their windows, which leaves them see-through for the numbers.
 */
#include "Panel.h"

#include "files/DataFiles.h"

#include "Lettering.h"
#include "Palette.h"

#include <cmath>

namespace panel {

namespace {

constexpr float PI = 3.14159265f;
// Tops are 160 apart and a bay covers 149 rows, from top - 6 to top + 142, which leaves 11 rows
// for the rivets between bays.
constexpr int GROUP_TOPS[4] = {100, 260, 420, 580};   // rows of the four stock groups

// The dark disc sits half a pixel down and right of the light one, so it shows as a shadow.
void rivet(Canvas& c, int x, int y)
{
    c.disc(x + 0.5f, y + 0.5f, 2.2f, pal::PANEL_DARK);
    c.disc(x, y, 1.2f, pal::PANEL_LIGHT);
}

// Stripes are 6 pixels wide and slant because each row shifts by one. Rows `y0` and `y1` are both
// painted.
void hazard(Canvas& c, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < c.w; ++x)
            c.set(x, y, ((x + y) / 6) % 2 ? pal::INK : pal::AMBER);
}

Canvas back()
{
    Canvas c(BACK_W, BACK_H);
    for (int y = 0; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) {
            Rgb col = mix(pal::PANEL, pal::PANEL_DARK, float(x) / BACK_W);
            // A fixed pattern brightens one pixel in 29 along a row, giving grain without random
            // numbers, so each run draws the same picture.
            if ((x * 3 + y * 5) % 29 == 0)
                col = shade(col, 1.05f);
            c.set(x, y, col);
        }
    c.rect(0, 0, 2, BACK_H - 1, pal::INK);
    c.rect(3, 0, 4, BACK_H - 1, pal::PANEL_LIGHT);
    // Painted after the left edge lines, so the stripes run across the full width.
    hazard(c, 0, 5);
    hazard(c, BACK_H - 6, BACK_H - 1);
    // A recessed bay behind each stock group: icon above, count below.
    for (int top : GROUP_TOPS) {
        c.rect(11, top - 6, 129, top + 142, pal::PANEL_DARK);
        c.rect(11, top - 6, 129, top - 5, pal::INK);
        c.rect(11, top - 6, 12, top + 142, pal::INK);
        c.rect(11, top + 141, 129, top + 142, pal::PANEL_LIGHT);
        rivet(c, 8, top - 9);
        rivet(c, 8, top + 145);
    }
    // Column 7 keeps these rivets between the edge lines, which end at 4, and the bays, which
    // start at 11.
    for (int y = 24; y < BACK_H; y += 48)
        rivet(c, 7, y);
    return c;
}

Canvas score()
{
    Canvas c(SCORE_W, SCORE_H);
    const int drawnW = SCORE_W + 5;
    // The frame is stretched from 115 to 120 pixels: a source column shows
    // at the screen column its centre maps to.
    auto screenX = [&](int sx) { return (sx + 0.5f) * drawnW / SCORE_W; };
    for (int y = 0; y < SCORE_H; ++y)
        for (int sx = 0; sx < SCORE_W; ++sx) {
            // Columns are tested where they land on screen, while rows need no mapping. Column 4
            // maps to 4.7 and column 99 to 103.8, so 4 to 99 are left open; the + 1 is needed
            // because X1 is inclusive and `dx` has a fraction.
            float dx = screenX(sx);
            bool window = dx >= SCORE_WINDOW_X0 && dx < SCORE_WINDOW_X1 + 1 &&
                          y >= SCORE_WINDOW_Y0 && y <= SCORE_WINDOW_Y1;
            bool bezel = dx >= SCORE_WINDOW_X0 - 3 && dx < SCORE_WINDOW_X1 + 4 &&
                         y >= SCORE_WINDOW_Y0 - 3 && y <= SCORE_WINDOW_Y1 + 3;
            if (window)
                continue;
            // Dark above and steel on the other sides makes the window look sunken. Outside the
            // bezel, rows 0 to 5 are left unpainted.
            if (bezel)
                c.set(sx, y, y < SCORE_WINDOW_Y0 ? pal::INK : pal::STEEL);
            else if (y >= 6)
                c.set(sx, y, mix(pal::PANEL_LIGHT, pal::PANEL, float(y) / SCORE_H));
        }
    c.rect(0, 6, SCORE_W - 1, 6, pal::OLIVE_LIGHT);
    Lettering::Mask word = Lettering::render("SCORE", 16, 20, 3);
    // The word is 92 wide, so it starts at column 11. With outline and shadow it ends at row 36,
    // clear of the bezel at row 41.
    Lettering::draw(c, word, (SCORE_W - word.w) / 2, 13, pal::MENU_GREEN, Rgb{20, 150, 40},
                    pal::INK, 2, 2);
    return c;
}

Canvas box()
{
    Canvas c(BOX_W, BOX_H);
    for (int y = 0; y < BOX_H; ++y)
        for (int x = 0; x < BOX_W; ++x) {
            bool window = x >= BOX_WINDOW_X0 && x <= BOX_WINDOW_X1 && y >= BOX_WINDOW_Y0 &&
                          y <= BOX_WINDOW_Y1;
            if (window)
                continue;
            // The box is drawn unscaled, so window limits are compared directly. Dark upper and
            // left sides against steel ones give the sunken look.
            bool upperLeft = x < BOX_WINDOW_X0 || y < BOX_WINDOW_Y0;
            c.set(x, y, upperLeft ? pal::INK : pal::STEEL);
        }
    c.frame(0, 0, BOX_W - 1, BOX_H - 1, pal::STEEL_LIGHT);
    return c;
}

// A stock badge: a bevelled steel plate, the picture, its name and its key.
Canvas badge(const char* name, const char* key)
{
    Canvas c(ICON_SIZE, ICON_SIZE);
    std::vector<Pt> plate{{8, 2}, {92, 2}, {98, 8}, {98, 92}, {92, 98}, {8, 98}, {2, 92}, {2, 8}};
    c.polygon(plate, pal::STEEL_DARK);
    std::vector<Pt> inner{{10, 6}, {90, 6}, {94, 10}, {94, 78}, {6, 78}, {6, 10}};
    // 73 rows, so dividing by 72 reaches SKY exactly on the last one.
    for (int y = 6; y <= 78; ++y)
        c.rect(6, y, 94, y, mix(Rgb{150, 160, 200}, pal::SKY, float(y - 6) / 72));
    // The fill above is a plain rectangle; these triangles put the plate colour back over its
    // upper corners.
    c.polygon({{6, 6}, {10, 6}, {6, 10}}, pal::STEEL_DARK);
    c.polygon({{94, 6}, {90, 6}, {94, 10}}, pal::STEEL_DARK);
    c.rect(6, 5, 94, 5, pal::INK);
    Lettering::Mask label = Lettering::render(name, 9, 12, 1);
    Lettering::plain(c, label, 8, 83, pal::AMBER);
    Lettering::Mask keyMask = Lettering::render(key, 8, 10, 0);
    // The key is right-aligned and its plate grows to the left. "SPC" is 24 wide, so its plate
    // starts at 66; the name starts at 8 and must end before the plate, as "SABOT" does at 56.
    int kx = 93 - keyMask.w;
    c.rect(kx - 3, 81, 95, 95, pal::INK);
    Lettering::plain(c, keyMask, kx, 84, pal::WHITE);
    return c;
}

Canvas sabotIcon()
{
    Canvas c = badge("SABOT", "SPC");
    // A long dart climbing to the upper right, its sabot petals falling away.
    float a = -PI / 4;
    // Turns dart coordinates into pixels: `d` runs along the axis and `side` across it, around
    // (50, 44). Since y grows downwards, -45 degrees points to the upper right: at(34, 0), the
    // tip, is about (74, 20). Negative `side` is the upper left flank.
    auto at = [&](float d, float side) {
        return Pt{50 + std::cos(a) * d - std::sin(a) * side,
                  44 + std::sin(a) * d + std::cos(a) * side};
    };
    c.polygon({at(-30, -4), at(22, -4), at(34, 0), at(22, 4), at(-30, 4)}, pal::STEEL_DARK);
    c.polygon({at(-30, -4), at(22, -4), at(22, -1), at(-30, -1)}, pal::STEEL_LIGHT);
    c.polygon({at(22, -4), at(34, 0), at(22, 4)}, pal::WHITE);
    for (int s = -1; s <= 1; s += 2)
        c.polygon({at(-30, 0), at(-16, s * 4), at(-30, s * 13), at(-36, s * 13)}, pal::STEEL);
    c.polygon({at(-4, -16), at(6, -9), at(2, -6), at(-8, -13)}, pal::OLIVE);
    c.polygon({at(-4, 16), at(6, 9), at(2, 6), at(-8, 13)}, pal::OLIVE);
    c.line(at(30, -10).x, at(30, -10).y, at(40, -18).x, at(40, -18).y, 2, pal::AMBER);
    c.line(at(30, 10).x, at(30, 10).y, at(40, 18).x, at(40, 18).y, 2, pal::AMBER);
    return c;
}

Canvas mineIcon()
{
    Canvas c = badge("MINES", "1");
    c.ellipse(50, 70, 40, 9, pal::EARTH);
    c.ellipse(50, 70, 34, 6, pal::EARTH_DARK);
    // The larger ink ellipse stays visible around the steel one as an outline.
    c.ellipse(50, 58, 24, 15, pal::INK);
    c.ellipse(50, 57, 21, 12.5f, pal::STEEL_DARK);
    c.ellipse(44, 52, 9, 4, pal::STEEL);
    c.rect(28, 62, 72, 64, pal::INK);
    // Five prongs, 8 pixels apart, follow the dome: the middle one runs from 46 up to 36, the
    // outer ones from 50 up to 42.
    for (int k = -2; k <= 2; ++k) {
        float x = 50 + k * 8;
        c.line(x, 46 + std::abs(k) * 2.0f, x, 36 + std::abs(k) * 3.0f, 2.5f, pal::STEEL_LIGHT);
        c.disc(x, 36 + std::abs(k) * 3.0f, 2.2f, pal::INK);
    }
    c.disc(50, 30, 3, pal::FLAME);
    c.disc(50, 30, 1.5f, pal::AMBER);
    return c;
}

Canvas nestIcon()
{
    Canvas c = badge("M.GUN", "2");
    c.line(48, 48, 84, 16, 5, pal::INK);
    c.line(48, 48, 84, 16, 3, pal::STEEL_DARK);
    c.rect(80, 13, 88, 20, pal::INK);
    c.line(40, 50, 56, 42, 9, pal::INK);
    c.disc(36, 42, 7, Rgb{232, 188, 146});
    c.ellipse(35, 38, 9, 6, pal::OLIVE_DARK);
    c.rect(26, 39, 45, 40, pal::OLIVE_DARK);
    // Odd rows shift by half a bag, like bricks. Bags are 17.2 wide at a spacing of 16, so they
    // overlap without gaps, and being drawn last they hide the foot of the gun and gunner.
    for (int row = 0; row < 3; ++row)
        for (int x = 10 + (row % 2) * 8; x < 90; x += 16) {
            float y = 74 - row * 9;
            c.ellipse(x + 8, y, 8.6f, 5.0f, pal::INK);
            c.ellipse(x + 8, y - 0.5f, 7.4f, 3.8f, pal::KHAKI);
            c.rect(x + 3, int(y - 3), x + 12, int(y - 3), shade(pal::KHAKI, 1.2f));
        }
    return c;
}

Canvas cannonIcon()
{
    Canvas c = badge("CANNON", "3");
    c.line(44, 56, 86, 14, 8, pal::INK);
    c.line(44, 56, 86, 14, 5, pal::OLIVE);
    c.line(48, 50, 84, 14, 1.5f, pal::OLIVE_LIGHT);
    c.rect(80, 8, 92, 20, pal::INK);
    c.rect(82, 10, 90, 18, pal::STEEL_DARK);
    c.polygon({{30, 44}, {56, 30}, {64, 44}, {38, 58}}, pal::INK);
    c.polygon({{32, 44}, {55, 32}, {61, 43}, {38, 55}}, pal::OLIVE);
    c.line(40, 62, 10, 76, 6, pal::INK);
    c.line(40, 62, 10, 76, 3.5f, pal::OLIVE_DARK);
    c.disc(48, 62, 15, pal::INK);
    c.ring(48, 62, 9, 13, pal::EARTH_DARK);
    // Spokes are 60 degrees apart and 10 long, just enough to meet the rim, whose inner radius is
    // 9. The hub then covers where they cross.
    for (int k = 0; k < 6; ++k) {
        float a = k * PI / 3;
        c.line(48, 62, 48 + std::cos(a) * 10, 62 + std::sin(a) * 10, 2, pal::EARTH);
    }
    c.disc(48, 62, 3.5f, pal::STEEL_LIGHT);
    return c;
}

}   // namespace

std::vector<std::pair<std::string, Canvas>> all()
{
    std::vector<std::pair<std::string, Canvas>> s;
    // In the order of the game's list: sabot, mine, nest, cannon, score, box,
    // background.
    static_assert(DataFiles::PANEL.size() == 7);
    // Names are matched by position alone, and the assertion checks only the count, so a reordered
    // list would compile and save pictures under the wrong names.
    const auto& names = DataFiles::PANEL;
    s.emplace_back(names[0], sabotIcon());
    s.emplace_back(names[1], mineIcon());
    s.emplace_back(names[2], nestIcon());
    s.emplace_back(names[3], cannonIcon());
    s.emplace_back(names[4], score());
    s.emplace_back(names[5], box());
    s.emplace_back(names[6], back());
    return s;
}

}   // namespace panel
