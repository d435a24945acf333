/*
 * Text becomes a mask first and colour second: `render` turns each character into a 0/1 grid,
 * enlarges it for big cells and samples it into one mask, then `draw` or `plain` paints a canvas
 * through that mask. The mask has no margin, so the outline and shadow of `draw` fall outside its
 * box and the caller must leave room for them. Allegro must be initialised before `render`,
 * because glyphs are drawn with its font into its bitmaps.
 */
#include "Lettering.h"

#include <allegro.h>

namespace {

// One 8 x 8 glyph of the built-in font as a 0/1 grid.
std::vector<uint8_t> glyph(char ch)
{
    // The font's T has a foot like its I; big letters need the two apart.
    if (ch == 'T') {
        static const char* rows[8] = {"######..", "#.##.#..", "..##....", "..##....",
                                      "..##....", "..##....", "..##....", "........"};
        std::vector<uint8_t> g(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                g[y * 8 + x] = rows[y][x] == '#';
        return g;
    }
    // The depth is fixed at 8 bits so that colours 0 and 1 are plain indices, whatever colour
    // depth the program has set.
    BITMAP* b = create_bitmap_ex(8, 8, 8);
    clear_to_color(b, 0);
    char s[2] = {ch, 0};
    textout_ex(b, font, s, 0, 0, 1, 0);
    std::vector<uint8_t> g(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            g[y * 8 + x] = getpixel(b, x, y) ? 1 : 0;
    destroy_bitmap(b);
    return g;
}

// The scale2x (EPX) rule: doubles a mask and rounds its stair steps.
std::vector<uint8_t> scale2x(const std::vector<uint8_t>& in, int n)
{
    // Neighbours outside the grid count as empty, so strokes touching the border are rounded too.
    auto at = [&](int x, int y) -> uint8_t {
        if (x < 0 || y < 0 || x >= n || y >= n)
            return 0;
        return in[y * n + x];
    };
    std::vector<uint8_t> out(4 * n * n);
    int m = 2 * n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y),
                    d = at(x, y + 1);
            // Each quarter keeps the pixel's value unless the two neighbours beside it agree and
            // the other two differ from them. An empty pixel with ink above and to the left, and
            // none right or below, gets only its upper left quarter filled.
            uint8_t e0 = p, e1 = p, e2 = p, e3 = p;
            if (c == a && c != d && a != b)
                e0 = a;
            if (a == b && a != c && b != d)
                e1 = b;
            if (d == c && d != b && c != a)
                e2 = c;
            if (b == d && b != a && d != c)
                e3 = d;
            out[(2 * y) * m + 2 * x] = e0;
            out[(2 * y) * m + 2 * x + 1] = e1;
            out[(2 * y + 1) * m + 2 * x] = e2;
            out[(2 * y + 1) * m + 2 * x + 1] = e3;
        }
    return out;
}

}   // namespace

Lettering::Mask Lettering::render(const std::string& text, int cellW, int cellH, int gap)
{
    Mask m;
    int n = static_cast<int>(text.size());
    // "SCORE" at 16 pixels with a gap of 3 is 5 * 16 + 4 * 3 = 92 wide; empty text gives width 0.
    m.w = n * cellW + (n > 0 ? (n - 1) * gap : 0);
    m.h = cellH;
    m.on.assign(m.w * m.h, 0);
    // Small cells keep the font's own pixels; big ones use the smoothed
    // 32 x 32 version.
    bool smooth = cellW >= 16 && cellH >= 16;
    for (int i = 0; i < n; ++i) {
        std::vector<uint8_t> g = glyph(text[i]);
        int size = 8;
        if (smooth) {
            g = scale2x(g, 8);
            g = scale2x(g, 16);
            size = 32;
        }
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                // Nearest sampling, rounded down, so the index stays below `size`. A 9-pixel cell
                // reads columns 0, 0, 1, 2 and so on up to 7.
                int gx = x * size / cellW, gy = y * size / cellH;
                if (g[gy * size + gx])
                    m.on[y * m.w + i * (cellW + gap) + x] = 1;
            }
    }
    return m;
}

void Lettering::draw(Canvas& c, const Mask& m, int x, int y, Rgb top, Rgb bottom, Rgb edgeColour,
                     int edge, int shadow)
{
    // The extra `r` in the limit rounds the disc: radius 2 accepts offset (2, 1), as 5 <= 6, but
    // not (2, 2).
    auto near = [&](int i, int j, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r + r && m.at(i + dx, j + dy))
                    return true;
        return false;
    };
    int pad = edge + shadow;
    // The shadow goes first so that the outline and letters cover it.
    if (shadow > 0)
        for (int j = -pad; j < m.h + pad; ++j)
            for (int i = -pad; i < m.w + pad; ++i)
                if (near(i - shadow, j - shadow, edge))
                    c.set(x + i, y + j, shade(edgeColour, 0.5f));
    for (int j = -edge; j < m.h + edge; ++j)
        for (int i = -edge; i < m.w + edge; ++i) {
            if (m.at(i, j)) {
                float t = m.h > 1 ? float(j) / float(m.h - 1) : 0.0f;
                Rgb col = mix(top, bottom, t);
                // A thin highlight along the upper edge of each stroke.
                if (!m.at(i, j - 1))
                    col = shade(col, 1.35f);
                c.set(x + i, y + j, col);
            } else if (edge > 0 && near(i, j, edge)) {
                c.set(x + i, y + j, edgeColour);
            }
        }
}

void Lettering::plain(Canvas& c, const Mask& m, int x, int y, Rgb colour)
{
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i)
            if (m.at(i, j))
                c.set(x + i, y + j, colour);
}
