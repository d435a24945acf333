/*
 * Turns one tick of mouse and key input into shots, placements and sabot loading. The crosshair is
 * clamped first because everything after it aims or builds there. Fresh presses are told from held
 * ones by flags that keep the previous tick's state and are updated at the very end. Building goes
 * through a check of land and spacing, which the drawing code shares for its marker.
 */
#include "world/World.h"

#include <allegro.h>
#include <cmath>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "env/SoundBank.h"
#include "env/Terrain.h"
#include "world/GameFigures.h"

namespace {

// Divided among the standing cannons in whole ticks: one cannon fires every 50 ticks while the
// button is held, three every 16.
constexpr int SALVO_TICKS = 50;
constexpr int CANNON_COOLDOWN = 50;   // ticks
constexpr float SABOT_SEARCH_BOUND = 5000.0f;
constexpr int NEST_HEAT_PER_DEPLOYED = 5;
constexpr float CANNON_SPACING = 30.0f;       // pixels
constexpr float NEST_SPACING = 20.0f;         // pixels
constexpr float MINE_FIELD_SPACING = 30.0f;   // pixels

}   // namespace

// With no deployed cannon inside the bound, the result is the fallback cannon, or null for a
// negative fallback. Firing passes -1 and checks for null; arming a sabot passes 0, so it has a
// cannon to work on even when none is deployed.
Cannon* World::nearestCannon(float bound, bool readyOnly, int fallback)
{
    Cannon* choice = fallback >= 0 ? cannons[fallback] : nullptr;
    float best = bound;
    for (Cannon* cannon : cannons) {
        if (!cannon->deployed || (readyOnly && cannon->cooldown != 0))
            continue;
        const float distance = cannon->position->distanceTo(*crosshair);
        // Strictly nearer: ties go to the lower pool index.
        if (distance < best) {
            best = distance;
            choice = cannon;
        }
    }
    return choice;
}

void World::handleControls(const TickInput& input)
{
    Vertex& aim = *crosshair;
    const float rightmost = static_cast<float>(SCREEN_W - Console::PANEL_WIDTH);
    if (aim.x < 0.0f)
        aim.x = 0.0f;
    if (aim.y < 0.0f)
        aim.y = 0.0f;
    if (aim.x > rightmost)
        aim.x = rightmost;
    if (aim.y > static_cast<float>(SCREEN_H))
        aim.y = static_cast<float>(SCREEN_H);

    const bool leftDown = input.leftDown();
    const bool rightDown = input.rightDown();

    // A new click fires at once; a held button fires again once the salvo
    // countdown has run out.
    if (leftDown && (!leftWasDown || fireCountdown == 0)) {
        int standing = 0;
        for (Cannon* cannon : cannons)
            standing += cannon->deployed ? 1 : 0;
        // The test guards the division. The countdown restarts even if no cannon turns out to be
        // ready.
        if (standing > 0)
            fireCountdown = SALVO_TICKS / standing;
        // Width plus height exceeds the screen's diagonal, so the bound excludes no cannon on the
        // screen.
        Cannon* cannon = nearestCannon(static_cast<float>(SCREEN_W + SCREEN_H), true, -1);
        if (cannon) {
            soundBank->play(SoundBank::CANNON, *cannon->position);
            cannon->cooldown = CANNON_COOLDOWN;
            Shell* shell = shells[nextShellTurn()];
            // Written on every shot, because a reused shell may still carry the mark of an earlier
            // sabot.
            shell->isSabot = sabotArmed;
            sabotArmed = false;
            shell->fire(*cannon->muzzle, aim);
            figures->shellFired(shellTurn);
        }
    }

    // No edge test: the nests fire in rotation while the button is held.
    if (rightDown) {
        MachineGunNest& nest = *nests[nestTurn];
        if (nest.deployed && !nest.jammed) {
            soundBank->play(SoundBank::GUNS, *nest.position);
            figures->roundFired();
        }
        nest.fire(aim);
        // Heat per shot grows with the number of nests: with four deployed, a shot adds 20 instead
        // of 5. The count is the one resolveGround made in the previous tick.
        if (!nest.jammed)
            nest.heat += NEST_HEAT_PER_DEPLOYED * console->nestsDeployed;
    }

    // The key tests come first because placementAllowed plays a sound when it refuses; a held key
    // would otherwise repeat it.
    if (input.keyDown(KEY_3) && !key3WasDown && placementAllowed()) {
        for (Cannon* cannon : cannons) {
            if (cannon->deployed)
                continue;
            // Stock is asked for only once a free cannon is found, so a full pool costs nothing.
            if (console->takeCannon())
                cannon->deploy(aim.x);
            break;
        }
    }
    if (input.keyDown(KEY_2) && !key2WasDown && placementAllowed()) {
        for (MachineGunNest* nest : nests) {
            if (nest->deployed)
                continue;
            if (console->takeNest())
                nest->deploy(aim.x);
            break;
        }
    }
    if (input.keyDown(KEY_1) && !key1WasDown && placementAllowed()) {
        for (MineField* field : mineFields) {
            if (field->charges > 1)
                continue;
            if (console->takeMineField())
                field->deploy(aim.x);
            break;
        }
    }

    // No edge test either: a held space bar arms the next sabot as soon as
    // the armed one has been fired.
    if (input.keyDown(KEY_SPACE) && !sabotArmed) {
        if (console->sabotRounds <= 0) {
            soundBank->play(SoundBank::NO_MORE, console->soundPosition);
        } else {
            sabotArmed = true;
            // Paid for when armed, not when fired.
            console->sabotRounds -= 1;
            soundBank->play(SoundBank::LOAD_SABOT, console->soundPosition);
            // The loading cannon is ready at once, even while cooling down.
            nearestCannon(SABOT_SEARCH_BOUND, false, 0)->cooldown = 0;
        }
    }

    // Must stay last: the tests above compare against the previous tick's values.
    leftWasDown = leftDown;
    rightWasDown = rightDown;
    key3WasDown = input.keyDown(KEY_3);
    key2WasDown = input.keyDown(KEY_2);
    key1WasDown = input.keyDown(KEY_1);
}

// Has an audible refusal, which is why the marker drawn each frame asks canPlaceAt directly.
bool World::placementAllowed()
{
    if (canPlaceAt(crosshair->x, PLACEMENT_MARGIN))
        return true;
    soundBank->play(SoundBank::NO_BUILD, console->soundPosition);
    return false;
}

// Needs land at x and at margin on both sides. The spacing depends on what already stands there,
// not on what is being placed: a cannon at 100 blocks 129 but not 130, a nest at 100 blocks 119
// but not 120.
bool World::canPlaceAt(float x, float margin)
{
    if (!terrain->isLand(x) || !terrain->isLand(x + margin) || !terrain->isLand(x - margin))
        return false;
    for (Cannon* cannon : cannons) {
        if (cannon->deployed && std::fabs(cannon->position->x - x) < CANNON_SPACING)
            return false;
    }
    for (MachineGunNest* nest : nests) {
        if (nest->deployed && std::fabs(nest->position->x - x) < NEST_SPACING)
            return false;
    }
    for (MineField* field : mineFields) {
        if (field->charges > 1 && std::fabs(field->position->x - x) < MINE_FIELD_SPACING)
            return false;
    }
    return true;
}
