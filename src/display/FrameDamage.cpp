#include "display/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace {

// Changed rows at most this far apart share one rectangle: scaling a few
// unchanged rows again costs less than another request to the X server.
constexpr int MERGE_GAP = 8;   // rows (game pixels)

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
    Rect open{0, 0, 0, 0};
    bool isOpen = false;
    int lastChanged = -1;
    for (int y = 0; y < height; y++) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(frame->line[y]);
        uint16_t* kept = previous.data() + static_cast<std::size_t>(y) * width;
        int x0 = 0;
        int x1 = width;
        if (known) {
            if (std::memcmp(row, kept, rowBytes) == 0)
                continue;
            while (row[x0] == kept[x0])
                x0++;
            while (row[x1 - 1] == kept[x1 - 1])
                x1--;
        }
        std::memcpy(kept, row, rowBytes);
        if (isOpen && y - lastChanged <= MERGE_GAP) {
            open.x0 = std::min(open.x0, x0);
            open.x1 = std::max(open.x1, x1);
            open.y1 = y + 1;
        } else {
            if (isOpen)
                rects.push_back(open);
            open = Rect{x0, y, x1, y + 1};
            isOpen = true;
        }
        lastChanged = y;
    }
    if (isOpen)
        rects.push_back(open);
    known = true;
    return rects;
}
