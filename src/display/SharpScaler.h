// SharpScaler: the game's 16-bit picture scaled into a 32-bit image of any
// size. Each output pixel takes the colour of the game pixel under it; only a
// pixel that straddles the border of two game pixels mixes them, in the
// shares it covers of each. A 1-pixel line therefore stays one even width at
// every scale (1.41 pixels at 1.40625x: one mixed pixel per edge), with no
// blur and no rows or columns doubled at random; at a whole-number scale
// nothing mixes at all and every game pixel is an exact square block.
//
// The work is arranged for speed: a 64K-entry table (PixelTable) turns a
// 16-bit pixel into the display's format, each game row is converted and
// widened once, and output rows that repeat a row are copied.
#pragma once

#include <allegro.h>
#include <cstdint>
#include <vector>

class SharpScaler {
public:
    static constexpr int FULL = 256;   // weight of a pixel that takes one colour only

    // Where one output pixel (column or row) reads: `index`, mixed with
    // index + 1 unless weight is FULL; weight is index's share in 1/256.
    struct Tap {
        int index;
        int weight;
    };

    // A rectangle of pixels, the end ones not included.
    struct Area {
        int x0;
        int y0;
        int x1;
        int y1;
    };

    SharpScaler(int sourceW, int sourceH, int outW, int outH);

    // The taps of `outLength` output pixels over `sourceLength` game pixels.
    static std::vector<Tap> taps(int sourceLength, int outLength);
    // Two colours with 8-bit channels in the low three bytes (any order).
    static uint32_t mix(uint32_t a, uint32_t b, int weightOfA);

    // The output pixels (columns or rows) whose colour comes from any of
    // game pixels [lo, hi): [*outLo, *outHi), empty when none reads them.
    static void reach(const std::vector<Tap>& taps, int lo, int hi, int* outLo, int* outHi);
    // The output pixels whose colour comes from any game pixel of `game`.
    Area reach(const Area& game) const;

    // `source` is a 16-bit bitmap of sourceW x sourceH; `out` has outH rows
    // of `outPitch` pixels each.
    void scale(const BITMAP* source, const uint32_t* table, uint32_t* out, int outPitch);
    // The same for the output rectangle `area` only; the rest of `out`
    // keeps what it holds.
    void scale(const BITMAP* source, const uint32_t* table, uint32_t* out, int outPitch,
               const Area& area);

    int sourceW;
    int sourceH;
    int outW;
    int outH;
    std::vector<Tap> columns;
    std::vector<Tap> rows;

private:
    // Game row `row` converted and widened into output columns [x0, x1).
    const uint32_t* widened(const BITMAP* source, const uint32_t* table, int row, int x0, int x1);

    std::vector<uint32_t> converted;   // one game row through the table
    // Each column's weight, once for each byte of its pixel; and the two
    // game pixels every column reads.
    std::vector<uint16_t> columnWeights;
    std::vector<uint32_t> left;
    std::vector<uint32_t> right;
    // The two most recent widened rows: a mixed output row needs both.
    std::vector<uint32_t> widenedRows[2];
    int widenedIndex[2];
    bool columnsWhole;   // no column mixes: a whole-number scale across
};
