#include "replay/StateChecksum.h"

#include <cstring>
#include <initializer_list>

#include "app/Menu.h"
#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr uint32_t FNV_OFFSET = 2166136261u;
constexpr uint32_t FNV_PRIME = 16777619u;

// FNV-1a over the values' bytes. Floats go in by their bit pattern: the game
// is deterministic to the last bit, so "nearly equal" would hide a drift.
class Hash {
public:
    uint32_t value = FNV_OFFSET;
    void bytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++)
            value = (value ^ p[i]) * FNV_PRIME;
    }
    void add(int v) { bytes(&v, sizeof v); }
    void add(bool v) { add(v ? 1 : 0); }
    void add(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void add(const Vertex& v)
    {
        add(v.x);
        add(v.y);
        add(v.z);
        add(v.nx);
        add(v.ny);
    }
};

void addConsole(Hash& h, const Console& c)
{
    for (int v : {c.ticks,
                  c.score,
                  c.threat,
                  c.orksKilled,
                  c.launchesBeforeBreak,
                  c.lastMineRefill,
                  c.mineRefillInterval,
                  c.lastNestRefill,
                  c.nestRefillInterval,
                  c.lastCannonRefill,
                  c.cannonRefillInterval,
                  c.lastSabotRefill,
                  c.sabotRefillInterval,
                  c.mineFieldsDeployed,
                  c.nestsDeployed,
                  c.cannonsDeployed,
                  c.mineFieldStock,
                  c.nestStock,
                  c.cannonStock,
                  c.mineFieldLimit,
                  c.nestLimit,
                  c.cannonLimit,
                  c.sabotRounds})
        h.add(v);
    for (int downed : c.planesDowned)
        h.add(downed);
}

void addPools(Hash& h, const World& w)
{
    for (const Ork* o : w.orks) {
        for (int v : {o->kind, o->state, o->health, o->age})
            h.add(v);
        h.add(o->hasChute);
        h.add(o->position);
        h.add(o->vx);
        h.add(o->vy);
    }
    for (const Plane* p : w.planes) {
        for (int v : {p->kind, p->state, p->health, p->age, p->dropsLeft, p->dropCountdown})
            h.add(v);
        h.add(p->position);
    }
    for (const Shell* s : w.shells) {
        h.add(s->active);
        h.add(s->fuse);
        h.add(*s->position);
    }
    for (const Cannon* c : w.cannons) {
        h.add(c->deployed);
        for (int v : {c->health, c->aimAngle, c->cooldown})
            h.add(v);
        h.add(*c->position);
    }
    for (const MachineGunNest* n : w.nests) {
        h.add(n->deployed);
        h.add(n->jammed);
        for (int v : {n->health, n->heat, n->aimAngle, n->roundTurn})
            h.add(v);
        h.add(*n->position);
    }
    for (const MineField* m : w.mineFields) {
        h.add(m->charges);
        h.add(*m->position);
    }
}

}   // namespace

uint32_t StateChecksum::of(const Menu& menu)
{
    Hash h;
    for (int v : {menu.screenState, menu.mouseSpeed, menu.crosshairChoice, menu.currentTune,
                  menu.nameLength})
        h.add(v);
    h.add(menu.quitRequested);
    const World& world = *menu.world;
    h.add(*world.crosshair);
    for (int v : {world.orkTurn, world.planeCountdown, world.nestTurn, world.fireCountdown,
                  world.shellTurn})
        h.add(v);
    h.add(world.sabotArmed);
    addConsole(h, *world.console);
    addPools(h, world);
    return h.value;
}
