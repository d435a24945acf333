/*
 * Boils the game state down to one 32-bit number, so that a recording and its playback can be
 * compared tick by tick. Menu values, world values and the object pools are fed one after another
 * into a running hash, which makes the order of the calls part of the result. The whole-menu sum
 * and the world-only sum share addWorld. The field list breaks the same state into named entries,
 * hashing the console and each pool separately, so that a difference can be narrowed down to its
 * place.
 */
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
#include "world/RandomDraws.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// The standard 32-bit FNV-1a start value and prime. Stored checksums depend on both, so changing
// either would make existing replays fail.
constexpr uint32_t FNV_OFFSET = 2166136261u;
constexpr uint32_t FNV_PRIME = 16777619u;

// FNV-1a over the values' bytes. Floats go in by their bit pattern: the game
// is deterministic to the last bit, so "nearly equal" would hide a drift.
class Hash {
public:
    uint32_t value = FNV_OFFSET;
    // The product wraps modulo 2^32, as unsigned arithmetic does. Even a zero byte changes the
    // value: one of them turns the start value 0x811c9dc5 into 0x050c5d1f.
    void bytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++)
            value = (value ^ p[i]) * FNV_PRIME;
    }
    void add(int v) { bytes(&v, sizeof v); }
    // Widened to an int of 1 or 0, so a flag feeds in as many bytes as any other number.
    void add(bool v) { add(v ? 1 : 0); }
    // Bit patterns also tell apart values that compare equal: 0.0 goes in as 0x00000000 and -0.0
    // as 0x80000000.
    void add(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    // Taken member by member rather than as one block, so padding bytes can never enter the sum.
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
    // A braced list in a range-for needs a single type, so this one holds ints only; elsewhere
    // flags are added on their own. Moving, adding or dropping an entry changes every sum.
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

void addOrks(Hash& h, const World& w)
{
    // Objects go in by their order in the pool, so the same orks in another order give another
    // sum. No count is added, and an empty pool leaves the hash as it was.
    for (const Ork* o : w.orks) {
        for (int v : {o->kind, o->state, o->health, o->age})
            h.add(v);
        h.add(o->hasChute);
        h.add(o->position);
        h.add(o->vx);
        h.add(o->vy);
    }
}

void addPlanes(Hash& h, const World& w)
{
    for (const Plane* p : w.planes) {
        for (int v : {p->kind, p->state, p->health, p->age, p->dropsLeft, p->dropCountdown})
            h.add(v);
        h.add(p->position);
    }
}

void addShells(Hash& h, const World& w)
{
    // Inactive shells are hashed too, so a playback must also reproduce the fuse and position they
    // were left with.
    for (const Shell* s : w.shells) {
        h.add(s->active);
        h.add(s->fuse);
        // The vertex is hashed, not the pointer to it, whose address may differ from one run to
        // the next.
        h.add(*s->position);
    }
}

void addCannons(Hash& h, const World& w)
{
    for (const Cannon* c : w.cannons) {
        h.add(c->deployed);
        for (int v : {c->health, c->aimAngle, c->cooldown})
            h.add(v);
        h.add(*c->position);
    }
}

void addNests(Hash& h, const World& w)
{
    for (const MachineGunNest* n : w.nests) {
        h.add(n->deployed);
        h.add(n->jammed);
        for (int v : {n->health, n->heat, n->aimAngle, n->roundTurn})
            h.add(v);
        h.add(*n->position);
    }
}

void addMineFields(Hash& h, const World& w)
{
    for (const MineField* m : w.mineFields) {
        h.add(m->charges);
        h.add(*m->position);
    }
}

// The pools in the order the checksum takes them; the order is part of the
// stored checksums.
const struct {
    // Used only by the field list; the checksums use just the function, so a new name leaves them
    // unchanged.
    const char* name;
    void (*add)(Hash&, const World&);
} POOLS[] = {{"orks", addOrks},       {"planes", addPlanes}, {"shells", addShells},
             {"cannons", addCannons}, {"nests", addNests},   {"mineFields", addMineFields}};

// Follows the crosshair and console pointers without a check, so the world must be fully built
// before a sum is taken.
void addWorld(Hash& h, const World& world)
{
    h.add(*world.crosshair);
    for (int v : {world.orkTurn, world.planeCountdown, world.nestTurn, world.fireCountdown,
                  world.shellTurn})
        h.add(v);
    h.add(world.sabotArmed);
    addConsole(h, *world.console);
    for (const auto& pool : POOLS)
        pool.add(h, world);
}

}   // namespace

// withDraws selects between the two kinds of stored sum: true also covers the number of random
// draws, false gives the sum of replays older than version 3.
uint32_t StateChecksum::of(const Menu& menu, bool withDraws)
{
    Hash h;
    for (int v : {menu.screenState, menu.mouseSpeed, menu.crosshairChoice, menu.currentTune,
                  menu.nameLength})
        h.add(v);
    h.add(menu.quitRequested);
    addWorld(h, *menu.world);
    // Last, so that a sum without it is the sum older replays stored.
    if (withDraws)
        h.add(static_cast<int>(RandomDraws::count));
    return h.value;
}

// Leaves out the menu's values and always includes the draws, so its result can be compared only
// with another result of this function, not with a sum from of().
uint32_t StateChecksum::ofWorld(const World& world)
{
    Hash h;
    addWorld(h, world);
    h.add(static_cast<int>(RandomDraws::count));
    return h.value;
}

// Entries come in a fixed order, so two lists can be compared position by position to find what
// differs.
std::vector<StateChecksum::Field> StateChecksum::fields(const Menu& menu)
{
    const World& world = *menu.world;
    const Console& c = *world.console;
    // The casts keep whole numbers only: a crosshair at 100.75 would be listed as 100, while the
    // checksum takes the exact value.
    std::vector<Field> out = {
        {"screenState", menu.screenState},
        {"mouseSpeed", menu.mouseSpeed},
        {"crosshairChoice", menu.crosshairChoice},
        {"currentTune", menu.currentTune},
        {"nameLength", menu.nameLength},
        {"quitRequested", menu.quitRequested},
        {"crosshair.x", static_cast<int64_t>(world.crosshair->x)},
        {"crosshair.y", static_cast<int64_t>(world.crosshair->y)},
        {"orkTurn", world.orkTurn},
        {"planeCountdown", world.planeCountdown},
        {"nestTurn", world.nestTurn},
        {"fireCountdown", world.fireCountdown},
        {"shellTurn", world.shellTurn},
        {"sabotArmed", world.sabotArmed},
        {"console.ticks", c.ticks},
        {"console.score", c.score},
        {"console.threat", c.threat},
        {"console.orksKilled", c.orksKilled},
        {"console.launchesBeforeBreak", c.launchesBeforeBreak},
        {"console.mineFieldStock", c.mineFieldStock},
        {"console.nestStock", c.nestStock},
        {"console.cannonStock", c.cannonStock},
        {"console.mineFieldsDeployed", c.mineFieldsDeployed},
        {"console.nestsDeployed", c.nestsDeployed},
        {"console.cannonsDeployed", c.cannonsDeployed},
        {"console.sabotRounds", c.sabotRounds},
    };
    // Covers the console values that have no entry above, such as the refill intervals and
    // planesDowned. If this entry differs while the named console entries agree, the cause is
    // among those.
    Hash counters;
    addConsole(counters, c);
    out.push_back({"console.counters", counters.value});
    for (const auto& pool : POOLS) {
        // A fresh hash for each pool keeps a difference in the orks from showing up in the planes
        // and every pool after them, as it would in one running sum.
        Hash h;
        pool.add(h, world);
        out.push_back({pool.name, h.value});
    }
    out.push_back({"randomDraws", RandomDraws::count});
    return out;
}
