/*
 * Builds the table once in the constructor: each channel is cut out of the 16-bit pixel, widened
 * to 8 bits, then fitted to the display's mask.
 */
#include "display/PixelTable.h"

namespace {

// An empty mask gives 0 instead of looping forever.
int lowestBit(uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

int bitCount(uint32_t mask)
{
    // Each step clears the lowest set bit, so the loop runs once per set bit.
    int count = 0;
    for (; mask; mask &= mask - 1)
        count++;
    return count;
}

// An 8-bit channel value placed into the display's field for it.
uint32_t place(int value8, uint32_t mask)
{
    // A 5-bit field takes 255 >> 3 = 31; a 10-bit one takes 255 << 2 = 1020.
    const int bits = bitCount(mask);
    if (bits == 0)
        return 0;
    const uint32_t value = bits >= 8 ? static_cast<uint32_t>(value8) << (bits - 8)
                                     : static_cast<uint32_t>(value8) >> (8 - bits);
    return (value << lowestBit(mask)) & mask;
}

}   // namespace

PixelTable::PixelTable(int redShift, int greenShift, int blueShift, uint32_t redMask,
                       uint32_t greenMask, uint32_t blueMask)
    : entries(SIZE)
{
    for (uint32_t pixel = 0; pixel < SIZE; pixel++) {
        const int r = widen((pixel >> redShift) & 0x1F, 5);
        const int g = widen((pixel >> greenShift) & 0x3F, 6);
        const int b = widen((pixel >> blueShift) & 0x1F, 5);
        entries[pixel] = place(r, redMask) | place(g, greenMask) | place(b, blueMask);
    }
}

int PixelTable::widen(int value, int bits)
{
    // Full range maps to full range: 31 becomes 248 | 7 = 255, and 63 becomes 252 | 3 = 255.
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

bool PixelTable::byteChannels(uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
{
    const uint32_t masks[3] = {redMask, greenMask, blueMask};
    uint32_t seen = 0;
    for (uint32_t mask : masks) {
        if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u)
            return false;
        seen |= mask;
    }
    // Fails when two channels share a byte; their order is free.
    return seen == 0xFFFFFFu;
}
