#include "defences/SmokeTrail.h"

#include "world/ClipRect.h"

namespace {

constexpr float IDLE_AGE = -1.0f;         // ticks
constexpr float FIRST_DRAWN_AGE = 2.0f;   // ticks: a puff shows once it has been advanced
constexpr float MIN_ALPHA = 0.01f;        // pixels at or under this opacity are left alone
constexpr int RED_LEVELS_16 = 32;         // red values a 16-bit mask pixel can hold
// Columns of a puff inside the target that the 16-bit blend lays out before
// blending; a wider puff (no puff of the game's is) takes the other path.
constexpr int COLUMN_TABLE_SIZE = 1024;
constexpr int DAMAGE_PUFF_START_SIZE = 10;   // pixels
constexpr int DAMAGE_PUFF_END_SIZE = 60;     // pixels
constexpr int DAMAGE_PUFF_LIFETIME = 40;     // ticks

// The blend of one target channel toward the smoke colour. Both drawing paths
// use this one expression so they round identically.
inline int blendChannel(int target, int smoke, float alpha)
{
    return static_cast<int>(target * (1 - alpha) + smoke * alpha);
}

inline float maskAlpha(float fade, int maskRed)
{
    return static_cast<float>(fade * (maskRed / 256.0));
}

bool isPlain16(BITMAP* bmp)
{
    return bitmap_color_depth(bmp) == 16 && is_memory_bitmap(bmp);
}

}   // namespace

SmokeTrail::SmokeTrail()
    : position(new Vertex()), maskBitmap(nullptr), red(0), green(0), blue(0), startSize(1),
      endSize(5), size(0), lifetime(5.0f), age(IDLE_AGE)
{
    position->nz = 0.0f;
}

SmokeTrail::~SmokeTrail()
{
    delete position;
}

void SmokeTrail::setColour(int r, int g, int b)
{
    red = r;
    green = g;
    blue = b;
}

void SmokeTrail::start(const Vertex& at, int fromSize, int toSize, int ticks)
{
    position->copyFrom(at);
    startSize = fromSize;
    endSize = toSize;
    lifetime = static_cast<float>(ticks);
    age = 1.0f;
}

void SmokeTrail::startDamagePuff(const Vertex& at, int grey)
{
    setColour(grey, grey, grey);
    start(at, DAMAGE_PUFF_START_SIZE, DAMAGE_PUFF_END_SIZE, DAMAGE_PUFF_LIFETIME);
}

void SmokeTrail::advance()
{
    if (age >= 0.0f)
        age += 1.0f;
}

bool SmokeTrail::isActive() const
{
    return age > 0.0f;
}

void SmokeTrail::retire()
{
    age = IDLE_AGE;
}

void SmokeTrail::draw(BITMAP* dest)
{
    if (age > lifetime) {
        age = IDLE_AGE;
        return;
    }
    if (age < FIRST_DRAWN_AGE)
        return;
    size = static_cast<int>(startSize + (endSize - startSize) * (age / lifetime));
    if (size <= 0 || !maskBitmap)
        return;

    // Every cannon, nest, plane and shell draws its puffs each frame, which
    // makes this the busiest loop of the game. On the game's own bitmaps
    // (16-bit memory bitmaps, 16-bit colour) the pixels are read and written
    // straight through the row pointers with the library's 16-bit colour
    // packing; anything else goes through getpixel and putpixel.
    if (get_color_depth() == 16 && isPlain16(dest) && isPlain16(maskBitmap))
        blend16(dest);
    else
        blendAnyDepth(dest);
}

void SmokeTrail::blendAnyDepth(BITMAP* dest) const
{
    const int half = size / 2;
    const float fade = 1 - age / lifetime;
    const int mw = maskBitmap->w;
    const int mh = maskBitmap->h;
    // The target and the mask may each have a depth other than the game's,
    // so every pixel is unpacked and packed in its own bitmap's depth.
    const int maskDepth = bitmap_color_depth(maskBitmap);
    const int depth = bitmap_color_depth(dest);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            const int m = getr_depth(maskDepth, getpixel(maskBitmap, j * mw / size, i * mh / size));
            const float alpha = maskAlpha(fade, m);
            if (alpha <= MIN_ALPHA)
                continue;
            const int px = static_cast<int>(j + position->x - half);
            const int py = static_cast<int>(i + position->y - half);
            const int c = getpixel(dest, px, py);
            putpixel(dest, px, py,
                     makecol_depth(depth, blendChannel(getr_depth(depth, c), red, alpha),
                                   blendChannel(getg_depth(depth, c), green, alpha),
                                   blendChannel(getb_depth(depth, c), blue, alpha)));
        }
    }
}

void SmokeTrail::blend16(BITMAP* dest) const
{
    const int half = size / 2;
    const float fade = 1 - age / lifetime;
    const int mw = maskBitmap->w;
    const int mh = maskBitmap->h;

    // A 16-bit mask pixel holds one of 32 reds, so its opacity, and the two
    // terms of each channel's blend that depend only on it, come from tables
    // made once per drawing. The terms are the very ones blendChannel
    // multiplies, so every channel rounds as it does there.
    bool shows[RED_LEVELS_16];
    float keepShare[RED_LEVELS_16];
    float redShare[RED_LEVELS_16];
    float greenShare[RED_LEVELS_16];
    float blueShare[RED_LEVELS_16];
    for (int r = 0; r < RED_LEVELS_16; ++r) {
        const float alpha = maskAlpha(fade, _rgb_scale_5[r]);
        shows[r] = !(alpha <= MIN_ALPHA);
        keepShare[r] = 1 - alpha;
        redShare[r] = red * alpha;
        greenShare[r] = green * alpha;
        blueShare[r] = blue * alpha;
    }

    // putpixel writes only inside the clipping rectangle.
    const ClipRect clip = ClipRect::of(dest);

    // The columns are the same on every row: each one's target column and
    // mask column (j * mw / size, stepped without a division), kept only
    // where the target column lies inside the clipping.
    int columnX[COLUMN_TABLE_SIZE];
    int columnMask[COLUMN_TABLE_SIZE];
    int columns = 0;
    {
        int mx = 0;
        int rest = 0;
        for (int j = 0; j < size; ++j) {
            const int px = static_cast<int>(j + position->x - half);
            if (px >= clip.left && px < clip.right) {
                if (columns == COLUMN_TABLE_SIZE) {
                    blendAnyDepth(dest);
                    return;
                }
                columnX[columns] = px;
                columnMask[columns] = mx;
                ++columns;
            }
            rest += mw;
            while (rest >= size) {
                rest -= size;
                ++mx;
            }
        }
    }

    const int rs = _rgb_r_shift_16;
    const int gs = _rgb_g_shift_16;
    const int bs = _rgb_b_shift_16;
    for (int i = 0; i < size; ++i) {
        const int py = static_cast<int>(i + position->y - half);
        if (py < clip.top || py >= clip.bottom)
            continue;
        const unsigned short* maskRow =
            reinterpret_cast<const unsigned short*>(maskBitmap->line[i * mh / size]);
        unsigned short* row = reinterpret_cast<unsigned short*>(dest->line[py]);
        for (int k = 0; k < columns; ++k) {
            const int level = (maskRow[columnMask[k]] >> rs) & 0x1F;
            if (!shows[level])
                continue;
            const int px = columnX[k];
            const int c = row[px];
            const float keep = keepShare[level];
            const int r = static_cast<int>(_rgb_scale_5[(c >> rs) & 0x1F] * keep + redShare[level]);
            const int g =
                static_cast<int>(_rgb_scale_6[(c >> gs) & 0x3F] * keep + greenShare[level]);
            const int b =
                static_cast<int>(_rgb_scale_5[(c >> bs) & 0x1F] * keep + blueShare[level]);
            row[px] =
                static_cast<unsigned short>(((r >> 3) << rs) | ((g >> 2) << gs) | ((b >> 3) << bs));
        }
    }
}
