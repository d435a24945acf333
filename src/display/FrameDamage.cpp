#include "display/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace {

// Changes are found and sent in tiles: small enough that soldiers falling
// far apart are sent apart rather than with all the sky between them, large
// enough that a frame needs a few dozen requests to the X server at most.
constexpr int TILE_W = 32;   // pixels
constexpr int TILE_H = 8;    // pixels

}   // namespace

FrameDamage::FrameDamage(int width, int height)
    : width(width), height(height), previous(static_cast<std::size_t>(width) * height), known(false)
{}

void FrameDamage::forget()
{
    known = false;
}

const std::vector<FrameDamage::Rect>& FrameDamage::update(const BITMAP* frame)
{
    rects.clear();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(uint16_t);
    const int tilesW = (width + TILE_W - 1) / TILE_W;
    const int tilesH = (height + TILE_H - 1) / TILE_H;
    dirty.assign(static_cast<std::size_t>(tilesW) * tilesH, 0);
    for (int y = 0; y < height; y++) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(frame->line[y]);
        uint16_t* kept = previous.data() + static_cast<std::size_t>(y) * width;
        if (known && std::memcmp(row, kept, rowBytes) == 0)
            continue;
        if (known) {
            uint8_t* tiles = dirty.data() + static_cast<std::size_t>(y / TILE_H) * tilesW;
            for (int t = 0; t < tilesW; t++) {
                const int x0 = t * TILE_W;
                const int count = std::min(TILE_W, width - x0);
                if (std::memcmp(row + x0, kept + x0, count * sizeof(uint16_t)) != 0)
                    tiles[t] = 1;
            }
        }
        std::memcpy(kept, row, rowBytes);
    }
    if (!known) {
        known = true;
        rects.push_back(Rect{0, 0, width, height});
        return rects;
    }
    // Each run of changed tiles in a row of tiles is a rectangle; one right
    // under a rectangle of the same columns lengthens it instead, so a
    // sprite several tiles tall goes as one.
    for (int ty = 0; ty < tilesH; ty++) {
        const uint8_t* tiles = dirty.data() + static_cast<std::size_t>(ty) * tilesW;
        const int y0 = ty * TILE_H;
        const int y1 = std::min(height, y0 + TILE_H);
        for (int t = 0; t < tilesW;) {
            if (!tiles[t]) {
                t++;
                continue;
            }
            int end = t;
            while (end < tilesW && tiles[end])
                end++;
            const Rect run{t * TILE_W, y0, std::min(width, end * TILE_W), y1};
            auto above = std::find_if(rects.begin(), rects.end(), [&](const Rect& rect) {
                return rect.x0 == run.x0 && rect.x1 == run.x1 && rect.y1 == y0;
            });
            if (above != rects.end())
                above->y1 = y1;
            else
                rects.push_back(run);
            t = end;
        }
    }
    return rects;
}
