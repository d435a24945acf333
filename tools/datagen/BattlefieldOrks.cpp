// The orks, their parachutes and bombs, the pieces a hit ork flies apart into
// and the crosshair, which the game lists with them.
#include "BattlefieldParts.h"

#include "Palette.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace battlefield {

namespace {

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

void paintOrks(const Add& add)
{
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
}

}   // namespace battlefield
