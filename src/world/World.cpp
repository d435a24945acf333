#include "world/World.h"

// Placeholder until the world's pools land: enough for the menu to run.
World::World()
    : grid(nullptr), console(nullptr), soundBank(nullptr), backBuffer(nullptr), loadSlots{},
      leftWasDown(false), rightWasDown(false), key3WasDown(false), key2WasDown(false),
      key1WasDown(false), crosshair(nullptr), orks{}, orkTurn(1), planeCountdown(50), planes{},
      cannons{}, nests{}, nestTurn(0), mineFields{}, fireCountdown(0), sabotArmed(false), shells{},
      shellTurn(1), terrain(nullptr)
{
    backBuffer = create_bitmap(SCREEN_W, SCREEN_H);
    crosshair = new Vertex();
}

void World::reset() {}
void World::loadAssets() {}
void World::tick() {}
void World::dropOrks(const Vertex&) {}
void World::launchPlane() {}
void World::rebuildGrid() {}
bool World::damageAt(float, float, int) { return false; }
void World::resolveHits() {}
void World::resolveGround() {}
void World::handleControls() {}
bool World::canPlaceAt(float, float) { return false; }
void World::draw() { clear_to_color(backBuffer, makecol(155, 155, 255)); }
