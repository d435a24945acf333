// Gunnery: the arithmetic the cannon, the machine-gun nest and the shell share,
// kept in one place so that every gun aims, jitters and smokes the same way.
// Free functions only; none of them keeps state.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class SmokeTrail;

namespace gunnery {

// Health of a freshly deployed cannon or nest; repairs never go above it.
constexpr int FULL_HEALTH = 30;
// Puffs in the damage smoke of a cannon or nest.
constexpr int SMOKE_PUFFS = 10;

// Barrel angle in the library's units (0 straight up, 64 level) for a gun at
// `from` aiming at `to`; `radians` receives the unclamped arctangent of the
// horizontal over the vertical distance, which places the muzzle.
int barrelAngle(const Vertex& from, const Vertex& to, double& radians);

// A colour channel held to 0 .. 255.
int clampColour(int value);

// One random velocity jitter of -0.45 .. 0.50 pixels per tick (one rand()).
double aimJitter();

// Sets velocity.nx, velocity.ny to `speed` pixels per tick from `from` toward
// `to`, each plus one aimJitter, x before y. With `to` on `from` there is no
// direction and only the jitter remains.
void aimedVelocity(const Vertex& from, const Vertex& to, float speed, Vertex& velocity);

// Damage smoke and slow repair of a cannon or nest, once per tick: every puff
// rises and ages, the timer runs 0 to 99 and each wrap restores 3 health, and a
// deployed, damaged defence starts a grey puff every 10 ticks.
void tendDamage(SmokeTrail* const smoke[], int& smokeTimer, int& health, bool deployed,
                const Vertex& at);

// Draws the damage smoke's live puffs.
void drawDamageSmoke(SmokeTrail* const smoke[], BITMAP* dest);

// Draws a gun picture, drawn pointing straight up, turned about its centre to
// `aimAngle` (0 up, 64 level to the right); (left, top) is its corner before
// turning. The art points up, so a gun facing right turns by the aim itself
// and one facing left is the upside-down copy turned by half a turn less the
// aim.
void drawGun(BITMAP* dest, BITMAP* gun, int left, int top, int aimAngle, bool facingLeft);

}   // namespace gunnery
