#include "enemies/Plane.h"

#include <cstdlib>

#include "console/Console.h"
#include "enemies/EnemyPieces.h"
#include "env/Terrain.h"
#include "world/RandomDraws.h"
#include "world/RotatedSprite.h"

namespace {

struct KindValues {
    int dropCount;      // orks per pass
    int dropInterval;   // ticks
    int health;
    int floorSevenths;   // floor of the band, in sevenths of the screen height
    int keptPieces;      // wreck pieces in motion; the rest are parked at once
};

constexpr KindValues KINDS[Plane::KIND_COUNT] = {
    {2, 30, 9, 5, 6},     // biplane
    {5, 25, 20, 4, 10},   // propeller plane
    {4, 8, 17, 4, 10},    // jet
    {8, 8, 25, 2, 20},    // buss
};

constexpr int MAX_AGE = 600;                  // ticks; older planes are removed
constexpr int LOW_FLOOR_SEVENTHS = 5;         // floor of every band while flying low
constexpr int FLOOR_MARGIN = 6;               // pixels below the floor's sevenths
constexpr int BUSS_CEILING = 20;              // pixels
constexpr int CRASH_LINE_ABOVE_BOTTOM = 45;   // pixels
constexpr float LEFT_ENTRY_X = -50.0f;        // pixels
constexpr int RIGHT_ENTRY_INSET = 80;         // pixels left of the right edge
constexpr double BAND_TURN = 0.3;             // pixels per tick per tick out of the band

constexpr int SMOKY_HEALTH = 8;        // below this the plane smokes
constexpr int FALL_SMOKE_PERIOD = 3;   // ticks between puffs while going down
constexpr int FALL_SMOKE_GREY = 30;

constexpr float WRECK_SINK_DEPTH = 15.0f;   // pixels below the resting line a piece splashes
constexpr int WRECK_SPLASH_SIZE = 14;
constexpr int PARKED_SPLASHED = 55;   // pixels below the bottom edge
constexpr int PARKED_UNUSED = 50;     // pixels below the bottom edge
constexpr float SPREAD_ON_GROUND = 2.0f;
constexpr float SPREAD_IN_AIR = 0.8f;

bool validKind(int kind)
{
    return kind >= 0 && kind < Plane::KIND_COUNT;
}

// Integer part of a quotient used as a rand() modulus; never 0, so a screen
// far narrower than the game's cannot divide by zero.
int modulus(float quotient)
{
    const int m = static_cast<int>(quotient);
    return m > 0 ? m : 1;
}

}   // namespace

Plane::Plane()
    : position(), age(0), dropsLeft(2), dropCount(2), lowFlying(false), kind(BIPLANE), state(FREE),
      dropCountdown(0), dropInterval(5), pitchCountdown(0), health(10), dropNow(false), smoke(),
      smokeTurn(0), terrain(nullptr), pieces(), pieceBitmaps{}, pieceAngles{}, pieceLanded{},
      sprite(nullptr), kindBitmaps{}
{
    for (SmokeTrail& puff : smoke)
        puff.setColour(15, 15, 15);
}

void Plane::setKind(int newKind)
{
    kind = newKind;
    if (!validKind(kind))
        return;
    dropCount = KINDS[kind].dropCount;
    dropInterval = KINDS[kind].dropInterval;
    health = KINDS[kind].health;
}

int Plane::floorY() const
{
    int f = validKind(kind) ? KINDS[kind].floorSevenths : LOW_FLOOR_SEVENTHS;
    if (lowFlying)
        f = LOW_FLOOR_SEVENTHS;
    return SCREEN_H * f / 7 + FLOOR_MARGIN;
}

int Plane::ceilingY() const
{
    switch (kind) {
    case BIPLANE:
        return SCREEN_H * 3 / 7;
    case PROPELLER:
        return SCREEN_H * 2 / 7;
    case JET:
        return SCREEN_H / 7;
    default:
        return BUSS_CEILING;
    }
}

void Plane::launch()
{
    const int w = SCREEN_W;
    const int h = SCREEN_H;
    // rand() is drawn in this order: height, speed, pitch, pitch countdown,
    // first drop, side.
    position.y = static_cast<float>(ceilingY() + RandomDraws::next() % (floorY() - ceilingY()));
    int speed;
    switch (kind) {
    case PROPELLER:
        speed = 4 + RandomDraws::next() % 3;
        break;
    case JET:
        speed = 6 + RandomDraws::next() % 2;
        break;
    case BUSS:
        speed = 6 + RandomDraws::next() % 3;
        break;
    default:
        speed = 2 + 2 * (RandomDraws::next() % 3);
        break;
    }
    position.nx = static_cast<float>(speed);
    position.ny = static_cast<float>(RandomDraws::next() % 2);
    position.z = static_cast<float>(h - CRASH_LINE_ABOVE_BOTTOM);
    for (SmokeTrail& puff : smoke)
        puff.retire();
    age = 0;
    dropsLeft = dropCount;

    const float across = static_cast<float>(w - Console::PANEL_WIDTH);
    const float v = position.nx;
    pitchCountdown = RandomDraws::next() % modulus(across / v);
    // The first drop comes between one eighth and five eighths of the way over.
    dropCountdown =
        static_cast<int>(RandomDraws::next() % modulus(across / (2 * v)) + across / (8 * v));

    const int k = validKind(kind) ? kind : BIPLANE;
    if (RandomDraws::next() % 2 == 1) {
        position.x = LEFT_ENTRY_X;
        sprite = kindBitmaps[k][1];
    } else {
        position.x = static_cast<float>(w - RIGHT_ENTRY_INSET);
        position.nx = -v;
        sprite = kindBitmaps[k][0];
    }
    state = FLYING;
}

void Plane::update()
{
    ++age;
    if (age > MAX_AGE)
        state = FREE;
    for (SmokeTrail& puff : smoke) {
        if (puff.isActive())
            puff.advance();
    }

    switch (state) {
    case FLYING:
        // Back into the band gently; inside it nothing steers.
        if (position.y > floorY() && position.ny > 0.0f)
            position.ny -= BAND_TURN;
        if (position.y < ceilingY() && position.ny < 0.0f)
            position.ny += BAND_TURN;

        // The countdown falls below 0 before a drop, so drops are
        // dropInterval + 1 ticks apart.
        --dropCountdown;
        if (dropCountdown < 0 && dropsLeft > 0) {
            dropNow = true;
            dropCountdown = dropInterval;
            --dropsLeft;
        }
        --pitchCountdown;
        if (pitchCountdown == 0)
            position.ny -= static_cast<float>(RandomDraws::next() % 2);

        updateHitBox();
        position.x += position.nx;
        position.y += position.ny;

        // The worse the damage, the darker the smoke; a smoking plane keeps
        // losing health until it goes down.
        if (age % SmokeTrail::DAMAGE_PUFF_PERIOD == 1 && health < SMOKY_HEALTH) {
            const int g = health * 15 + 30;
            startPuff(g);
            if (RandomDraws::next() % 5 == 1) {
                --health;
                if (health < 0)
                    state = GOING_DOWN;
            }
        }
        break;
    case GOING_DOWN:
        position.ny = fallStep(position.ny);
        updateHitBox();
        position.x += position.nx;
        position.y += position.ny;
        if (age % FALL_SMOKE_PERIOD == 1)
            startPuff(FALL_SMOKE_GREY);
        break;
    case WRECKED:
        enemyPieces::fly(pieces, pieceLanded, pieceAngles, PIECE_COUNT, *terrain, WRECK_SINK_DEPTH,
                         WRECK_SPLASH_SIZE, static_cast<float>(SCREEN_H + PARKED_SPLASHED));
        break;
    default:
        break;
    }
}

void Plane::startPuff(int grey)
{
    if (++smokeTurn >= SMOKE_COUNT)
        smokeTurn = 0;
    smoke[smokeTurn].startDamagePuff(position, grey);
}

void Plane::updateHitBox()
{
    // The box is that of the unturned sprite.
    const float hw = static_cast<float>(sprite->w / 2);
    const float hh = static_cast<float>(sprite->h / 2);
    const float x = position.x;
    const float y = position.y;
    enemyPieces::setBox(pieces, x - hw, y - hh, x + hw, y + hh);
}

bool Plane::contains(float x, float y) const
{
    return enemyPieces::boxContains(pieces, x, y);
}

void Plane::breakUp()
{
    const float spread = position.y >= position.z ? SPREAD_ON_GROUND : SPREAD_IN_AIR;
    state = WRECKED;
    for (int i = 0; i < PIECE_COUNT; ++i) {
        Vertex& p = pieces[i];
        p.copyFrom(position);
        p.z += static_cast<float>(RandomDraws::next() % 5 - 1);
        p.nx = static_cast<float>(RandomDraws::next() % 700 - 350) * spread / 40;
        p.ny = static_cast<float>(-(RandomDraws::next() % 400 + 50) / 20);
        pieceAngles[i] = 0;
        pieceLanded[i] = false;
    }
    // Smaller planes leave fewer pieces; the rest wait out of sight.
    const int kept = validKind(kind) ? KINDS[kind].keptPieces : PIECE_COUNT;
    for (int i = kept; i < PIECE_COUNT; ++i) {
        pieces[i].y = static_cast<float>(SCREEN_H + PARKED_UNUSED);
        pieceLanded[i] = true;
    }
}

void Plane::draw(BITMAP* dest)
{
    if (state == FLYING || state == GOING_DOWN) {
        rotatedSprite::draw(dest, sprite, static_cast<int>(position.x - sprite->w / 2),
                            static_cast<int>(position.y - sprite->h / 2), spriteAngle());
    } else if (state == WRECKED) {
        enemyPieces::draw(dest, pieceBitmaps, pieces, pieceAngles, PIECE_COUNT);
    }
    for (SmokeTrail& puff : smoke) {
        if (puff.isActive())
            puff.draw(dest);
    }
}

int Plane::spriteAngle() const
{
    // The nose points along the motion, with the climb or dive halved. The
    // look-ahead point is a local copy, so drawing leaves the plane as it is.
    Vertex ahead;
    ahead.copyFrom(position);
    ahead.translate(position.nx, position.ny / 2, 0.0f);
    return rotatedSprite::angleTowards(position, ahead);
}

float Plane::fallStep(float v) const
{
    return enemyPieces::fallStep(v);
}
