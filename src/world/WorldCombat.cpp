#include "world/World.h"

#include <cstdlib>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/SoundBank.h"
#include "world/CollisionGrid.h"
#include "world/GameFigures.h"
#include "world/HitBounds.h"
#include "world/RandomDraws.h"
#include "world/ScorePopups.h"

namespace {

constexpr int SHELL_DAMAGE = 4;
constexpr int SABOT_DAMAGE = 15;
constexpr int FRAGMENT_DAMAGE = 1;
constexpr int ROUND_DAMAGE = 1;
constexpr int WRECK_PIECE_DAMAGE = 4;
constexpr int WRECK_DAMAGING_PIECES = 10;
constexpr int FALLING_PLANE_DAMAGE = 20;
// A plane flies on at health 0, goes down from -1 to -19 and breaks up at -20 or less.
constexpr int PLANE_WRECK_HEALTH = -20;
constexpr int GROUND_PROBE = 20;         // pixels above the bottom
constexpr float DEFENCE_REACH = 30.0f;   // pixels either side
constexpr int BOMB_STRIKE_LINE = 65;     // pixels above the bottom
constexpr int BOMB_STRIKE_DAMAGE = 28;
constexpr int POUND_DAMAGE = 1;
constexpr float CANNON_POUND_DROP = 40.0f;       // pixels below the cannon's position
constexpr float NEST_POUND_DROP = 25.0f;         // pixels below the nest's position
constexpr float WRECKED_CANNON_SPREAD = 15.0f;   // pixels either side

// A dead or removed ork may still be listed in the grid for the rest of the
// tick that killed it; shots pass through it as through any dead ork, so it is
// neither killed nor scored twice.
bool takesPart(const Ork& ork)
{
    return ork.state != Ork::FREE && ork.state != Ork::GIBBED;
}

float lower(float a, float b)
{
    return b < a ? b : a;
}

float higher(float a, float b)
{
    return b > a ? b : a;
}

// Both ends are excluded: around a centre of 100, x must lie between 70 and 130 but not on either.
bool withinReach(float x, float centre)
{
    return x > centre - DEFENCE_REACH && x < centre + DEFENCE_REACH;
}

}   // namespace

void World::rebuildGrid()
{
    grid->clear();
    int listed = 0;
    for (int i = 0; i < ORK_COUNT; ++i) {
        Ork& ork = *orks[i];
        if (!takesPart(ork))
            continue;
        ++listed;
        ork.updateHitBoxes();
        // With the chute: the body's two bottom corners and the chute's four.
        const int first = ork.hasChute ? 2 : 0;
        const int last = ork.hasChute ? 7 : 3;
        for (int c = first; c <= last; ++c)
            grid->insert(GridCell::ORK, i, ork.pieces[c].x, ork.pieces[c].y);
        // The body box (pieces 0 and 2), with the chute's (4 and 6) while it
        // has one: a chute lost later in the tick only narrows what can hit.
        const Vertex* p = ork.pieces;
        if (ork.hasChute)
            hitBounds->setOrk(i, lower(p[0].x, p[4].x), lower(p[0].y, p[4].y),
                              higher(p[2].x, p[6].x), higher(p[2].y, p[6].y));
        else
            hitBounds->setOrk(i, p[0].x, p[0].y, p[2].x, p[2].y);
    }
    for (int i = 0; i < PLANE_COUNT; ++i) {
        Plane& plane = *planes[i];
        if (plane.state != Plane::FLYING && plane.state != Plane::GOING_DOWN)
            continue;
        ++listed;
        for (int c = 0; c < 4; ++c)
            grid->insert(GridCell::PLANE, i, plane.pieces[c].x, plane.pieces[c].y);
        const Vertex* p = plane.pieces;
        hitBounds->setPlane(i, p[0].x, p[0].y, p[2].x, p[2].y);
    }
    hitBounds->list(*grid, listed);
}

bool World::damageAt(float x, float y, int damage)
{
    const GridCell& cell = grid->cellAt(x, y);
    // The listed objects in slot order, less those whose bounds miss the
    // point: they would refuse the hit untouched, so every hit, and every
    // rand() call, stays where it was.
    unsigned candidates = hitBounds->candidates(cell, static_cast<int>(&cell - grid->cells), x, y);
    while (candidates) {
        const int slot = __builtin_ctz(candidates);
        candidates &= candidates - 1;
        const int id = cell.ids[slot];
        if (cell.types[slot] == GridCell::ORK ? damageOrk(*orks[id], x, y, damage)
                                              : damagePlane(*planes[id], x, y, damage))
            return true;
    }
    return false;
}

// Returns true when the ork absorbs the hit, whether or not it dies. The chute is tested before
// the body and takes the whole hit: the ork loses it but keeps its health, however large the
// damage.
bool World::damageOrk(Ork& ork, float x, float y, int damage)
{
    if (!takesPart(ork))
        return false;
    if (ork.chuteContains(x, y)) {
        ork.hasChute = false;
        // Drawn for bombs too, so the sequence of random numbers does not depend on the kind.
        // Values 0 to 2 select one of three cries, giving a soldier a three in ten chance of being
        // heard.
        const int r = RandomDraws::next() % 10;
        if (r < 3 && ork.kind == Ork::SOLDIER)
            soundBank->play(SoundBank::ARGH1 + r, ork.position);
        return true;
    }
    if (!ork.bodyContains(x, y) || ork.health < 0)
        return false;
    // Bombs take one extra point half the time, so a round of damage 1 can finish a bomb with
    // health 2 at once.
    if (ork.kind == Ork::BOMB)
        damage += RandomDraws::next() % 2;
    ork.health -= damage;
    // Health 0 is already fatal for an ork, unlike for a plane: a soldier with health 2 survives
    // one round and dies of the second.
    if (ork.health >= 1)
        return true;
    if (ork.kind == Ork::BOMB) {
        console->orkShot(ork.position.y, Ork::BOMB);
        popups->scored(console->score, ork.position);
        figures->bombShotDown();
        explodeAt(ork.position);
        ork.state = Ork::FREE;
    } else {
        ork.gib();
        console->orkShot(ork.position.y, ork.kind);
        popups->scored(console->score, ork.position);
    }
    return true;
}

bool World::damagePlane(Plane& plane, float x, float y, int damage)
{
    // A point exactly on the plane's own position in either coordinate is
    // ignored: a plane going down strikes there and must not hit itself.
    if (!plane.contains(x, y) || plane.position.x == x || plane.position.y == y ||
        plane.state == Plane::WRECKED)
        return false;
    soundBank->play(SoundBank::CHINK1 + RandomDraws::next() % 3, plane.position);
    plane.health -= damage;
    if (plane.health >= 0)
        return true;
    // A plane going down can still be hit. From health 3 a sabot brings it to -12 and it starts to
    // fall; a second one brings it to -27 and it breaks up. It is scored only when it breaks up
    // here or when its fall ends in tickPlane, not when it starts to fall.
    if (plane.health <= PLANE_WRECK_HEALTH) {
        plane.breakUp();
        soundBank->play(SoundBank::CRASH1 + RandomDraws::next() % 2, plane.position);
        console->planeDowned(plane.kind, plane.dropsLeft);
        popups->scored(console->score, plane.position);
    } else {
        plane.state = Plane::GOING_DOWN;
    }
    return true;
}

void World::resolveHits()
{
    for (int i = 0; i < SHELL_COUNT; ++i) {
        Shell* shell = shells[i];
        if (!shell->active)
            continue;
        // A negative fuse means the shell is still whole, so the shell itself is tested and its
        // fragments are not.
        if (shell->fuse < 0) {
            const Vertex& at = *shell->position;
            // A sabot's fuse is left alone when it hits, so it stays whole and can strike again in
            // a later tick.
            if (shell->isSabot) {
                if (damageAt(at.x, at.y, SABOT_DAMAGE))
                    figures->shellStruck(i);
            } else if (damageAt(at.x, at.y, SHELL_DAMAGE)) {
                // With the fuse no longer negative, later passes test the fragments in place of
                // the shell.
                shell->fuse = 0;
                figures->shellStruck(i);
            }
            continue;
        }
        for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
            // The count is the number of hits a fragment has left, and one pass takes off at most
            // one. It must be tested before damageAt, which does its harm as part of the test.
            if (shell->fragmentLive[j] > 0 &&
                damageAt(shell->fragments[j]->x, shell->fragments[j]->y, FRAGMENT_DAMAGE)) {
                shell->fragmentLive[j] -= 1;
                figures->shellStruck(i);
            }
        }
    }
    for (MachineGunNest* nest : nests) {
        for (int j = 0; j < MachineGunNest::ROUND_COUNT; ++j) {
            if (nest->roundAges[j] > 0 &&
                damageAt(nest->rounds[j]->x, nest->rounds[j]->y, ROUND_DAMAGE)) {
                // Takes the round out of play, since only ages above zero are tested.
                nest->roundAges[j] = -1;
                figures->roundStruck();
            }
        }
    }
    // Runs after the shots, so a plane sent down by one of them already deals its damage in this
    // tick. The results are ignored: debris is not used up by a hit and can strike again while it
    // has not landed.
    for (Plane* plane : planes) {
        if (plane->state == Plane::WRECKED) {
            for (int j = 0; j < WRECK_DAMAGING_PIECES; ++j) {
                if (!plane->pieceLanded[j])
                    damageAt(plane->pieces[j].x, plane->pieces[j].y, WRECK_PIECE_DAMAGE);
            }
        } else if (plane->state == Plane::GOING_DOWN) {
            damageAt(plane->position.x, plane->position.y, FALLING_PLANE_DAMAGE);
        }
    }
}

// Works directly on the caller's health, but leaves the destruction to the next resolveGround. The
// cell is taken at the defence's x and a fixed height near the bottom, whatever the defence's own
// y.
void World::strikeDefence(const Vertex& at, int& health, float poundDrop)
{
    const GridCell& cell = grid->cellAt(at.x, static_cast<float>(SCREEN_H - GROUND_PROBE));
    for (int slot = 0; slot < GridCell::SLOT_COUNT; ++slot) {
        const int type = cell.types[slot];
        if (type == GridCell::EMPTY)
            return;
        if (type != GridCell::ORK)
            continue;
        Ork& ork = *orks[cell.ids[slot]];
        // A bomb already gone off this tick (shot, or striking a defence
        // before this one) is still listed but must not go off again.
        if (ork.kind == Ork::BOMB && ork.state != Ork::FREE && withinReach(ork.position.x, at.x) &&
            ork.position.y > static_cast<float>(SCREEN_H - BOMB_STRIKE_LINE)) {
            // Half of the bombs that reach a defence harm it; all explode.
            if (RandomDraws::next() % 2 == 0)
                health -= BOMB_STRIKE_DAMAGE;
            explodeAt(ork.position);
            // Frees the bomb so that the next defence sharing this cell does not set it off again.
            ork.state = Ork::FREE;
        }
        // The random number is drawn before the reach test, so soldiers out of reach use one up
        // too. Swapping the two conditions would shift all later draws.
        if (ork.kind == Ork::SOLDIER && RandomDraws::next() % 5 == 1 &&
            withinReach(ork.position.x, at.x)) {
            if (ork.state == Ork::RUNNING) {
                ork.state = Ork::POUNDING;
                ork.position.y = at.y + poundDrop;
                soundBank->play(SoundBank::POUNDING, at);
            }
            // Tested separately, so a soldier who has just stopped running lands his first blow in
            // the same visit.
            if (ork.state == Ork::POUNDING)
                health -= POUND_DAMAGE;
        }
    }
}

void World::resolveGround()
{
    console->mineFieldsDeployed = 0;
    for (MineField* field : mineFields) {
        // A field with one charge left counts as spent; the controls use the same limit to find a
        // field they can lay again.
        if (field->charges <= 1)
            continue;
        console->mineFieldsDeployed += 1;
        const GridCell& cell =
            grid->cellAt(field->position->x, static_cast<float>(SCREEN_H - GROUND_PROBE));
        for (int slot = 0; slot < GridCell::SLOT_COUNT; ++slot) {
            if (cell.types[slot] == GridCell::EMPTY)
                break;
            if (cell.types[slot] != GridCell::ORK)
                continue;
            Ork& ork = *orks[cell.ids[slot]];
            if (ork.state != Ork::RUNNING || !field->covers(ork.position.x))
                continue;
            // A mined ork brings no score: unlike in damageOrk, neither the console nor the popups
            // are told.
            ork.gib();
            explodeAt(ork.position);
            field->charges -= 1;
            // One ork per field and tick: a field with 3 charges is spent after two orks.
            break;
        }
    }

    // A defence destroyed here still counts for this tick, so the game-over
    // test fires one tick after the last one has fallen.
    console->cannonsDeployed = 0;
    for (Cannon* cannon : cannons) {
        if (!cannon->deployed)
            continue;
        console->cannonsDeployed += 1;
        const Vertex& at = *cannon->position;
        // A cannon with health 0 still stands. Its muzzle, no longer needed for aiming, serves as
        // the point for two blasts, at 85 and 115 for a cannon at 100.
        if (cannon->health < 0) {
            cannon->deployed = false;
            cannon->muzzle->x = at.x - WRECKED_CANNON_SPREAD;
            cannon->muzzle->y = at.y;
            explodeAt(*cannon->muzzle);
            cannon->muzzle->x = at.x + WRECKED_CANNON_SPREAD;
            cannon->muzzle->y = at.y;
            explodeAt(*cannon->muzzle);
            soundBank->play(SoundBank::DEFENCE_DESTROYED, at);
        }
        // Also runs for a cannon that fell just above, so a bomb reaching it still goes off this
        // tick.
        strikeDefence(at, cannon->health, CANNON_POUND_DROP);
    }

    console->nestsDeployed = 0;
    for (MachineGunNest* nest : nests) {
        if (!nest->deployed)
            continue;
        console->nestsDeployed += 1;
        const Vertex& at = *nest->position;
        if (nest->health < 0) {
            nest->deployed = false;
            soundBank->play(SoundBank::DEFENCE_DESTROYED, at);
            explodeAt(at);
        }
        strikeDefence(at, nest->health, NEST_POUND_DROP);
    }
}
