/*
 * Loads the game's pictures and hands them to the objects that draw them. Most files go through
 * numbered slots in loadSlots, and the pooled orks, planes, shells and defences then receive plain
 * copies of those pointers, so many objects share one bitmap that the World owns. Panel and
 * terrain pictures skip the slots and are stored straight in the console's and the terrain's
 * fields. Each group has to be loaded before the loop that hands it out, because a pointer copied
 * earlier would still hold the slot's old value.
 */
#include "world/World.h"

#include <allegro.h>
#include <iterator>
#include <type_traits>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "defences/SmokeTrail.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "env/Terrain.h"
#include "files/DataFiles.h"
#include "files/TrialLoad.h"
#include "world/TurnedSprite.h"

namespace {

// Each constant is the first slot of a run that ends where the next begins: falling frames have 1
// to 6, gib pieces 7 to 16. The frame loops in loadAssets take their length from the objects' own
// arrays, so a longer array would spill into the next run's pictures without a compile error.
constexpr int SLOT_ORK_FALL = 1;
constexpr int SLOT_ORK_GIB = 7;
constexpr int SLOT_ORK_DRIFT = 17;
constexpr int SLOT_CHUTE = 18;
constexpr int SLOT_ORK_RUN = 22;
constexpr int SLOT_POUND = 30;
constexpr int SLOT_BOMB = 36;
constexpr int SLOT_BOMB_DRIFT = 37;
constexpr int SLOT_PLANES = 38;
constexpr int SLOT_WRECK = 46;
constexpr int WRECK_PICTURES = 8;
constexpr int SLOT_SMOKE = 54;
constexpr int SLOT_CANNON_BARREL = 55;
constexpr int SLOT_CANNON_BASE = 56;
constexpr int SLOT_CANNON_SHIELD = 57;
constexpr int SLOT_GUNNER = 58;
constexpr int SLOT_BUNKER = 62;
constexpr int SLOT_MINES = 63;
constexpr int SLOT_TRACER = 66;
constexpr int SLOT_CASING = 67;
constexpr int SLOT_SHELL = 68;
constexpr int SLOT_SABOT = 69;
constexpr int SLOTS_USED = 70;

// The slots follow the file groups one to one, except that each plane
// picture is followed by the flipped copy made from it.
static_assert(DataFiles::ORK_ART.size() == SLOT_PLANES);
static_assert(DataFiles::PLANE_ART.size() == Plane::KIND_COUNT);
// Two slots per kind from 38 up to 46 leave room for exactly four kinds: kind 3 has its picture in
// 44 and its flipped copy in 45.
static_assert(SLOT_PLANES + 2 * Plane::KIND_COUNT == SLOT_WRECK);
// Nine files: the eight wreck pictures in 46 to 53, then the smoke mask in 54.
static_assert(DataFiles::WRECK_ART.size() == SLOT_CANNON_BARREL - SLOT_WRECK);
static_assert(SLOT_WRECK + WRECK_PICTURES == SLOT_SMOKE);
static_assert(DataFiles::DEFENCE_ART.size() == SLOTS_USED - SLOT_CANNON_BARREL);
static_assert(SLOTS_USED <= World::LOAD_SLOT_COUNT);

// Wreck picture of each of a plane's 20 pieces: the eight pictures, then the
// first two again, twice over.
const int PIECE_PICTURE[Plane::PIECE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1,
                                               0, 1, 2, 3, 4, 5, 6, 7, 0, 1};

}   // namespace

// Stores the result even when it is null, and returns it so that a caller needing the picture at
// once can test it.
BITMAP* World::loadSlot(int slot, const char* file, TrialLoad* trial)
{
    loadSlots[slot] = TrialLoad::takeBitmap(trial, file, palette);
    return loadSlots[slot];
}

void World::loadAssets(TrialLoad* trial)
{
    Console& panel = *console;
    BITMAP** panelArt[] = {&panel.conSabb,  &panel.conMine, &panel.conNest, &panel.conCann,
                           &panel.conScore, &panel.conBox,  &panel.conBack};
    // Checks the count only. The order of the array must also match DataFiles::PANEL, or a picture
    // lands in the wrong field.
    static_assert(std::extent_v<decltype(panelArt)> == DataFiles::PANEL.size());
    for (size_t i = 0; i < std::size(panelArt); ++i)
        *panelArt[i] = TrialLoad::takeBitmap(trial, DataFiles::PANEL[i], palette);
    // Called once the loop has filled the panel's picture fields.
    panel.keepPanelPictures();

    // This group starts at slot 0, so the slot number is also the file's index.
    for (int slot = 0; slot < SLOT_PLANES; ++slot)
        loadSlot(slot, DataFiles::ORK_ART[slot], trial);
    for (Ork* ork : orks) {
        for (size_t i = 0; i < std::size(ork->fallFrames); ++i)
            ork->fallFrames[i] = loadSlots[SLOT_ORK_FALL + i];
        for (size_t i = 0; i < std::size(ork->poundFrames); ++i)
            ork->poundFrames[i] = loadSlots[SLOT_POUND + i];
        for (int i = 0; i < Ork::PIECE_COUNT; ++i)
            ork->gibBitmaps[i] = loadSlots[SLOT_ORK_GIB + i];
        ork->driftBitmap = loadSlots[SLOT_ORK_DRIFT];
        for (size_t i = 0; i < std::size(ork->chuteFrames); ++i)
            ork->chuteFrames[i] = loadSlots[SLOT_CHUTE + i];
        for (size_t i = 0; i < std::size(ork->runFrames); ++i)
            ork->runFrames[i] = loadSlots[SLOT_ORK_RUN + i];
        ork->bombBitmap = loadSlots[SLOT_BOMB];
        ork->bombDriftBitmap = loadSlots[SLOT_BOMB_DRIFT];
    }

    // Each plane picture gets an upside-down copy for flying right. The copy
    // starts all magenta and the flip skips magenta, so it stays see-through
    // wherever the picture is.
    for (int k = 0; k < Plane::KIND_COUNT; ++k) {
        BITMAP* picture = loadSlot(SLOT_PLANES + 2 * k, DataFiles::PLANE_ART[k], trial);
        // Without a picture there is nothing to flip, and the kind's second slot is left as it
        // was, null on a first load.
        if (!picture)
            continue;
        BITMAP* flipped = create_bitmap(picture->w, picture->h);
        clear_to_color(flipped, makecol(255, 0, 255));
        draw_sprite_v_flip(flipped, picture, 0, 0);
        loadSlots[SLOT_PLANES + 2 * k + 1] = flipped;
    }
    for (int slot = SLOT_WRECK; slot < SLOT_CANNON_BARREL; ++slot)
        loadSlot(slot, DataFiles::WRECK_ART[slot - SLOT_WRECK], trial);
    BITMAP* smokeMask = loadSlots[SLOT_SMOKE];
    for (Plane* plane : planes) {
        for (int k = 0; k < Plane::KIND_COUNT; ++k) {
            // Index 0 is the picture as loaded, index 1 its flipped copy; kind 2 takes slots 42
            // and 43.
            plane->kindBitmaps[k][0] = loadSlots[SLOT_PLANES + 2 * k];
            plane->kindBitmaps[k][1] = loadSlots[SLOT_PLANES + 2 * k + 1];
        }
        // Piece 9 maps to picture 1 and so to slot 47; piece 10 starts over at slot 46.
        for (int i = 0; i < Plane::PIECE_COUNT; ++i)
            plane->pieceBitmaps[i] = loadSlots[SLOT_WRECK + PIECE_PICTURE[i]];
        for (SmokeTrail& puff : plane->smoke)
            puff.maskBitmap = smokeMask;
    }
    for (Shell* shell : shells)
        shell->smoke->maskBitmap = smokeMask;

    for (int slot = SLOT_CANNON_BARREL; slot < SLOTS_USED; ++slot)
        loadSlot(slot, DataFiles::DEFENCE_ART[slot - SLOT_CANNON_BARREL], trial);
    for (Cannon* cannon : cannons) {
        cannon->baseBitmap = loadSlots[SLOT_CANNON_BASE];
        cannon->barrelBitmap = loadSlots[SLOT_CANNON_BARREL];
        cannon->shieldBitmap = loadSlots[SLOT_CANNON_SHIELD];
        for (int i = 0; i < Cannon::GUNNER_FRAME_COUNT; ++i)
            cannon->gunnerFrames[i] = loadSlots[SLOT_GUNNER + i];
        for (SmokeTrail* puff : cannon->smoke)
            puff->maskBitmap = smokeMask;
    }
    // Turned at each angle the first time they are drawn at it, so that
    // drawing them turned again is a copy.
    const int turnedSlots[TURNED_SPRITE_COUNT] = {SLOT_SHELL, SLOT_SABOT, SLOT_TRACER, SLOT_CASING};
    for (int i = 0; i < TURNED_SPRITE_COUNT; ++i) {
        // The entries are null on the first load, where delete does nothing.
        delete turnedSprites[i];
        BITMAP* sprite = loadSlots[turnedSlots[i]];
        // A 16 by 16 sprite is kept; one 17 pixels wide, or a missing one, gets null.
        turnedSprites[i] = TurnedSprite::isSmall(sprite) ? new TurnedSprite(sprite) : nullptr;
    }
    for (Shell* shell : shells) {
        shell->shellBitmap = loadSlots[SLOT_SHELL];
        shell->sabotBitmap = loadSlots[SLOT_SABOT];
        // The indices follow the order of turnedSlots. Bitmap and turns must come from the same
        // slot, since TurnedSprite::draw uses its kept pictures only for the very bitmap it was
        // made from.
        shell->shellTurns = turnedSprites[0];
        shell->sabotTurns = turnedSprites[1];
    }
    for (MachineGunNest* nest : nests) {
        // The nest's gunner is the picture right after the cannon's gunner frames.
        nest->gunnerBitmap = loadSlots[SLOT_GUNNER + Cannon::GUNNER_FRAME_COUNT];
        nest->bunkerBitmap = loadSlots[SLOT_BUNKER];
        for (SmokeTrail* puff : nest->smoke)
            puff->maskBitmap = smokeMask;
        nest->casingBitmap = loadSlots[SLOT_CASING];
        nest->tracerBitmap = loadSlots[SLOT_TRACER];
        nest->tracerTurns = turnedSprites[2];
        nest->casingTurns = turnedSprites[3];
    }
    for (MineField* field : mineFields) {
        field->fullBitmap = loadSlots[SLOT_MINES];
        field->halfBitmap = loadSlots[SLOT_MINES + 1];
        field->lastBitmap = loadSlots[SLOT_MINES + 2];
    }

    Terrain& ground = *terrain;
    // These bitmaps are in no slot, so the World's destructor lists the fields by name; a field
    // added here has to be added there too.
    BITMAP** terrainArt[] = {&ground.waterBitmaps[0], &ground.waterBitmaps[1],
                             &ground.waterBitmaps[2], &ground.grassBitmaps[0],
                             &ground.grassBitmaps[1], &ground.grassBitmaps[2],
                             &ground.splashBitmap};
    static_assert(std::extent_v<decltype(terrainArt)> == DataFiles::TERRAIN_ART.size());
    for (size_t i = 0; i < std::size(terrainArt); ++i)
        *terrainArt[i] = TrialLoad::takeBitmap(trial, DataFiles::TERRAIN_ART[i], palette);
    ground.keepStrips(SCREEN_W, SCREEN_H, World::skyColour());
}
