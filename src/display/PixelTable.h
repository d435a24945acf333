// PixelTable: every one of the 65536 16-bit colours of the game's picture in
// the display's 32-bit pixel format, so turning a pixel is one lookup.
#pragma once

#include <cstdint>
#include <vector>

class PixelTable {
public:
    static constexpr int SIZE = 65536;

    // `red/green/blueShift`: where the 5-6-5 fields sit in the game's 16-bit
    // pixels (the library's _rgb_*_shift_16); the masks: the display's.
    PixelTable(int redShift, int greenShift, int blueShift, uint32_t redMask, uint32_t greenMask,
               uint32_t blueMask);

    // A 5- or 6-bit channel widened to 8 bits by repeating its top bits,
    // the way graphics cards (Mesa's among them) read a 5-6-5 texture, so
    // both presenters and the screenshots show the same colours.
    static int widen(int value, int bits);

    // True when the display's channels are 8 bits each in the low three
    // bytes, the layout SharpScaler mixes.
    static bool byteChannels(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

    std::vector<uint32_t> entries;
};
