#include "defences/MachineGunNest.h"

#include <cmath>
#include <cstdlib>

#include "defences/Gunnery.h"
#include "defences/SmokeTrail.h"
#include "env/SoundBank.h"
#include "world/RandomDraws.h"
#include "world/RotatedSprite.h"
#include "world/TurnedSprite.h"

namespace {

constexpr int BUFFER_WIDTH = 16;    // pixels
constexpr int BUFFER_HEIGHT = 34;   // pixels
constexpr int UNDEPLOYED_HEALTH = 0;

constexpr int HEAT_PER_SHOT = 10;
constexpr int MAX_HEAT = 200;
constexpr int COOLING_PER_TICK = 2;
constexpr int JAM_ODDS = 1500;   // a shot jams when rand() % JAM_ODDS < heat

constexpr float ROUND_SPEED = 12.0f;   // pixels per tick
constexpr int ROUND_LIFETIME = 28;     // ticks; the slot is freed at this age
constexpr double CASE_THROW = 0.2;     // case speed per unit of round speed
constexpr float CASE_GRAVITY = 0.3f;   // pixels per tick per tick
constexpr float CASE_FLOOR = 24.0f;    // pixels below the pivot
constexpr int CASE_SPIN = 20;          // angle units per tick

constexpr int BASE_GLOW = 55;        // red of a cold barrel
constexpr int SPRITE_HALF = 8;       // pixels, half the 16-pixel round and case art
constexpr float BUNKER_TOP = 5.0f;   // pixels below the pivot

// A round or case centred on `at`, from its kept turns when there are any.
void drawTurned(BITMAP* dest, BITMAP* sprite, const TurnedSprite* turns, const Vertex& at,
                int angle)
{
    const int x = static_cast<int>(at.x - SPRITE_HALF);
    const int y = static_cast<int>(at.y - SPRITE_HALF);
    if (turns)
        turns->draw(dest, sprite, x, y, angle);
    else
        rotatedSprite::draw(dest, sprite, x, y, angle);
}

// A fresh random throw of -0.9 .. 1.0 pixels per tick for an ejected case.
double caseJitter()
{
    return (10 - RandomDraws::next() % 20) / 10.0;
}

}   // namespace

MachineGunNest::MachineGunNest()
    : Emplacement(UNDEPLOYED_HEALTH), jammed(false), facingLeft(false), soundBank(nullptr),
      gunBuffer(create_bitmap(BUFFER_WIDTH, BUFFER_HEIGHT)), gunnerBitmap(nullptr),
      bunkerBitmap(nullptr), tracerBitmap(nullptr), casingBitmap(nullptr), tracerTurns(nullptr),
      casingTurns(nullptr), roundTurn(0), heat(0)
{
    for (int i = 0; i < ROUND_COUNT; ++i) {
        rounds[i] = new Vertex();
        roundAges[i] = -1;
        roundAngles[i] = 0;
        casings[i] = new Vertex();
        casingAngles[i] = 0;
    }
}

MachineGunNest::~MachineGunNest()
{
    for (int i = 0; i < ROUND_COUNT; ++i) {
        delete rounds[i];
        delete casings[i];
    }
    destroy_bitmap(gunBuffer);
}

void MachineGunNest::fire(const Vertex& target)
{
    const Vertex& p = *position;
    if (!deployed || jammed) {
        return;
    }

    heat += HEAT_PER_SHOT;
    if (heat > MAX_HEAT) {
        heat = MAX_HEAT;
    }
    // The shot that jams the gun still leaves the barrel.
    if (RandomDraws::next() % JAM_ODDS < heat) {
        jammed = true;
        if (soundBank != nullptr) {
            soundBank->play(SoundBank::GUN_JAM, p);
        }
    }

    roundTurn += 1;
    if (roundTurn >= ROUND_COUNT) {
        roundTurn = 0;
    }
    const int i = roundTurn;
    Vertex* round = rounds[i];
    Vertex* casing = casings[i];
    round->copyFrom(p);
    casing->copyFrom(p);

    // With the crosshair exactly on the pivot there is no direction, only the
    // jitter.
    gunnery::aimedVelocity(p, target, ROUND_SPEED, *round);
    roundAges[i] = 0;

    roundAngles[i] = rotatedSprite::angleTowards(p, target);
    casingAngles[i] = roundAngles[i];

    // The case flies back, away from the side the gun points to, the faster
    // the steeper the gun, and up, the faster the flatter the gun.
    const double sideways = std::fabs(round->ny) * CASE_THROW;
    const double upward = std::fabs(round->nx) * -CASE_THROW;
    const double jitterX = caseJitter();
    const double jitterY = caseJitter();
    casing->nx = static_cast<float>(jitterX + (round->nx > 0.0f ? -sideways : sideways));
    casing->ny = static_cast<float>(jitterY + upward);
}

void MachineGunNest::update(const Vertex& target)
{
    const Vertex& p = *position;
    double radians = 0.0;
    aimAngle = gunnery::barrelAngle(p, target, radians);
    facingLeft = target.x < p.x;

    // A jam clears only once the barrel has cooled right down.
    if (heat > 0) {
        heat -= COOLING_PER_TICK;
    } else {
        jammed = false;
    }

    const float floor = p.y + CASE_FLOOR;
    for (int i = 0; i < ROUND_COUNT; ++i) {
        if (roundAges[i] < 0) {
            continue;
        }
        // A round reaching the end of its life still makes this last move.
        roundAges[i] += 1;
        if (roundAges[i] >= ROUND_LIFETIME) {
            roundAges[i] = -1;
        }
        Vertex* round = rounds[i];
        round->x += round->nx;
        round->y += round->ny;

        Vertex* casing = casings[i];
        if (floor > casing->y) {
            casing->ny += CASE_GRAVITY;
            casing->x += casing->nx;
            casing->y += casing->ny;
            casingAngles[i] += casing->x > p.x ? CASE_SPIN : -CASE_SPIN;
        }
    }

    gunnery::tendDamage(smoke, smokeTimer, health, deployed, p);
}

void MachineGunNest::draw(BITMAP* dest)
{
    const int red = gunnery::clampColour(heat + BASE_GLOW);

    gunnery::drawDamageSmoke(smoke, dest);

    for (int i = 0; i < ROUND_COUNT; ++i) {
        if (roundAges[i] >= 0) {
            drawTurned(dest, tracerBitmap, tracerTurns, *rounds[i], roundAngles[i]);
        }
    }

    // An undeployed nest shows only its smoke and the rounds still flying.
    if (!deployed) {
        return;
    }

    // Barrel (columns 6-9, rows 2-14), dark muzzle over its top, gunner below.
    clear_to_color(gunBuffer, makecol(255, 0, 255));
    rectfill(gunBuffer, 9, 2, 6, 14, makecol(red, 50, 50));
    rectfill(gunBuffer, 9, 1, 7, 2, makecol(40, 40, 40));
    draw_sprite(gunBuffer, gunnerBitmap, 0, 15);

    const float x = position->x;
    const float y = position->y;
    const int gunLeft = static_cast<int>(x - gunBuffer->w / 2);
    const int gunTop = static_cast<int>(y - gunBuffer->h / 2);
    gunnery::drawGun(dest, gunBuffer, gunLeft, gunTop, aimAngle, facingLeft);
    draw_sprite(dest, bunkerBitmap, static_cast<int>(x - bunkerBitmap->w / 2),
                static_cast<int>(y + BUNKER_TOP));

    for (int i = 0; i < ROUND_COUNT; ++i) {
        if (roundAges[i] >= 0) {
            drawTurned(dest, casingBitmap, casingTurns, *casings[i], casingAngles[i]);
        }
    }
}
