#include "Battlefield.h"

#include "files/DataFiles.h"

#include "Palette.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace battlefield {

namespace {

constexpr float PI = 3.14159265f;

using Sprites = std::vector<std::pair<std::string, Canvas>>;

// A point `len` pixels from (x, y) in direction `a`: 0 points straight down,
// PI / 2 forward (to the right), PI straight up.
Pt toward(float x, float y, float a, float len)
{
    return {x + std::sin(a) * len, y + std::cos(a) * len};
}

// Limb angles of an ork, each measured from straight down, positive forward.
struct Pose {
    float lean = 0;
    float armBack = 0, armFront = 0;
    float legBack = 0, legFront = 0;
    float bob = 0;        // pixels the body is lifted
    bool axe = false;     // holding the axe in the front hand
    float axeAngle = 0;   // direction of the axe handle from the hand
    bool mouthOpen = false;
};

void axe(Canvas& c, Pt hand, float a)
{
    Pt end = toward(hand.x, hand.y, a, 11);
    c.line(hand.x, hand.y, end.x, end.y, 2.0f, pal::EARTH_DARK);
    // The blade sits across the end of the handle.
    Pt side = toward(end.x, end.y, a + PI / 2, 3.5f);
    Pt back = toward(end.x, end.y, a - PI / 2, 1.5f);
    Pt tip = toward(side.x, side.y, a, -4);
    c.polygon({back, side, tip, toward(back.x, back.y, a, -4)}, pal::STEEL_LIGHT);
}

// An ork facing right whose feet are at (fx, fy); about 30 pixels tall.
void ork(Canvas& c, float fx, float fy, const Pose& p)
{
    float hipX = fx, hipY = fy - 10 - p.bob;
    Pt shoulder = toward(hipX, hipY, PI - p.lean, 8);
    Pt head = toward(shoulder.x, shoulder.y, PI - p.lean, 5.5f);
    auto limb = [&](Pt from, float a, float len, float width, Rgb col, Rgb end, float endR) {
        Pt to = toward(from.x, from.y, a, len);
        c.line(from.x, from.y, to.x, to.y, width, col);
        c.disc(to.x, to.y, endR, end);
        return to;
    };
    // Far limbs first, in darker cloth, so the body overlaps them.
    limb(shoulder, p.armBack, 8, 3.4f, pal::ORK_SKIN_DARK, pal::ORK_SKIN_DARK, 2.0f);
    Pt backFoot = limb({hipX - 1, hipY}, p.legBack, 9, 3.6f, pal::ORK_CLOTH_DARK, pal::INK, 2.0f);
    c.rect(int(backFoot.x), int(backFoot.y - 1), int(backFoot.x + 2), int(backFoot.y), pal::INK);
    // Torso: a stout leather jerkin with a belt.
    c.line(hipX, hipY, shoulder.x, shoulder.y, 10.0f, pal::ORK_CLOTH);
    c.line(hipX + 1.5f, hipY - 1, shoulder.x + 1.5f, shoulder.y + 1, 2.0f,
           shade(pal::ORK_CLOTH, 1.15f));
    Pt belt = toward(hipX, hipY, PI - p.lean, 1.5f);
    c.line(belt.x - 4, belt.y, belt.x + 4, belt.y, 1.6f, pal::INK);
    c.set(int(belt.x), int(belt.y), pal::BRASS);
    Pt frontFoot = limb({hipX + 1, hipY}, p.legFront, 9, 3.6f, pal::ORK_CLOTH, pal::INK, 2.0f);
    c.rect(int(frontFoot.x), int(frontFoot.y - 1), int(frontFoot.x + 2), int(frontFoot.y),
           pal::INK);
    // Head: green, a jutting jaw with a tusk, a red eye under an iron helmet.
    c.disc(head.x, head.y, 5.0f, pal::ORK_SKIN);
    c.rect(int(head.x), int(head.y + 1), int(head.x + 4), int(head.y + 3), pal::ORK_SKIN_DARK);
    c.set(int(head.x + 3), int(head.y + 1), pal::TUSK);
    if (p.mouthOpen)
        c.rect(int(head.x + 2), int(head.y + 2), int(head.x + 4), int(head.y + 3), pal::EMBER);
    c.set(int(head.x + 2), int(head.y - 1), pal::ORK_EYE);
    c.set(int(head.x + 3), int(head.y - 1), pal::ORK_EYE);
    c.ellipse(head.x - 0.5f, head.y - 2.2f, 5.4f, 3.4f, pal::ORK_HELMET);
    c.line(head.x - 5, head.y - 1.5f, head.x + 5.5f, head.y - 1.5f, 1.4f,
           shade(pal::ORK_HELMET, 0.7f));
    c.set(int(head.x - 2), int(head.y - 4), shade(pal::ORK_HELMET, 1.4f));
    Pt hand = limb(shoulder, p.armFront, 8, 3.4f, pal::ORK_SKIN, pal::ORK_SKIN, 2.1f);
    // Bracers where sleeves would be.
    Pt cuff = toward(shoulder.x, shoulder.y, p.armFront, 5);
    c.disc(cuff.x, cuff.y, 1.7f, pal::ORK_CLOTH_DARK);
    if (p.axe)
        axe(c, hand, p.axeAngle);
}

// The enemy's parachute canopy across `w` pixels, red and cream panels,
// its hem at row `hem`.
void canopy(Canvas& c, float cx, float top, float w, float hem)
{
    std::vector<Pt> dome;
    for (int i = 0; i <= 24; ++i) {
        float a = PI * i / 24.0f;
        dome.push_back({cx - std::cos(a) * w / 2, hem - std::sin(a) * (hem - top)});
    }
    Canvas layer(c.w, c.h);
    layer.polygon(dome, pal::WHITE);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (layer.get(x, y) != MAGENTA) {
                int panel = int((x - (cx - w / 2)) / (w / 5));
                Rgb col = panel % 2 ? pal::CANOPY_RED : pal::CANOPY;
                // Shade toward the hem: the canopy billows.
                float t = (y - top) / (hem - top);
                c.set(x, y, shade(col, 1.0f - 0.22f * t * t));
            }
    // A scalloped hem.
    for (float x = cx - w / 2 + 2; x < cx + w / 2 - 1; x += 4)
        c.disc(x + 2, hem, 2.0f, MAGENTA);
}

void cords(Canvas& c, float cx, float w, float hem, Pt a, Pt b)
{
    for (int i = 0; i <= 3; ++i) {
        float x = cx - w / 2 + 2 + i * (w - 4) / 3;
        Pt to = i < 2 ? a : b;
        c.line(x, hem, to.x, to.y, 1.0f, pal::CORD);
    }
}

// Moves the picture down so its lowest opaque row is the bottom row: the
// game places these frames by the feet.
void settle(Canvas& c)
{
    int lowest = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.get(x, y) != MAGENTA)
                lowest = y;
    int shift = c.h - 1 - lowest;
    if (lowest < 0 || shift == 0)
        return;
    Canvas moved(c.w, c.h);
    moved.blit(c, 0, shift);
    c = moved;
}

Canvas orkFall(int f)
{
    Canvas c(32, 32);
    // Flailing: arms windmill, legs kick, the body tumbles a little.
    float t = f / 6.0f * 2 * PI;
    Pose p;
    p.lean = 0.25f * std::sin(t);
    p.armFront = 2.4f + 0.6f * std::sin(t);
    p.armBack = -2.4f + 0.6f * std::sin(t + 2.0f);
    p.legFront = 0.6f + 0.4f * std::sin(t + 1.0f);
    p.legBack = -0.5f + 0.4f * std::sin(t + 3.0f);
    p.mouthOpen = f % 2 == 0;
    ork(c, 16, 30, p);
    c.outline(pal::INK);
    settle(c);
    return c;
}

Canvas orkRun(int f)
{
    Canvas c(32, 34);
    float t = f / 8.0f * 2 * PI;
    Pose p;
    p.lean = 0.28f;
    p.legFront = 0.75f * std::sin(t);
    p.legBack = -0.75f * std::sin(t);
    p.armBack = -0.8f * std::sin(t);
    p.armFront = 1.9f + 0.3f * std::sin(t);
    p.bob = std::fabs(std::cos(t)) * 1.5f;
    p.axe = true;
    p.axeAngle = 2.8f;
    p.mouthOpen = true;
    ork(c, 14, 32, p);
    c.outline(pal::INK);
    settle(c);
    return c;
}

Canvas orkPound(int f)
{
    Canvas c(32, 34);
    // The frame has no room above the helmet, so the wind-up swings the axe
    // back behind the shoulders before it comes over and down in front.
    static const float arm[6] = {-2.5f, -2.9f, 2.8f, 1.7f, 0.9f, 2.3f};
    static const float axeTurn[6] = {-1.9f, -1.6f, 4.3f, 2.3f, 1.3f, 3.4f};
    Pose p;
    p.lean = f == 3 || f == 4 ? 0.35f : 0.05f;
    p.armFront = arm[f];
    p.armBack = arm[f] > 0 ? arm[f] - 0.4f : arm[f] + 0.3f;
    p.legFront = 0.35f;
    p.legBack = -0.35f;
    p.axe = true;
    p.axeAngle = axeTurn[f];
    p.mouthOpen = f >= 3;
    ork(c, 14, 32, p);
    if (f == 4) {
        // Sparks where the blade strikes.
        c.set(29, 26, pal::AMBER);
        c.set(30, 24, pal::AMBER);
        c.set(28, 23, pal::WHITE);
    }
    c.outline(pal::INK);
    settle(c);
    return c;
}

Canvas orkDrift()
{
    Canvas c(40, 60);
    Pose p;
    p.armFront = 2.75f;
    p.armBack = -2.75f;
    p.legFront = 0.2f;
    p.legBack = -0.15f;
    Canvas body(40, 60);
    ork(body, 20, 58, p);
    canopy(c, 20, 1, 40, 22);
    cords(c, 20, 40, 22, {16, 35}, {24, 35});
    c.blit(body, 0, 0);
    c.outline(pal::INK);
    return c;
}

Canvas chute(int f)
{
    Canvas c(18, 36);
    // Risers run from the shoulders (row 35) to the bundle, which pulls
    // out longer and wider with each frame until the canopy opens.
    static const float top[4] = {20, 10, 4, 1};
    static const float width[4] = {5, 6, 10, 16};
    static const float bottom[4] = {27, 26, 24, 20};
    c.line(9, 35, 9, bottom[f], 1.0f, pal::CORD);
    if (f >= 2) {
        c.line(7, 35, 9 - width[f] / 2 + 1, bottom[f], 1.0f, pal::CORD);
        c.line(11, 35, 9 + width[f] / 2 - 1, bottom[f], 1.0f, pal::CORD);
    }
    float mid = (top[f] + bottom[f]) / 2;
    c.ellipse(9, mid, width[f] / 2, (bottom[f] - top[f]) / 2, pal::CANOPY);
    c.line(9, top[f] + 1, 9, bottom[f] - 1, width[f] > 8 ? 3.0f : 1.5f, pal::CANOPY_RED);
    if (f == 0)
        c.rect(6, 27, 12, 31, pal::ORK_CLOTH_DARK);   // the pack, just burst open
    c.outline(pal::INK);
    return c;
}

void bombShape(Canvas& c, float cx, float top)
{
    // Fins up, nose down, a yellow band so it reads as a bomb, not an ork.
    c.polygon({{cx - 5, top}, {cx + 5, top}, {cx + 2, top + 7}, {cx - 2, top + 7}},
              pal::STEEL_DARK);
    c.rect(int(cx - 1), int(top), int(cx), int(top + 7), pal::INK);
    c.ellipse(cx, top + 14, 4.6f, 9.0f, pal::OLIVE_DARK);
    c.rect(int(cx - 4), int(top + 9), int(cx + 3), int(top + 10), pal::AMBER);
    c.ellipse(cx - 1.5f, top + 13, 1.0f, 4.0f, shade(pal::OLIVE_DARK, 1.5f));
}

Canvas bomb()
{
    Canvas c(12, 24);
    bombShape(c, 6, 0.5f);
    c.outline(pal::INK);
    return c;
}

Canvas bombDrift()
{
    Canvas c(40, 60);
    canopy(c, 20, 1, 40, 22);
    cords(c, 20, 40, 22, {19, 36}, {21, 36});
    bombShape(c, 20, 36);
    c.outline(pal::INK);
    return c;
}

Canvas orkGib(int i)
{
    Canvas c(24, 24);
    Rng rng(300 + i);
    switch (i) {
    case 0:   // helmet
        c.ellipse(12, 13, 8, 5.5f, pal::ORK_HELMET);
        c.rect(3, 13, 21, 18, MAGENTA);
        c.rect(3, 13, 21, 14, shade(pal::ORK_HELMET, 0.7f));
        c.set(9, 9, shade(pal::ORK_HELMET, 1.5f));
        break;
    case 1:   // head
        c.disc(12, 12, 6, pal::ORK_SKIN);
        c.rect(12, 13, 17, 16, pal::ORK_SKIN_DARK);
        c.rect(15, 13, 15, 14, pal::TUSK);
        c.rect(14, 9, 15, 10, pal::ORK_EYE);
        break;
    case 2:
    case 3:   // arms
        c.line(5, 8, 16, 15, 4.0f, i == 2 ? pal::ORK_CLOTH : pal::ORK_CLOTH_DARK);
        c.disc(18, 16, 2.8f, pal::ORK_SKIN);
        c.disc(5, 8, 2.5f, pal::EMBER);
        break;
    case 4:
    case 5:   // legs
        c.line(12, 4, 12, 16, 4.5f, i == 4 ? pal::ORK_CLOTH : pal::ORK_CLOTH_DARK);
        c.rect(10, 16, 16, 19, pal::INK);
        c.disc(12, 4, 2.5f, pal::EMBER);
        break;
    case 6:   // torso
        c.rect(7, 6, 16, 18, pal::ORK_CLOTH);
        c.rect(7, 14, 16, 15, pal::INK);
        c.set(11, 14, pal::BRASS);
        c.disc(8, 6, 2.2f, pal::EMBER);
        break;
    case 7:   // boot
        c.rect(9, 8, 13, 15, pal::INK);
        c.rect(9, 13, 17, 16, pal::INK);
        c.rect(10, 9, 12, 12, shade(pal::INK, 2.0f));
        break;
    case 8:   // the axe
        axe(c, {5, 19}, 2.35f);
        break;
    default:   // a bloody chunk
        c.disc(12, 12, 4.5f, pal::EMBER);
        c.disc(10, 11, 2.0f, pal::ORK_SKIN);
        c.disc(14, 14, 1.5f, shade(pal::EMBER, 0.6f));
        break;
    }
    (void)rng;
    c.outline(pal::INK);
    return c;
}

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

Canvas crosshairTexture()
{
    Canvas c(32, 32);
    c.ring(16.5f, 16.5f, 9, 11, pal::AMBER);
    c.rect(16, 3, 16, 29, pal::AMBER);
    c.rect(3, 16, 29, 16, pal::AMBER);
    c.outline(pal::INK);
    return c;
}

}   // namespace

Sprites all()
{
    Sprites s;
    // Each group of the game's list is painted in its own order; `next`
    // walks one group, and a group painted short or long is reported.
    size_t at = 0;
    const char* const* group = nullptr;
    size_t groupSize = 0;
    auto begin = [&](const auto& names) {
        group = names.data();
        groupSize = names.size();
        at = 0;
    };
    auto add = [&](Canvas c) {
        if (at < groupSize)
            s.emplace_back(group[at], std::move(c));
        ++at;
    };
    auto end = [&](const char* name) {
        if (at != groupSize)
            std::fprintf(stderr, "flakline_datagen: %s painted %zu of %zu pictures\n", name, at,
                         groupSize);
        return at == groupSize;
    };
    bool complete = true;

    begin(DataFiles::ORK_ART);
    add(crosshairTexture());
    for (int i = 0; i < 6; ++i)
        add(orkFall(i));
    for (int i = 0; i < 10; ++i)
        add(orkGib(i));
    add(orkDrift());
    for (int i = 0; i < 4; ++i)
        add(chute(i));
    for (int i = 0; i < 8; ++i)
        add(orkRun(i));
    for (int i = 0; i < 6; ++i)
        add(orkPound(i));
    add(bomb());
    add(bombDrift());
    complete &= end("ork art");

    begin(DataFiles::PLANE_ART);
    add(biPlane());
    add(propPlane());
    add(jet());
    add(buss());
    complete &= end("plane art");

    begin(DataFiles::WRECK_ART);
    for (int i = 0; i < 8; ++i)
        add(propGib(i));
    add(smoke());
    complete &= end("wreck art");

    begin(DataFiles::DEFENCE_ART);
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
    complete &= end("defence art");

    begin(DataFiles::TERRAIN_ART);
    for (int i = 0; i < 3; ++i)
        add(water(i));
    for (int i = 0; i < 3; ++i)
        add(grassTile(i));
    add(splash());
    complete &= end("terrain art");

    if (!complete)
        s.clear();
    return s;
}

}   // namespace battlefield
