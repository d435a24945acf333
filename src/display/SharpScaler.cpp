#include "display/SharpScaler.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Two whole rows mixed with one weight: most output rows at a scale such as
// 1.40625 straddle a border, so this is the scaler's inner loop. With SSE2
// (every x86-64) four pixels' channels are mixed as 16-bit lanes at once; the
// sums are those of SharpScaler::mix.
void mixRows(const uint32_t* a, const uint32_t* b, int weightOfA, uint32_t* out, int count)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i wa = _mm_set1_epi16(static_cast<short>(weightOfA));
    const __m128i wb = _mm_set1_epi16(static_cast<short>(SharpScaler::FULL - weightOfA));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        // 255 * 256 fits 16 bits unsigned; the adds wrap as unsigned, which
        // the logical shift then reads right.
        const __m128i low =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb)),
                           8);
        const __m128i high =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb)),
                           8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; x++)
        out[x] = SharpScaler::mix(a[x], b[x], weightOfA);
}

// The same with a weight for each pixel, given four times over (once for
// each of its bytes) in `weights`.
void mixColumns(const uint32_t* a, const uint32_t* b, const uint16_t* weights, uint32_t* out,
                int count)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i full = _mm_set1_epi16(static_cast<short>(SharpScaler::FULL));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i waLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x * 4));
        const __m128i waHigh =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x * 4 + 8));
        const __m128i low = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), waLow),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), _mm_sub_epi16(full, waLow))),
            8);
        const __m128i high =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), waHigh),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero),
                                                         _mm_sub_epi16(full, waHigh))),
                           8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; x++)
        out[x] = SharpScaler::mix(a[x], b[x], weights[x * 4]);
}

}   // namespace

SharpScaler::SharpScaler(int sourceW, int sourceH, int outW, int outH)
    : sourceW(sourceW), sourceH(sourceH), outW(outW), outH(outH), columns(taps(sourceW, outW)),
      rows(taps(sourceH, outH)), converted(sourceW),
      columnWeights(static_cast<std::size_t>(outW) * 4), left(outW), right(outW),
      widenedRows{std::vector<uint32_t>(outW), std::vector<uint32_t>(outW)}, widenedIndex{-1, -1},
      columnsWhole(true)
{
    for (int x = 0; x < outW; x++) {
        for (int c = 0; c < 4; c++)
            columnWeights[static_cast<std::size_t>(x) * 4 + c] =
                static_cast<uint16_t>(columns[x].weight);
        if (columns[x].weight != FULL)
            columnsWhole = false;
    }
}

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

void SharpScaler::reach(const std::vector<Tap>& taps, int lo, int hi, int* outLo, int* outHi)
{
    // An output pixel reads game pixels index and, when it mixes, index + 1;
    // both rise with the output pixel, so the readers of a range are one run.
    const auto lastRead = [](const Tap& tap) { return tap.index + (tap.weight == FULL ? 0 : 1); };
    int first = 0;
    int count = static_cast<int>(taps.size());
    while (count > 0) {
        const int half = count / 2;
        if (lastRead(taps[first + half]) < lo) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    int end = first;
    count = static_cast<int>(taps.size()) - first;
    while (count > 0) {
        const int half = count / 2;
        if (taps[end + half].index < hi) {
            end += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    *outLo = first;
    *outHi = end;
}

SharpScaler::Area SharpScaler::reach(const Area& game) const
{
    Area out{0, 0, 0, 0};
    reach(columns, game.x0, game.x1, &out.x0, &out.x1);
    reach(rows, game.y0, game.y1, &out.y0, &out.y1);
    return out;
}

const uint32_t* SharpScaler::widened(const BITMAP* source, const uint32_t* table, int row, int x0,
                                     int x1)
{
    for (int i = 0; i < 2; i++)
        if (widenedIndex[i] == row)
            return widenedRows[i].data();
    // Rows are asked for in rising order, so the lower one is done with.
    const int slot = widenedIndex[0] < widenedIndex[1] ? 0 : 1;
    const uint16_t* pixels = reinterpret_cast<const uint16_t*>(source->line[row]);
    const int last = sourceW - 1;
    const int firstColumn = columns[x0].index;
    const int lastColumn = std::min(columns[x1 - 1].index + 1, last);
    for (int x = firstColumn; x <= lastColumn; x++)
        converted[x] = table[pixels[x]];
    uint32_t* out = widenedRows[slot].data();
    if (columnsWhole) {
        for (int x = x0; x < x1; x++)
            out[x] = converted[columns[x].index];
    } else {
        // Every column reads two pixels (the second with no share when it
        // takes one colour), so all of them mix in one even loop.
        for (int x = x0; x < x1; x++) {
            const int index = columns[x].index;
            left[x] = converted[index];
            right[x] = converted[index < last ? index + 1 : last];
        }
        mixColumns(left.data() + x0, right.data() + x0, columnWeights.data() + x0 * 4, out + x0,
                   x1 - x0);
    }
    widenedIndex[slot] = row;
    return out;
}

void SharpScaler::scale(const BITMAP* source, const uint32_t* table, uint32_t* out, int outPitch)
{
    scale(source, table, out, outPitch, Area{0, 0, outW, outH});
}

void SharpScaler::scale(const BITMAP* source, const uint32_t* table, uint32_t* out, int outPitch,
                        const Area& area)
{
    const int x0 = area.x0;
    const int y0 = area.y0;
    const int x1 = area.x1;
    const int y1 = area.y1;
    if (x0 >= x1 || y0 >= y1)
        return;
    widenedIndex[0] = -1;
    widenedIndex[1] = -1;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * sizeof(uint32_t);
    for (int y = y0; y < y1; y++) {
        const Tap& tap = rows[y];
        uint32_t* line = out + static_cast<std::size_t>(y) * outPitch + x0;
        // Only a row written in this call may be copied: the one above the
        // rectangle still holds an older picture.
        if (tap.weight == FULL && y > y0 && rows[y - 1].weight == FULL &&
            rows[y - 1].index == tap.index) {
            std::memcpy(line, line - outPitch, rowBytes);
            continue;
        }
        const uint32_t* upper = widened(source, table, tap.index, x0, x1) + x0;
        if (tap.weight == FULL) {
            std::memcpy(line, upper, rowBytes);
            continue;
        }
        const uint32_t* lower = widened(source, table, tap.index + 1, x0, x1) + x0;
        mixRows(upper, lower, tap.weight, line, x1 - x0);
    }
}
