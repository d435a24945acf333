// Terrain: the strip of ground along the bottom of the battlefield, an island
// of grass between two stretches of animated water, and the pool of 50 water
// splashes thrown up when something falls in. It answers whether an x lies
// over land, which decides landings, drownings and where building is allowed.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class SoundBank;

class Terrain {
public:
    static constexpr int COLUMN_COUNT = 20;
    static constexpr int SPLASH_COUNT = 50;

    // Tile codes, one per 64-pixel column.
    static constexpr int WATER = 0;
    static constexpr int SHORE_LEFT = 1;   // grass to the right of the column centre
    static constexpr int GRASS = 2;
    static constexpr int SHORE_RIGHT = 3;   // grass to the left of the column centre

    int tiles[COLUMN_COUNT];
    int waterFrame;                          // 0..8
    SoundBank* soundBank;                    // not owned
    Vertex* splashPositions[SPLASH_COUNT];   // owned; only x and y are used
    int splashSizes[SPLASH_COUNT];
    int splashAges[SPLASH_COUNT];   // -1 = free slot, else 1..size
    BITMAP* waterBitmaps[3];
    BITMAP* grassBitmaps[3];
    BITMAP* splashBitmap;

    Terrain();
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    bool isLand(float x) const;
    void startSplash(float x, float y, int size);
    void update();
    void draw(BITMAP* dest);
    void drawSplashes(BITMAP* dest);
};
