#include "world/World.h"

#include <allegro.h>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/Terrain.h"
#include "world/Captions.h"
#include "world/ScorePopups.h"

namespace {

constexpr int MARKER_APEX = 27;             // pixels above the bottom
constexpr int MARKER_BASE = 8;              // pixels above the bottom
constexpr float MARKER_HALF_WIDTH = 5.0f;   // pixels

}   // namespace

int World::skyColour()
{
    return makecol(155, 155, 255);
}

void World::draw()
{
    BITMAP* dest = backBuffer;
    // The sky and the ground cover the whole buffer: nothing of the last
    // frame shows.
    terrain->drawOnSky(dest, skyColour());
    for (Plane* plane : planes) {
        if (plane->state != Plane::FREE)
            plane->draw(dest);
    }
    for (Ork* ork : orks) {
        if (ork->state != Ork::FREE)
            ork->draw(dest);
    }
    for (MineField* field : mineFields)
        field->draw(dest);
    for (Cannon* cannon : cannons) {
        if (cannon->deployed)
            cannon->draw(dest);
    }
    for (MachineGunNest* nest : nests)
        nest->draw(dest);
    // Orks on the ground a second time, in front of the defences they run
    // past or beat on.
    for (Ork* ork : orks) {
        if (ork->state == Ork::RUNNING || ork->state == Ork::POUNDING)
            ork->draw(dest);
    }
    for (Shell* shell : shells) {
        if (shell->active)
            shell->draw(dest);
    }
    // Over the battle, under the panel: a kill at the right edge slides
    // beneath the panel rather than hiding its numbers.
    popups->draw(dest);
    captions->draw(dest);
    console->drawPanel(dest);

    const float cx = crosshair->x;
    const int colour = canPlaceAt(cx, PLACEMENT_MARGIN) ? makecol(0, 255, 0) : makecol(200, 0, 0);
    triangle(dest, static_cast<int>(cx), SCREEN_H - MARKER_APEX,
             static_cast<int>(cx - MARKER_HALF_WIDTH), SCREEN_H - MARKER_BASE,
             static_cast<int>(cx + MARKER_HALF_WIDTH), SCREEN_H - MARKER_BASE, colour);
}
