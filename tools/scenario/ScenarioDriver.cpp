#include "ScenarioDriver.h"

#include <algorithm>
#include <allegro.h>
#include <cmath>
#include <cstdio>

#include "app/GameVersion.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "replay/PlayRevision.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/StateChecksum.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr float GROUND_Y = 690.0f;     // pixels: where placements are aimed
constexpr float FALL_LEAD = 24.0f;     // pixels below a falling ork, for the shell's flight
constexpr float LOW_TARGET = 450.0f;   // pixels: below this the nests can reach
constexpr int NEST_HEAT_LIMIT = 60;    // the bot lets the nests cool above this heat
constexpr float PLACE_FROM = 150.0f;   // pixels: placements are tried from here rightwards
constexpr float PLACE_STEP = 45.0f;    // pixels
constexpr float PLACE_TO = 850.0f;
constexpr float RARE_PLANE_WHILE_ABOVE = 350.0f;   // pixels
constexpr float SHELL_SPEED = 10.0f;               // pixels per tick
constexpr int LEAD_ROUNDS = 4;                     // pixels

bool inAir(const Ork& ork)
{
    return ork.state == Ork::FALLING || ork.state == Ork::DRIFTING;
}

}   // namespace

ScenarioDriver::ScenarioDriver(Menu& menu)
    : menu(menu), ticks(0), reached{}, autoPlace(true), huntBusses(false), fieldLines(), recorder(),
      held(), orkStates{}, orkKinds{}, nestJammed{}, planeStates{}, sabotArmed(false), deployed{},
      bussesDownedBefore(0)
{
    static_assert(sizeof orkStates / sizeof orkStates[0] == World::ORK_COUNT);
    static_assert(sizeof nestJammed / sizeof nestJammed[0] == World::NEST_COUNT);
    static_assert(sizeof planeStates / sizeof planeStates[0] == World::PLANE_COUNT);
    menu.writesFiles = false;
    recorder = std::make_unique<Recorder>(
        menu, PlayRevision::stamp(GameVersion::TEXT, PlayRevision::CURRENT));
    // The corpus guards play, which later layouts leave alone: it keeps the
    // layout of version 3, so its files compare byte for byte with those
    // kept, and a new layout (version 4's watched game) asks no re-stamp.
    recorder->replay.formatVersion = CORPUS_FORMAT_VERSION;
}

ScenarioDriver::~ScenarioDriver() = default;

uint32_t ScenarioDriver::keyBit(int allegroKey)
{
    for (int i = 0; i < TickInput::KEY_COUNT; i++) {
        if (TickInput::KEY_CODES[i] == allegroKey)
            return uint32_t{1} << i;
    }
    return 0;
}

void ScenarioDriver::feed(const TickInput& input)
{
    // As the game's loop runs a tick: the checksum of the state the previous
    // tick left, then this tick's input recorded and played.
    recorder->takeDueChecksum();
    recorder->append(input);
    menu.tick(input);
    ticks++;
    noteProgress();
    if (ticks % ReplayFile::CHECKSUM_INTERVAL == 0)
        noteFields();
}

bool ScenarioDriver::besideDefence(float x) const
{
    constexpr float BESIDE = 40.0f;   // pixels
    const World& world = *menu.world;
    for (const Cannon* cannon : world.cannons) {
        if (cannon->deployed && std::fabs(cannon->position->x - x) < BESIDE)
            return true;
    }
    for (const MachineGunNest* nest : world.nests) {
        if (nest->deployed && std::fabs(nest->position->x - x) < BESIDE)
            return true;
    }
    return false;
}

void ScenarioDriver::noteProgress()
{
    const World& world = *menu.world;
    for (int i = 0; i < World::ORK_COUNT; i++) {
        const Ork& ork = *world.orks[i];
        const bool wasInAir = orkStates[i] == Ork::FALLING || orkStates[i] == Ork::DRIFTING;
        if (wasInAir && besideDefence(ork.position.x)) {
            if (ork.kind == Ork::SOLDIER && ork.state == Ork::GIBBED && ork.position.y > 600.0f)
                reached.fallsGibbedAtDefences++;
            if (orkKinds[i] == Ork::BOMB && ork.state == Ork::FREE && ork.position.y > 600.0f)
                reached.bombsAtDefences++;
        }
        orkStates[i] = ork.state;
        orkKinds[i] = ork.kind;
    }
    for (int i = 0; i < World::NEST_COUNT; i++) {
        const bool jammed = world.nests[i]->jammed;
        reached.nestJams += jammed && !nestJammed[i] ? 1 : 0;
        nestJammed[i] = jammed;
    }
    for (int i = 0; i < World::PLANE_COUNT; i++) {
        const int state = world.planes[i]->state;
        const bool wrecked = state == Plane::WRECKED && planeStates[i] != Plane::WRECKED;
        reached.planesWrecked += wrecked;
        reached.bussesWrecked += wrecked && world.planes[i]->kind == Plane::BUSS;
        reached.bussesFlown += state == Plane::FLYING && planeStates[i] != Plane::FLYING &&
                               world.planes[i]->kind == Plane::BUSS;
        planeStates[i] = state;
    }
    reached.sabotLoads += world.sabotArmed && !sabotArmed ? 1 : 0;
    sabotArmed = world.sabotArmed;
    const Console& c = *world.console;
    if (c.planesDowned[Plane::BUSS] > bussesDownedBefore && reached.firstBussDownedTick == 0)
        reached.firstBussDownedTick = ticks;
    bussesDownedBefore = c.planesDowned[Plane::BUSS];
    reached.maxThreat = c.threat > reached.maxThreat ? c.threat : reached.maxThreat;
    int* placed[3] = {&reached.mineFieldsPlaced, &reached.nestsPlaced, &reached.cannonsPlaced};
    const int now[3] = {c.mineFieldsDeployed, c.nestsDeployed, c.cannonsDeployed};
    for (int k = 0; k < 3; k++) {
        // The game's own start puts a cannon and two nests down; only rises
        // while playing are placements.
        if (menu.screenState == Menu::Playing && now[k] > deployed[k] && ticks > 1 && c.ticks > 1)
            *placed[k] += now[k] - deployed[k];
        deployed[k] = now[k];
    }
}

void ScenarioDriver::noteFields()
{
    std::string line = std::to_string(ticks);
    for (const StateChecksum::Field& field : StateChecksum::fields(menu))
        line += " " + std::string(field.name) + "=" + std::to_string(field.value);
    fieldLines.push_back(line);
}

void ScenarioDriver::movementTo(float x, float y, TickInput& input) const
{
    // The tick scales by mouseSpeed / 10 in integers: the movement that
    // lands nearest, overshooting by less than one step.
    const int speed = menu.mouseSpeed;
    const Vertex& at = *menu.world->crosshair;
    input.mickeysX = static_cast<int32_t>((x - at.x) * 10 / speed);
    input.mickeysY = static_cast<int32_t>((y - at.y) * 10 / speed);
}

void ScenarioDriver::wait(uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
        feed(TickInput());
}

void ScenarioDriver::aim(float x, float y)
{
    TickInput input;
    movementTo(x, y, input);
    feed(input);
}

void ScenarioDriver::click(float x, float y)
{
    aim(x, y);
    TickInput down;
    down.buttons = 1;
    feed(down);
    feed(down);
    feed(TickInput());
}

void ScenarioDriver::press(uint32_t keyBits, uint32_t hold)
{
    TickInput down;
    down.keys = keyBits;
    for (uint32_t i = 0; i < hold; i++)
        feed(down);
    feed(TickInput());
}

void ScenarioDriver::loseFocus()
{
    TickInput lost;
    lost.focusLost = true;
    feed(lost);
}

// Where a shell meets the plane: its speed held for the shell's flight from
// the first standing cannon.
ScenarioDriver::Aim ScenarioDriver::leadOn(const Plane& plane) const
{
    const Vertex& p = plane.position;
    for (const Cannon* cannon : menu.world->cannons) {
        if (!cannon->deployed)
            continue;
        // A few rounds of "where will it be when the shell gets there".
        Vertex meet = p;
        for (int round = 0; round < LEAD_ROUNDS; round++) {
            const float flight = cannon->position->distanceTo(meet) / SHELL_SPEED;
            meet.x = p.x + p.nx * flight;
            meet.y = p.y + p.ny * flight;
        }
        return Aim{true, meet.x, meet.y};
    }
    return Aim{true, p.x, p.y};
}

// Where a shell from `muzzle` meets the plane, both flying straight at their
// present speeds: the positive root of |P + V t - M| = SHELL_SPEED t. Not
// found when the shell could not catch it.
ScenarioDriver::Aim ScenarioDriver::interceptFrom(const Plane& plane, const Vertex& muzzle) const
{
    const Vertex& p = plane.position;
    const double dx = p.x - muzzle.x, dy = p.y - muzzle.y;
    const double a = p.nx * p.nx + p.ny * p.ny - SHELL_SPEED * SHELL_SPEED;
    const double b = 2.0 * (dx * p.nx + dy * p.ny);
    const double c = dx * dx + dy * dy;
    const double disc = b * b - 4.0 * a * c;
    if (a >= 0.0 || disc < 0.0)
        return Aim{false, 0.0f, 0.0f};
    const double t = (-b - std::sqrt(disc)) / (2.0 * a);
    return Aim{t > 0.0, static_cast<float>(p.x + p.nx * t), static_cast<float>(p.y + p.ny * t)};
}

// The first flying buss, led from the cannon the game will fire: the ready
// one nearest the crosshair, which is where the lead puts it. A sabot needs
// only the direction, so a meeting point beyond the crosshair's reach is
// drawn in along the line from the muzzle.
ScenarioDriver::Aim ScenarioDriver::bussTarget() const
{
    const World& world = *menu.world;
    const Plane* buss = nullptr;
    for (const Plane* plane : world.planes) {
        if (plane->state == Plane::FLYING && plane->kind == Plane::BUSS) {
            buss = plane;
            break;
        }
    }
    if (!buss)
        return Aim{false, 0.0f, 0.0f};
    Aim meet{true, buss->position.x, buss->position.y};
    const Cannon* firing = nullptr;
    for (int round = 0; round < LEAD_ROUNDS; round++) {
        float best = 1e9f;
        for (const Cannon* cannon : world.cannons) {
            if (!cannon->deployed)
                continue;
            // A cooling cannon counts only when none is ready.
            const float d = std::hypot(cannon->position->x - meet.x, cannon->position->y - meet.y) +
                            (cannon->cooldown != 0 ? 1e6f : 0.0f);
            if (d < best) {
                best = d;
                firing = cannon;
            }
        }
        if (!firing)
            return Aim{false, 0.0f, 0.0f};
        const Aim next = interceptFrom(*buss, *firing->muzzle);
        if (!next.found)
            return next;
        meet = next;
    }
    const Vertex& m = *firing->muzzle;
    const float right = static_cast<float>(SCREEN_W - Console::PANEL_WIDTH);
    float scale = 1.0f;
    if (meet.x > right && meet.x != m.x)
        scale = std::min(scale, (right - m.x) / (meet.x - m.x));
    if (meet.x < 0.0f && meet.x != m.x)
        scale = std::min(scale, (0.0f - m.x) / (meet.x - m.x));
    if (meet.y < 0.0f && meet.y != m.y)
        scale = std::min(scale, (0.0f - m.y) / (meet.y - m.y));
    return Aim{scale > 0.0f, m.x + (meet.x - m.x) * scale, m.y + (meet.y - m.y) * scale};
}

ScenarioDriver::Aim ScenarioDriver::chooseTarget() const
{
    const World& world = *menu.world;
    Aim best{false, 0.0f, 0.0f};
    // The lowest ork in the air first: it lands next.
    for (const Ork* ork : world.orks) {
        if (inAir(*ork) && (!best.found || ork->position.y > best.y))
            best = Aim{true, ork->position.x, ork->position.y + FALL_LEAD};
    }
    // The rare kinds are worth a shell while the lowest ork is still high.
    if (!best.found || best.y < RARE_PLANE_WHILE_ABOVE) {
        for (const Plane* plane : world.planes) {
            if (plane->state == Plane::FLYING && plane->kind == Plane::BUSS)
                return leadOn(*plane);
        }
    }
    if (best.found)
        return best;
    // Orks on the ground run at the guns: the one nearest any standing gun.
    float nearest = 1e9f;
    for (const Ork* ork : world.orks) {
        if (ork->state != Ork::RUNNING && ork->state != Ork::POUNDING)
            continue;
        for (const Cannon* cannon : world.cannons) {
            const float d =
                cannon->deployed ? std::abs(cannon->position->x - ork->position.x) : 1e9f;
            if (d < nearest) {
                nearest = d;
                best = Aim{true, ork->position.x, ork->position.y};
            }
        }
        for (const MachineGunNest* nest : world.nests) {
            const float d = nest->deployed ? std::abs(nest->position->x - ork->position.x) : 1e9f;
            if (d < nearest) {
                nearest = d;
                best = Aim{true, ork->position.x, ork->position.y};
            }
        }
    }
    if (best.found)
        return best;
    for (const Plane* plane : world.planes) {
        if (plane->state == Plane::FLYING)
            return leadOn(*plane);
    }
    return best;
}

bool ScenarioDriver::battle(uint32_t limit, bool (*done)(const Menu&), bool useNests)
{
    World& world = *menu.world;
    for (uint32_t i = 0; i < limit; i++) {
        if (done(menu))
            return true;
        if (menu.screenState != Menu::Playing)
            return false;
        const Console& console = *world.console;
        // A defence in stock goes to the first open ground from the left.
        const struct {
            int stock;
            int key;
        } stocks[] = {{console.cannonStock, KEY_3},
                      {console.nestStock, KEY_2},
                      {console.mineFieldStock, KEY_1}};
        bool placed = false;
        for (const auto& stock : stocks) {
            if (!autoPlace || stock.stock <= 0 || placed)
                continue;
            for (float x = PLACE_FROM; x <= PLACE_TO && !placed; x += PLACE_STEP) {
                if (!world.canPlaceAt(x, World::PLACEMENT_MARGIN))
                    continue;
                aim(x, GROUND_Y);
                TickInput put;
                put.keys = keyBit(stock.key);
                feed(put);
                feed(TickInput());
                placed = true;
            }
        }
        if (placed)
            continue;
        TickInput input;
        // Sabot rounds are kept for the buss, which shrugs off a few shells.
        bool bussFlying = false;
        for (const Plane* plane : world.planes)
            bussFlying =
                bussFlying || (plane->state == Plane::FLYING && plane->kind == Plane::BUSS);
        if (bussFlying && console.sabotRounds > 0 && !world.sabotArmed)
            input.keys = keyBit(KEY_SPACE);
        const bool sabotAtHand = world.sabotArmed || console.sabotRounds > 0;
        const Aim hunted = huntBusses && sabotAtHand ? bussTarget() : Aim{false, 0.0f, 0.0f};
        const Aim target = hunted.found ? hunted : chooseTarget();
        if (target.found) {
            movementTo(target.x, target.y, input);
            // A fresh press every other tick: the cannons fire when ready.
            input.buttons = ticks % 2 == 0 ? 1 : 0;
            int heat = 0;
            for (const MachineGunNest* nest : world.nests)
                heat = nest->deployed && !nest->jammed && nest->heat > heat ? nest->heat : heat;
            if (useNests && target.y > LOW_TARGET && heat < NEST_HEAT_LIMIT)
                input.buttons |= 2;
        }
        feed(input);
    }
    return done(menu);
}

bool ScenarioDriver::finish(const std::string& path, std::string& problem)
{
    if (ticks % ReplayFile::CHECKSUM_INTERVAL != 0)
        noteFields();
    return recorder->finish(path, problem);
}
