#include "display/SharpScaler.h"

#include <cstring>

SharpScaler::SharpScaler(int sourceW, int sourceH, int outW, int outH)
    : sourceW(sourceW), sourceH(sourceH), outW(outW), outH(outH), columns(taps(sourceW, outW)),
      rows(taps(sourceH, outH)), converted(sourceW),
      widenedRows{std::vector<uint32_t>(outW), std::vector<uint32_t>(outW)}, widenedIndex{-1, -1}
{}

std::vector<SharpScaler::Tap> SharpScaler::taps(int sourceLength, int outLength)
{
    std::vector<Tap> result(outLength);
    // Positions in 1/outLength of a game pixel, so every border is exact.
    const long long s = sourceLength;
    const long long d = outLength;
    for (long long x = 0; x < d; x++) {
        const long long start = x * s;
        const long long end = start + s;
        const long long index = start / d;
        const long long border = (index + 1) * d;
        Tap tap{static_cast<int>(index), FULL};
        if (end > border) {
            // Shrinking, an output pixel may span more than two game pixels;
            // it then mixes the first two, which is close enough at the
            // small reductions a screen below 1024 x 768 needs.
            const long long weight = ((border - start) * FULL + s / 2) / s;
            if (weight <= 0)
                tap = Tap{static_cast<int>(index + 1), FULL};
            else if (weight < FULL)
                tap.weight = static_cast<int>(weight);
        }
        result[x] = tap;
    }
    return result;
}

uint32_t SharpScaler::mix(uint32_t a, uint32_t b, int weightOfA)
{
    const uint32_t wa = static_cast<uint32_t>(weightOfA);
    const uint32_t wb = FULL - wa;
    const uint32_t redBlue = (((a & 0xFF00FF) * wa + (b & 0xFF00FF) * wb) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0x00FF00) * wa + (b & 0x00FF00) * wb) >> 8) & 0x00FF00;
    return redBlue | green;
}

const uint32_t* SharpScaler::widened(const BITMAP* source, const uint32_t* table, int row)
{
    for (int i = 0; i < 2; i++)
        if (widenedIndex[i] == row)
            return widenedRows[i].data();
    // Rows are asked for in rising order, so the lower one is done with.
    const int slot = widenedIndex[0] < widenedIndex[1] ? 0 : 1;
    const uint16_t* pixels = reinterpret_cast<const uint16_t*>(source->line[row]);
    for (int x = 0; x < sourceW; x++)
        converted[x] = table[pixels[x]];
    uint32_t* out = widenedRows[slot].data();
    for (int x = 0; x < outW; x++) {
        const Tap& tap = columns[x];
        out[x] = tap.weight == FULL
                     ? converted[tap.index]
                     : mix(converted[tap.index], converted[tap.index + 1], tap.weight);
    }
    widenedIndex[slot] = row;
    return out;
}

void SharpScaler::scale(const BITMAP* source, const uint32_t* table, uint32_t* out, int outPitch)
{
    widenedIndex[0] = -1;
    widenedIndex[1] = -1;
    const std::size_t rowBytes = static_cast<std::size_t>(outW) * sizeof(uint32_t);
    for (int y = 0; y < outH; y++) {
        const Tap& tap = rows[y];
        uint32_t* line = out + static_cast<std::size_t>(y) * outPitch;
        if (tap.weight == FULL && y > 0 && rows[y - 1].weight == FULL &&
            rows[y - 1].index == tap.index) {
            std::memcpy(line, line - outPitch, rowBytes);
            continue;
        }
        const uint32_t* upper = widened(source, table, tap.index);
        if (tap.weight == FULL) {
            std::memcpy(line, upper, rowBytes);
            continue;
        }
        const uint32_t* lower = widened(source, table, tap.index + 1);
        // The lower row may have pushed out the upper one's slot only when
        // both are the same row, which a mixed tap never asks for.
        for (int x = 0; x < outW; x++)
            line[x] = mix(upper[x], lower[x], tap.weight);
    }
}
