#include <gtest/gtest.h>

#include <allegro.h>
#include <vector>

#include "display/PixelTable.h"
#include "display/SharpScaler.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

// The display layout of a 24-bit X server: red in the high byte.
PixelTable rgbTable()
{
    return PixelTable(_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, 0xFF0000, 0xFF00, 0xFF);
}

struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Image scaled(BITMAP* source, int outW, int outH)
{
    const PixelTable table = rgbTable();
    SharpScaler scaler(source->w, source->h, outW, outH);
    Image image{outW, outH, std::vector<uint32_t>(static_cast<std::size_t>(outW) * outH, 1)};
    scaler.scale(source, table.entries.data(), image.pixels.data(), outW);
    return image;
}

// How much of a white line one grey pixel of a black-and-white picture holds.
double share(uint32_t pixel)
{
    return (pixel & 0xFF) / 255.0;
}

TEST(PixelTable, TurnsTheGamesColoursIntoTheDisplaysLayout)
{
    const int red = makecol16(255, 0, 0);
    const int olive = makecol16(128, 128, 0);
    const PixelTable rgb = rgbTable();
    const PixelTable bgr(_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, 0xFF, 0xFF00, 0xFF0000);
    EXPECT_EQ(rgb.entries[makecol16(255, 255, 255)], WHITE);
    EXPECT_EQ(rgb.entries[0], 0u);
    EXPECT_EQ(rgb.entries[red], 0xFF0000u);
    EXPECT_EQ(bgr.entries[red], 0x0000FFu);
    // 128 keeps 5 and 6 bits (16 of 31, 32 of 63), widened by repeating
    // their top bits.
    EXPECT_EQ(rgb.entries[olive], 0x848200u);
    EXPECT_EQ(PixelTable::widen(3, 5), 24);
    EXPECT_EQ(PixelTable::widen(14, 6), 56);
    EXPECT_EQ(PixelTable::widen(63, 6), 255);
}

TEST(PixelTable, MixesOnlyLayoutsWithOneByteAChannel)
{
    EXPECT_TRUE(PixelTable::byteChannels(0xFF0000, 0xFF00, 0xFF));
    EXPECT_TRUE(PixelTable::byteChannels(0xFF, 0xFF00, 0xFF0000));
    EXPECT_FALSE(PixelTable::byteChannels(0xF800, 0x7E0, 0x1F));
    EXPECT_FALSE(PixelTable::byteChannels(0xFF0000, 0xFF0000, 0xFF));
    EXPECT_FALSE(PixelTable::byteChannels(0x3FF00000, 0xFFC00, 0x3FF));
}

// Worked by hand: 32 game pixels into 45 (1.40625x). Output pixel 4 spans
// game pixels 2.844..3.556, so it takes 0.219 of pixel 2 (56/256) and the
// rest of pixel 3; pixel 5 spans 3.556..4.267: 0.625 of pixel 3 (160/256).
TEST(SharpScaler, TapsMixOnlyWhereAnOutputPixelStraddlesABorder)
{
    const std::vector<SharpScaler::Tap> taps = SharpScaler::taps(32, 45);
    const SharpScaler::Tap expected[] = {{0, 256}, {0, 104}, {1, 208}, {2, 256},
                                         {2, 56},  {3, 160}, {4, 256}, {4, 8}};
    for (int x = 0; x < 8; x++) {
        EXPECT_EQ(taps[x].index, expected[x].index) << "output pixel " << x;
        EXPECT_EQ(taps[x].weight, expected[x].weight) << "output pixel " << x;
    }
    EXPECT_EQ(taps[44].index, 31);
    EXPECT_EQ(taps[44].weight, SharpScaler::FULL);

    for (const SharpScaler::Tap& tap : SharpScaler::taps(768, 1536)) {
        EXPECT_EQ(tap.weight, SharpScaler::FULL);
    }
}

TEST(SharpScaler, HandWorkedLineAtOnePointFourScale)
{
    BITMAP* row = create_bitmap_ex(16, 32, 1);
    clear_to_color(row, 0);
    putpixel(row, 3, 0, makecol16(255, 255, 255));
    const Image out = scaled(row, 45, 1);
    destroy_bitmap(row);
    // 200/256 and 160/256 of white, nothing else.
    const uint32_t expected[8] = {0, 0, 0, 0, 0xC7C7C7, 0x9F9F9F, 0, 0};
    for (int x = 0; x < 8; x++)
        EXPECT_EQ(out.at(x, 0), expected[x]) << "output pixel " << x;
}

// Every 1-pixel line of the picture, across and down, keeps the scale's
// width, one even band: full pixels between at most one mixed pixel at
// each edge. Shrinking, an output pixel can reach a third game pixel by a
// few hundredths, which it leaves out.
TEST(SharpScaler, EveryLineKeepsItsWidthWithOneMixedPixelPerEdge)
{
    struct Case {
        int outW;
        int outH;
        double tolerance;   // of the width, pixels
    };
    for (const Case c : {Case{1440, 1080, 0.02}, Case{2880, 2160, 0.02}, Case{960, 720, 0.07}}) {
        const double width = c.outH / 768.0;
        for (int line = 5; line < 768; line += 97) {
            BITMAP* picture = create_bitmap_ex(16, 1024, 768);
            clear_to_color(picture, 0);
            vline(picture, line, 0, 767, makecol16(255, 255, 255));
            hline(picture, 0, line, 1023, makecol16(255, 255, 255));
            const Image out = scaled(picture, c.outW, c.outH);
            destroy_bitmap(picture);
            // Column 0 of the output crosses the horizontal line, the last
            // row crosses the vertical one.
            for (int across = 0; across < 2; across++) {
                const int length = across ? c.outW : c.outH;
                double total = 0;
                int first = -1;
                int last = -1;
                int mixed = 0;
                for (int i = 0; i < length; i++) {
                    const uint32_t pixel = across ? out.at(i, c.outH - 1) : out.at(0, i);
                    if (pixel == 0)
                        continue;
                    if (first < 0)
                        first = i;
                    last = i;
                    total += share(pixel);
                    if (pixel != WHITE)
                        mixed++;
                }
                EXPECT_NEAR(total, width, c.tolerance) << "line " << line << " across " << across;
                EXPECT_LE(mixed, 2) << "line " << line;
                // One band: the lit pixels stand together, mixed only at its ends.
                for (int i = first + 1; i < last; i++) {
                    const uint32_t pixel = across ? out.at(i, c.outH - 1) : out.at(0, i);
                    EXPECT_EQ(pixel, WHITE) << "line " << line << " pixel " << i;
                }
            }
        }
    }
}

// At twice the size every game pixel is an exact 2x2 block, the copied rows
// included.
TEST(SharpScaler, WholeScaleMakesExactBlocks)
{
    BITMAP* picture = create_bitmap_ex(16, 1024, 768);
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++)
            putpixel(picture, x, y, makecol16(x & 0xFF, y & 0xFF, (x * 7 + y * 3) & 0xFF));
    const PixelTable table = rgbTable();
    const Image out = scaled(picture, 2048, 1536);
    for (int y = 0; y < 1536; y += 7)
        for (int x = 0; x < 2048; x += 5)
            ASSERT_EQ(out.at(x, y), table.entries[getpixel(picture, x / 2, y / 2)])
                << x << "," << y;
    destroy_bitmap(picture);
}

// Worked by hand on the taps above (32 game pixels into 45): output pixel 1
// mixes game pixels 0 and 1, pixel 2 mixes 1 and 2, pixel 4 mixes 2 and 3,
// pixel 5 mixes 3 and 4; pixel 43 (30.58 to 31.29) mixes 30 and 31.
TEST(SharpScaler, ReachFindsEveryOutputPixelThatReadsARange)
{
    const std::vector<SharpScaler::Tap> taps = SharpScaler::taps(32, 45);
    struct Case {
        int lo;
        int hi;
        int outLo;
        int outHi;
    };
    for (const Case c : {Case{0, 1, 0, 2}, Case{1, 2, 1, 3}, Case{2, 3, 2, 5}, Case{3, 4, 4, 6},
                         Case{2, 4, 2, 6}, Case{31, 32, 43, 45}, Case{0, 32, 0, 45}}) {
        int outLo = -1;
        int outHi = -1;
        SharpScaler::reach(taps, c.lo, c.hi, &outLo, &outHi);
        EXPECT_EQ(outLo, c.outLo) << c.lo << ".." << c.hi;
        EXPECT_EQ(outHi, c.outHi) << c.lo << ".." << c.hi;
    }
}

// A rectangle scaled on its own comes out exactly as the same pixels of the
// whole picture, and nothing outside it is written: the presenter sends
// only what changed and trusts the rest of its image to be the last frame.
TEST(SharpScaler, ARectangleComesOutAsInTheWholePicture)
{
    BITMAP* picture = create_bitmap_ex(16, 1024, 768);
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++)
            putpixel(picture, x, y, makecol16((x * 5) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF));
    const PixelTable table = rgbTable();
    constexpr uint32_t UNTOUCHED = 0xDEADBEEF;
    struct Size {
        int w;
        int h;
    };
    for (const Size size : {Size{1440, 1080}, Size{2048, 1536}, Size{960, 720}, Size{1024, 768}}) {
        const Image whole = scaled(picture, size.w, size.h);
        using Area = SharpScaler::Area;
        for (const Area area : {Area{0, 0, 1, 1}, Area{3, 5, 4, 9}, Area{100, 200, 357, 201},
                                Area{1000, 700, 1024, 768}, Area{0, 0, 1024, 768}}) {
            SharpScaler scaler(1024, 768, size.w, size.h);
            const SharpScaler::Area out = scaler.reach(area);
            std::vector<uint32_t> pixels(static_cast<std::size_t>(size.w) * size.h, UNTOUCHED);
            scaler.scale(picture, table.entries.data(), pixels.data(), size.w, out);
            int wrong = 0;
            for (int y = 0; y < size.h; y++)
                for (int x = 0; x < size.w; x++) {
                    const bool inside = x >= out.x0 && x < out.x1 && y >= out.y0 && y < out.y1;
                    const uint32_t pixel = pixels[static_cast<std::size_t>(y) * size.w + x];
                    wrong += pixel != (inside ? whole.at(x, y) : UNTOUCHED);
                }
            EXPECT_EQ(wrong, 0) << size.w << "x" << size.h << ", game pixels " << area.x0 << ","
                                << area.y0 << " to " << area.x1 << "," << area.y1;
        }
    }
    destroy_bitmap(picture);
}

// The presenter keeps one scaler and gives it every changed rectangle of
// every frame in turn. A game row widened for one rectangle holds only that
// rectangle's columns, and one widened from the last frame holds the last
// frame's pixels: neither may serve the next rectangle. Side by side in the
// same rows, then one over the whole picture after it changed, each comes
// out as the picture scaled whole.
TEST(SharpScaler, OneScalerServesEveryRectangleOfEveryFrame)
{
    BITMAP* picture = create_bitmap_ex(16, 1024, 768);
    const auto paint = [picture](int seed) {
        for (int y = 0; y < 768; y++)
            for (int x = 0; x < 1024; x++)
                putpixel(picture, x, y,
                         makecol16((x * 7 + seed) & 0xFF, (y * 5 + seed) & 0xFF, (x ^ y) & 0xFF));
    };
    const PixelTable table = rgbTable();
    SharpScaler scaler(1024, 768, 1440, 1080);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(1440) * 1080, 0);
    using Area = SharpScaler::Area;
    const auto wrongIn = [&](const Area& out, const Image& whole) {
        int wrong = 0;
        for (int y = out.y0; y < out.y1; y++)
            for (int x = out.x0; x < out.x1; x++)
                wrong += pixels[static_cast<std::size_t>(y) * 1440 + x] != whole.at(x, y);
        return wrong;
    };
    paint(0);
    const Image first = scaled(picture, 1440, 1080);
    for (const Area area : {Area{0, 0, 32, 8}, Area{512, 0, 544, 8}, Area{96, 4, 160, 16}}) {
        const Area out = scaler.reach(area);
        scaler.scale(picture, table.entries.data(), pixels.data(), 1440, out);
        EXPECT_EQ(wrongIn(out, first), 0) << "game pixels " << area.x0 << "," << area.y0;
    }
    paint(40);
    const Image second = scaled(picture, 1440, 1080);
    const Area out = scaler.reach(Area{0, 0, 1024, 768});
    scaler.scale(picture, table.entries.data(), pixels.data(), 1440, out);
    EXPECT_EQ(wrongIn(out, second), 0) << "the changed frame";
    destroy_bitmap(picture);
}

}   // namespace
