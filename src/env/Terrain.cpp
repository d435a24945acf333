#include "env/Terrain.h"

#include "env/SoundBank.h"

namespace {

constexpr int COLUMN_WIDTH = 64;       // pixels
constexpr int STRIP_HEIGHT = 70;       // pixels from the strip's top edge to the bottom
constexpr int WATER_FRAME_COUNT = 9;   // ticks of the water cycle, 3 per picture
constexpr int TICKS_PER_WATER_PICTURE = 3;

constexpr int BIG_SPLASH_SIZE = 15;     // and above: the big splash sound
constexpr int SMALL_SPLASH_SIZE = 11;   // and above: the small one; below, silence

}   // namespace

Terrain::Terrain()
    : tiles{}, waterFrame(0), soundBank(nullptr), splashPositions{}, splashSizes{}, splashAges{},
      waterBitmaps{}, grassBitmaps{}, splashBitmap(nullptr), keptStrips{},
      keptSky(0), keptTiles{}, keptWater{}, keptGrass{}
{
    // The island: two columns of water, a shore, eight columns of grass, a
    // shore, then water to the far edge, so land is exactly 160 <= x <= 736.
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        if (c == 2)
            tiles[c] = SHORE_LEFT;
        else if (c >= 3 && c <= 10)
            tiles[c] = GRASS;
        else if (c == 11)
            tiles[c] = SHORE_RIGHT;
        else
            tiles[c] = WATER;
    }
    for (int i = 0; i < SPLASH_COUNT; ++i) {
        splashPositions[i] = new Vertex();
        splashSizes[i] = 0;
        splashAges[i] = -1;
    }
}

Terrain::~Terrain()
{
    dropStrips();
    for (Vertex* v : splashPositions)
        delete v;
}

bool Terrain::isLand(float x) const
{
    // Everything between -64 and 0 truncates into column 0, which is water;
    // the range test also keeps the conversion to int defined for any x.
    const float c = x / COLUMN_WIDTH;
    if (!(c > -1.0f && c < static_cast<float>(COLUMN_COUNT)))
        return false;
    const int column = static_cast<int>(c);
    const int centre = COLUMN_WIDTH * column + COLUMN_WIDTH / 2;
    switch (tiles[column]) {
    case SHORE_LEFT:
        return x >= static_cast<float>(centre);
    case GRASS:
        return true;
    case SHORE_RIGHT:
        return x <= static_cast<float>(centre);
    default:
        return false;
    }
}

void Terrain::startSplash(float x, float y, int size)
{
    int slot = 0;
    while (slot < SPLASH_COUNT && splashAges[slot] >= 0)
        ++slot;
    if (slot == SPLASH_COUNT)
        return;
    splashPositions[slot]->x = x;
    splashPositions[slot]->y = y;
    splashSizes[slot] = size;
    splashAges[slot] = 1;

    if (!soundBank)
        return;
    if (size >= BIG_SPLASH_SIZE)
        soundBank->play(SoundBank::SPLASH_BIG, *splashPositions[slot]);
    else if (size >= SMALL_SPLASH_SIZE)
        soundBank->play(SoundBank::SPLASH_SMALL, *splashPositions[slot]);
}

void Terrain::update()
{
    ++waterFrame;
    if (waterFrame >= WATER_FRAME_COUNT)
        waterFrame = 0;
    for (int i = 0; i < SPLASH_COUNT; ++i) {
        if (splashAges[i] < 0)
            continue;
        ++splashAges[i];
        if (splashAges[i] > splashSizes[i])
            splashAges[i] = -1;
    }
}

void Terrain::dropStrips()
{
    for (BITMAP*& strip : keptStrips) {
        if (strip)
            destroy_bitmap(strip);
        strip = nullptr;
    }
}

void Terrain::keepStrips(int width, int height, int sky)
{
    dropStrips();
    keptSky = sky;
    for (int c = 0; c < COLUMN_COUNT; ++c)
        keptTiles[c] = tiles[c];
    for (int i = 0; i < 3; ++i) {
        keptWater[i] = waterBitmaps[i];
        keptGrass[i] = grassBitmaps[i];
    }
    if (width <= 0 || height < STRIP_HEIGHT)
        return;
    for (int p = 0; p < 3; ++p) {
        bool allArt = waterBitmaps[p] != nullptr;
        for (int c = 0; c < COLUMN_COUNT; ++c)
            allArt = allArt && (tiles[c] == WATER || grassBitmaps[tiles[c] == SHORE_LEFT    ? 0
                                                                  : tiles[c] == SHORE_RIGHT ? 2
                                                                                            : 1]);
        if (!allArt)
            continue;
        // Drawn as draw() draws it over the sky, the strip's top row at the
        // top: the frame's own rows under the strip hold exactly this.
        BITMAP* strip = create_bitmap(width, STRIP_HEIGHT);
        if (!strip)
            continue;
        clear_to_color(strip, sky);
        drawTiles(strip, waterBitmaps[p], 0);
        keptStrips[p] = strip;
    }
}

bool Terrain::stripFits(int picture, const BITMAP* dest) const
{
    const BITMAP* strip = keptStrips[picture];
    if (!strip || strip->w != dest->w || dest->h < STRIP_HEIGHT || strip->h != STRIP_HEIGHT)
        return false;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        if (keptTiles[c] != tiles[c])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (keptWater[i] != waterBitmaps[i] || keptGrass[i] != grassBitmaps[i])
            return false;
    }
    return true;
}

void Terrain::drawTiles(BITMAP* dest, BITMAP* water, int top) const
{
    for (int x = 0; x < dest->w; x += COLUMN_WIDTH)
        draw_sprite(dest, water, x, top);

    // Columns past the last tile only exist on very wide targets; they are water.
    for (int x = 0; x < dest->w; x += COLUMN_WIDTH) {
        const int column = x / COLUMN_WIDTH;
        const int code = column < COLUMN_COUNT ? tiles[column] : WATER;
        if (code == WATER)
            continue;
        BITMAP* grass = code == SHORE_LEFT    ? grassBitmaps[0]
                        : code == SHORE_RIGHT ? grassBitmaps[2]
                                              : grassBitmaps[1];
        draw_sprite(dest, grass, x, top);
    }
}

void Terrain::draw(BITMAP* dest)
{
    drawTiles(dest, waterBitmaps[waterFrame / TICKS_PER_WATER_PICTURE], dest->h - STRIP_HEIGHT);
    drawSplashes(dest);
}

// Over the plain sky the strip is the same picture in every frame of a water
// picture, so it is drawn once per picture (keepStrips) and copied here, and
// only the rows above it are cleared.
void Terrain::drawOnSky(BITMAP* dest, int sky)
{
    const int top = dest->h - STRIP_HEIGHT;
    const int picture = waterFrame / TICKS_PER_WATER_PICTURE;
    if (sky != keptSky || top <= 0 || !stripFits(picture, dest)) {
        clear_to_color(dest, sky);
        draw(dest);
        return;
    }
    rectfill(dest, 0, 0, dest->w - 1, top - 1, sky);
    blit(keptStrips[picture], dest, 0, 0, 0, top, dest->w, STRIP_HEIGHT);
    drawSplashes(dest);
}

void Terrain::drawSplashes(BITMAP* dest)
{
    // The splash is a square standing on its point, largest (size * size / 4
    // pixels) halfway through its life.
    for (int i = 0; i < SPLASH_COUNT; ++i) {
        const int a = splashAges[i];
        if (a <= 0)
            continue;
        const int b = splashSizes[i];
        const int half = b / 2;
        const int s = (b * b) / 4 - ((a - half) * (a - half)) / 4;
        if (s <= 0)
            continue;
        const int x = static_cast<int>(splashPositions[i]->x - static_cast<float>(s / 2));
        const int y = static_cast<int>(splashPositions[i]->y - static_cast<float>(s));
        stretch_sprite(dest, splashBitmap, x, y, s, s);
    }
}
