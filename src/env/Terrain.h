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
    // The strip as drawn over a plain sky of colour keptSky across a width,
    // one per water picture, made by keepStrips from the tiles and pictures
    // in keptTiles, keptWater and keptGrass; owned. A strip that no longer
    // matches them is not used.
    BITMAP* keptStrips[3];
    int keptSky;
    int keptTiles[COLUMN_COUNT];
    BITMAP* keptWater[3];
    BITMAP* keptGrass[3];

    Terrain();
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    bool isLand(float x) const;
    void startSplash(float x, float y, int size);
    void update();
    // Draws the strip of a `width` x `height` target over the colour `sky`
    // once per water picture, to be copied whole by drawOnSky.
    void keepStrips(int width, int height, int sky);
    void dropStrips();
    void draw(BITMAP* dest);
    // Exactly clear_to_color(dest, sky) followed by draw(dest).
    void drawOnSky(BITMAP* dest, int sky);
    void drawSplashes(BITMAP* dest);

private:
    // The water and ground tiles over dest's width, the strip's top at `top`.
    void drawTiles(BITMAP* dest, BITMAP* water, int top) const;
    bool stripFits(int picture, const BITMAP* dest) const;
};
