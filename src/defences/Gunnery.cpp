#include "defences/Gunnery.h"

#include <cmath>
#include <cstdlib>

#include "defences/SmokeTrail.h"
#include "world/RandomDraws.h"
#include "world/RotatedSprite.h"

namespace {

constexpr double HALF_PI = 1.5707963267948966;
constexpr double ANGLE_DIVISOR = 6.283;   // the guns' "full turn", not 2 pi
constexpr int LEVEL_ANGLE = 64;           // library units
constexpr int HALF_TURN = 128;            // library units

constexpr int REPAIR_PERIOD = 100;   // ticks between repairs
constexpr int REPAIR_AMOUNT = 3;     // health per repair
constexpr int SMOKING_BELOW = 25;    // health
constexpr float SMOKE_RISE = 3.0f;   // pixels per tick

}   // namespace

namespace gunnery {

int barrelAngle(const Vertex& from, const Vertex& to, double& radians)
{
    const float across = std::fabs(to.x - from.x);
    const float up = from.y - to.y;
    // A target level with the gun makes the ratio infinite (a quarter turn);
    // one exactly on the gun counts as level too rather than giving 0 / 0.
    if (up == 0.0f) {
        radians = HALF_PI;
    } else {
        radians = std::atan(static_cast<double>(across / up));
    }
    if (from.y < to.y) {
        return LEVEL_ANGLE;
    }
    return static_cast<int>(radians * 256.0 / ANGLE_DIVISOR);
}

int clampColour(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

double aimJitter()
{
    return (10 - RandomDraws::next() % 20) / 20.0;
}

void aimedVelocity(const Vertex& from, const Vertex& to, float speed, Vertex& velocity)
{
    const float distance = from.distanceTo(to);
    float aimX = 0.0f;
    float aimY = 0.0f;
    if (distance != 0.0f) {
        aimX = (to.x - from.x) * speed / distance;
        aimY = (to.y - from.y) * speed / distance;
    }
    velocity.nx = static_cast<float>(aimX + aimJitter());
    velocity.ny = static_cast<float>(aimY + aimJitter());
}

void tendDamage(SmokeTrail* const smoke[], int& smokeTimer, int& health, bool deployed,
                const Vertex& at)
{
    for (int i = 0; i < SMOKE_PUFFS; ++i) {
        smoke[i]->position->y -= SMOKE_RISE;
        if (smoke[i]->isActive()) {
            smoke[i]->advance();
        }
    }

    // The repair comes before the smoke test, so a defence lifted to 25 or
    // more at the wrap starts no puff in that tick.
    smokeTimer += 1;
    if (smokeTimer >= REPAIR_PERIOD) {
        smokeTimer = 0;
        health += REPAIR_AMOUNT;
        if (health > FULL_HEALTH) {
            health = FULL_HEALTH;
        }
    }

    if (health < SMOKING_BELOW && deployed && smokeTimer % SmokeTrail::DAMAGE_PUFF_PERIOD == 0) {
        // Health below 0 lasts until combat removes the defence; its puff is
        // plain black rather than a negative grey.
        int grey = health * 255 / FULL_HEALTH;
        if (grey < 0) {
            grey = 0;
        }
        smoke[smokeTimer / SmokeTrail::DAMAGE_PUFF_PERIOD]->startDamagePuff(at, grey);
    }
}

void drawDamageSmoke(SmokeTrail* const smoke[], BITMAP* dest)
{
    for (int i = 0; i < SMOKE_PUFFS; ++i) {
        if (smoke[i]->isActive()) {
            smoke[i]->draw(dest);
        }
    }
}

void drawGun(BITMAP* dest, BITMAP* gun, int left, int top, int aimAngle, bool facingLeft)
{
    if (facingLeft) {
        rotatedSprite::drawVFlip(dest, gun, left, top, HALF_TURN - aimAngle);
    } else {
        rotatedSprite::draw(dest, gun, left, top, aimAngle);
    }
}

}   // namespace gunnery
