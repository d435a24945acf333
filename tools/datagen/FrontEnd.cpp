#include "FrontEnd.h"

#include "Lettering.h"
#include "Palette.h"
#include "Rng.h"

#include <cmath>

namespace frontend {

namespace {

constexpr int LABEL_CELL_W = 24;   // pixels per letter of a button label
constexpr int LABEL_CELL_H = 40;
constexpr int LABEL_GAP = 4;

// A distant plane seen against the dusk, nose left.
void planeSilhouette(Canvas& c, float x, float y, float s, Rgb col)
{
    c.ellipse(x, y, 22 * s, 4.5f * s, col);
    c.polygon({{x - 4 * s, y}, {x + 6 * s, y}, {x + 2 * s, y + 16 * s}, {x - 6 * s, y + 16 * s}},
              col);
    c.polygon({{x - 4 * s, y}, {x + 6 * s, y}, {x + 2 * s, y - 16 * s}, {x - 6 * s, y - 16 * s}},
              col);
    c.polygon({{x + 16 * s, y}, {x + 22 * s, y}, {x + 24 * s, y - 9 * s}, {x + 20 * s, y - 9 * s}},
              col);
}

void parachute(Canvas& c, float x, float y, float s, Rgb canopy, Rgb body)
{
    std::vector<Pt> dome;
    for (int i = 0; i <= 16; ++i) {
        float a = 3.14159f * i / 16.0f;
        dome.push_back({x - std::cos(a) * 14 * s, y - std::sin(a) * 9 * s});
    }
    c.polygon(dome, canopy);
    for (int k = -1; k <= 1; k += 2)
        c.line(x + k * 13 * s, y, x + k * 2 * s, y + 18 * s, 1.0f, body);
    c.line(x, y, x, y + 18 * s, 1.0f, body);
    c.ellipse(x, y + 21 * s, 3 * s, 5 * s, body);
}

// A dark burst of flak: smoke with a hot core.
void flakBurst(Canvas& c, float x, float y, float r, Rng& rng)
{
    for (int i = 0; i < 9; ++i) {
        float a = rng.unit() * 6.283f, d = rng.unit() * r * 0.6f;
        c.disc(x + std::cos(a) * d, y + std::sin(a) * d, r * (0.35f + 0.3f * rng.unit()),
               mix(Rgb{40, 36, 44}, Rgb{70, 64, 70}, rng.unit()));
    }
    c.disc(x, y, r * 0.28f, pal::FLAME);
    c.disc(x, y, r * 0.14f, pal::AMBER);
    for (int i = 0; i < 10; ++i) {
        float a = i * 0.628f + rng.unit() * 0.3f;
        float d = r * (1.0f + 0.4f * rng.unit());
        c.disc(x + std::cos(a) * d, y + std::sin(a) * d, 1.4f, pal::AMBER);
    }
}

}   // namespace

Canvas title()
{
    Canvas c(TITLE_W, TITLE_H);
    Rng rng(1001);
    // Dusk over the battlefield: deep blue above, the sky's own blue lower,
    // and a burning horizon.
    c.vgradient(0, 0, TITLE_W - 1, 420, Rgb{16, 18, 52}, Rgb{92, 90, 168});
    c.vgradient(0, 421, TITLE_W - 1, 640, Rgb{92, 90, 168}, Rgb{236, 142, 84});
    c.vgradient(0, 641, TITLE_W - 1, TITLE_H - 1, Rgb{236, 142, 84}, Rgb{255, 196, 120});
    for (int i = 0; i < 90; ++i) {
        int x = rng.below(TITLE_W), y = rng.below(300);
        c.set(x, y, mix(Rgb{200, 200, 255}, pal::WHITE, rng.unit()));
    }
    // Searchlights sweeping up from the line.
    auto beam = [&](float x0, float angle, float spread) {
        float len = 900.0f;
        float a0 = angle - spread, a1 = angle + spread;
        std::vector<Pt> tri{{x0, 700.0f},
                            {x0 + std::sin(a0) * len, 700.0f - std::cos(a0) * len},
                            {x0 + std::sin(a1) * len, 700.0f - std::cos(a1) * len}};
        Canvas layer(TITLE_W, TITLE_H);
        layer.polygon(tri, pal::WHITE);
        for (int i = 0; i < TITLE_W * TITLE_H; ++i)
            if (layer.px[i] != MAGENTA)
                c.px[i] = mix(c.px[i], Rgb{255, 250, 210}, 0.16f);
    };
    beam(120.0f, -0.35f, 0.05f);
    beam(380.0f, 0.28f, 0.045f);
    beam(250.0f, -0.05f, 0.035f);

    // Planes, parachutes and flak over the field.
    Rgb silhouette{34, 30, 46};
    planeSilhouette(c, 380, 330, 1.6f, silhouette);
    planeSilhouette(c, 150, 390, 1.1f, silhouette);
    planeSilhouette(c, 430, 455, 0.8f, silhouette);
    Rng flak(77);
    flakBurst(c, 300, 360, 26, flak);
    flakBurst(c, 90, 320, 18, flak);
    flakBurst(c, 205, 450, 22, flak);
    flakBurst(c, 460, 400, 15, flak);
    parachute(c, 330, 500, 1.6f, pal::CANOPY, silhouette);
    parachute(c, 110, 540, 1.3f, pal::CANOPY_RED, silhouette);
    parachute(c, 420, 570, 1.1f, pal::CANOPY, silhouette);
    parachute(c, 230, 600, 0.9f, pal::CANOPY_SHADE, silhouette);

    // The line itself: water, an island of grass, a gun firing up.
    c.vgradient(0, 690, TITLE_W - 1, TITLE_H - 1, pal::WATER, pal::WATER_DARK);
    for (int x = 0; x < TITLE_W; x += 16)
        c.rect(x + 4, 696 + (x / 16) % 3 * 9, x + 11, 697 + (x / 16) % 3 * 9, pal::WATER_LIGHT);
    c.polygon({{60, 768}, {110, 684}, {400, 684}, {452, 768}}, pal::GRASS_DARK);
    c.polygon({{96, 700}, {116, 680}, {396, 680}, {414, 700}}, pal::GRASS);
    c.rect(116, 680, 396, 682, pal::GRASS_LIGHT);
    c.polygon({{256, 672}, {266, 672}, {330, 560}, {322, 556}}, pal::INK);
    c.polygon({{226, 686}, {292, 686}, {280, 650}, {240, 650}}, pal::INK);
    c.disc(236, 688, 14, pal::INK);
    c.disc(286, 688, 14, pal::INK);
    c.disc(326, 552, 9, pal::AMBER);
    c.disc(326, 552, 5, pal::WHITE);

    // The name of the game over the sky.
    Lettering::Mask flakWord = Lettering::render("FLAK", 100, 120, 12);
    Lettering::Mask lineWord = Lettering::render("LINE", 100, 120, 12);
    Rgb top{255, 236, 130}, bottom{236, 96, 24};
    Lettering::draw(c, flakWord, (TITLE_W - flakWord.w) / 2, 36, top, bottom, pal::INK, 5, 7);
    Lettering::draw(c, lineWord, (TITLE_W - lineWord.w) / 2, 172, top, bottom, pal::INK, 5, 7);
    Lettering::Mask sub = Lettering::render("HOLD THE GRASS", 16, 16, 2);
    Lettering::draw(c, sub, (TITLE_W - sub.w) / 2, 304, pal::WHITE, pal::KHAKI, pal::INK, 2, 0);
    return c;
}

Canvas button(const std::string& label, bool lit, int centreX)
{
    // The margin round the plate is black like the pages behind it, not
    // see-through: the game-over page copies part of the scores heading
    // with a plain blit, which would show magenta.
    Canvas c(BUTTON_W, BUTTON_H, pal::BLACK);
    // A riveted steel plate with cut corners; lit plates warm up.
    const int inset = 6, cut = 14;
    std::vector<Pt> plate{{inset + cut, float(inset)},
                          {BUTTON_W - inset - cut, float(inset)},
                          {BUTTON_W - inset, float(inset + cut)},
                          {BUTTON_W - inset, float(BUTTON_H - inset - cut)},
                          {BUTTON_W - inset - cut, float(BUTTON_H - inset)},
                          {inset + cut, float(BUTTON_H - inset)},
                          {inset, float(BUTTON_H - inset - cut)},
                          {inset, float(inset + cut)}};
    Rgb rim = lit ? pal::AMBER : pal::OLIVE;
    Canvas plateMask(BUTTON_W, BUTTON_H);
    plateMask.polygon(plate, pal::WHITE);
    Rgb topColour = lit ? Rgb{92, 104, 54} : Rgb{46, 50, 44};
    Rgb bottomColour = lit ? Rgb{48, 56, 26} : Rgb{22, 24, 22};
    for (int y = 0; y < BUTTON_H; ++y)
        for (int x = 0; x < BUTTON_W; ++x)
            if (plateMask.get(x, y) != MAGENTA) {
                float t = float(y) / BUTTON_H;
                Rgb col = mix(topColour, bottomColour, t);
                // Brushed steel: faint horizontal streaks.
                if ((y * 7 + x / 37) % 11 == 0)
                    col = shade(col, 1.06f);
                c.set(x, y, col);
            }
    // Rim: two pixels of the plate's edge.
    for (int y = 0; y < BUTTON_H; ++y)
        for (int x = 0; x < BUTTON_W; ++x) {
            if (plateMask.get(x, y) == MAGENTA)
                continue;
            bool border = false;
            for (int d = 1; d <= 3 && !border; ++d)
                border = plateMask.clear(x - d, y) || plateMask.clear(x + d, y) ||
                         plateMask.clear(x, y - d) || plateMask.clear(x, y + d);
            if (border)
                c.set(x, y, rim);
        }
    for (int rx : {inset + 14, BUTTON_W - inset - 15})
        for (int ry : {inset + 16, BUTTON_H - inset - 17}) {
            c.disc(rx + 0.5f, ry + 0.5f, 3.5f, shade(rim, 0.6f));
            c.disc(rx - 0.5f, ry - 0.5f, 1.5f, shade(rim, 1.3f));
        }

    Lettering::Mask word = Lettering::render(label, LABEL_CELL_W, LABEL_CELL_H, LABEL_GAP);
    int x = centreX - word.w / 2, y = (BUTTON_H - word.h) / 2;
    if (lit) {
        // Chevrons point at the word of the button under the crosshair.
        for (int side = -1; side <= 1; side += 2) {
            float cx = centreX + side * (word.w / 2 + 34.0f);
            float cy = BUTTON_H / 2.0f;
            c.polygon({{cx - side * 10.0f, cy - 14},
                       {cx + side * 6.0f, cy},
                       {cx - side * 10.0f, cy + 14},
                       {cx - side * 4.0f, cy}},
                      pal::AMBER);
        }
        Lettering::draw(c, word, x, y, Rgb{255, 246, 170}, Rgb{255, 150, 36}, pal::INK, 3, 3);
    } else {
        Lettering::draw(c, word, x, y, Rgb{196, 186, 132}, Rgb{128, 118, 78}, pal::INK, 3, 3);
    }
    return c;
}

Canvas crosshair(int style)
{
    Canvas c(CROSSHAIR_SIZE, CROSSHAIR_SIZE);
    // The sprite is drawn 16 pixels up and left of the aim point, so pixel
    // (16, 16) is the centre of every design.
    const float cx = 16.5f, cy = 16.5f;
    static const Rgb colours[10] = {{255, 64, 32},   {80, 255, 80}, {255, 230, 40}, {60, 230, 255},
                                    {250, 250, 250}, {255, 40, 60}, {255, 150, 30}, {255, 110, 220},
                                    {255, 255, 255}, {200, 255, 60}};
    Rgb col = colours[style % 10];
    switch (style) {
    case 0:   // open cross with a centre dot
        c.rect(15, 3, 17, 11, col);
        c.rect(15, 21, 17, 29, col);
        c.rect(3, 15, 11, 17, col);
        c.rect(21, 15, 29, 17, col);
        c.rect(16, 16, 16, 16, col);
        break;
    case 1:   // scope: ring and fine cross
        c.ring(cx, cy, 9.0f, 11.0f, col);
        c.rect(16, 2, 16, 13, col);
        c.rect(16, 19, 16, 30, col);
        c.rect(2, 16, 13, 16, col);
        c.rect(19, 16, 30, 16, col);
        break;
    case 2:   // ring and dot
        c.ring(cx, cy, 10.0f, 12.5f, col);
        c.disc(cx, cy, 2.0f, col);
        break;
    case 3:   // corner brackets
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                int x0 = 16 + sx * 11, y0 = 16 + sy * 11;
                c.rect(x0, y0, x0 - sx * 6, y0 + sy * 1, col);
                c.rect(x0, y0, x0 + sx * 1, y0 - sy * 6, col);
            }
        c.rect(16, 16, 16, 16, col);
        break;
    case 4:   // diamond
        c.polygon({{cx, 3}, {30, cy}, {cx, 30}, {3, cy}}, col);
        c.polygon({{cx, 7}, {26, cy}, {cx, 26}, {7, cy}}, MAGENTA);
        c.rect(16, 16, 16, 16, col);
        break;
    case 5:   // diagonal cross
        c.line(5, 5, 12, 12, 2.5f, col);
        c.line(28, 5, 21, 12, 2.5f, col);
        c.line(5, 28, 12, 21, 2.5f, col);
        c.line(28, 28, 21, 21, 2.5f, col);
        c.rect(16, 16, 16, 16, col);
        break;
    case 6:   // ring with four outer ticks
        c.ring(cx, cy, 7.0f, 9.0f, col);
        c.rect(15, 1, 17, 6, col);
        c.rect(15, 27, 17, 31, col);
        c.rect(1, 15, 6, 17, col);
        c.rect(27, 15, 31, 17, col);
        c.rect(16, 16, 16, 16, col);
        break;
    case 7:   // chevron under the aim point
        c.polygon({{cx, cy + 1},
                   {cx + 10, cy + 12},
                   {cx + 6, cy + 12},
                   {cx, cy + 6},
                   {cx - 6, cy + 12},
                   {cx - 10, cy + 12}},
                  col);
        c.rect(16, 16, 16, 16, col);
        c.rect(16, 6, 16, 10, col);
        break;
    case 8:   // bold plus
        c.rect(14, 4, 18, 28, col);
        c.rect(4, 14, 28, 18, col);
        c.rect(15, 15, 17, 17, pal::BLACK);
        break;
    default:   // five dots
        c.disc(cx, cy, 1.6f, col);
        c.disc(cx, cy - 9, 2.2f, col);
        c.disc(cx, cy + 9, 2.2f, col);
        c.disc(cx - 9, cy, 2.2f, col);
        c.disc(cx + 9, cy, 2.2f, col);
        break;
    }
    // Dark edges keep every design visible on the sky and on black pages.
    c.outline(Rgb{16, 16, 16});
    return c;
}

}   // namespace frontend
