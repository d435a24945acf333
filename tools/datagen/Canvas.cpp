/*
 * Paints shapes into a pixel array and writes the result out as a BMP. The shape routines all end
 * in set(), which drops points outside the picture, so callers may let shapes hang over the
 * border. There is no blending at edges: a pixel takes the colour or keeps its own, and later
 * shapes cover earlier ones. Magenta doubles as transparency for outline(), bevel() and blit(), so
 * outlining belongs after the shapes it should surround.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Clamping t means shade() with a factor above 2 simply ends at white. Channels round to nearest:
// 200 toward 100 at 0.25 gives 175.
Rgb mix(Rgb a, Rgb b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(std::lround(p + (q - p) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A channel of 100 becomes 60 at factor 0.6 and 131 at 1.2, which adds a fifth of the distance to
// 255.
Rgb shade(Rgb c, float f)
{
    if (f > 1.0f)
        return mix(c, Rgb{255, 255, 255}, f - 1.0f);
    return mix(Rgb{0, 0, 0}, c, f);
}

Canvas::Canvas(int w_, int h_, Rgb fillColour) : w(w_), h(h_), px(w_ * h_, fillColour) {}

void Canvas::set(int x, int y, Rgb c)
{
    if (inside(x, y))
        px[y * w + x] = c;
}

void Canvas::fill(Rgb c)
{
    std::fill(px.begin(), px.end(), c);
}

void Canvas::rect(int x0, int y0, int x1, int y1, Rgb c)
{
    // Corners may come in either order; the bracket crosshair, for one, passes them reversed.
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            set(x, y, c);
}

void Canvas::frame(int x0, int y0, int x1, int y1, Rgb c)
{
    rect(x0, y0, x1, y0, c);
    rect(x0, y1, x1, y1, c);
    rect(x0, y0, x0, y1, c);
    rect(x1, y0, x1, y1, c);
}

void Canvas::disc(float cx, float cy, float r, Rgb c)
{
    ellipse(cx, cy, r, r, c);
}

void Canvas::ring(float cx, float cy, float r0, float r1, Rgb c)
{
    // The cast truncates toward zero, so a spare pixel on each side keeps the box around the ring;
    // the distance test decides what is painted.
    for (int y = static_cast<int>(cy - r1 - 1); y <= cy + r1 + 1; ++y)
        for (int x = static_cast<int>(cx - r1 - 1); x <= cx + r1 + 1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= r0 && d <= r1)
                set(x, y, c);
        }
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgb c)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= cy + ry; ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= cx + rx; ++x) {
            // Dividing by the radii turns the ellipse into a unit circle. It also explains the
            // early return, since a zero radius would divide by zero.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                set(x, y, c);
        }
}

void Canvas::polygon(const std::vector<Pt>& pts, Rgb c)
{
    if (pts.size() < 3)
        return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Even-odd scanline fill, sampled at pixel centres.
    for (int y = static_cast<int>(std::floor(minY)); y <= maxY; ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying on the scanline once per passing contour,
            // keeping crossings paired. Horizontal edges never match, so the division is by a
            // nonzero height.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings at 3.2 and 6.4 fill pixels 3 to 5, whose centres 3.5 to 5.5 lie between them.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); x + 0.5f <= xs[i + 1]; ++x)
                set(x, y, c);
    }
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Rgb c)
{
    float r = width / 2.0f;
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    int minX = static_cast<int>(std::floor(std::min(x0, x1) - r));
    int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    int minY = static_cast<int>(std::floor(std::min(y0, y1) - r));
    int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            float px_ = x + 0.5f, py = y + 0.5f;
            // t is the pixel centre's projection along the stroke; clamping it to the end points
            // makes the round ends. A zero-length stroke becomes a dot.
            float t = len2 > 0 ? ((px_ - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            float ex = x0 + t * dx - px_, ey = y0 + t * dy - py;
            // The limit is inclusive, so a vertical stroke of width 1 at x = 44 paints columns 43
            // and 44, both exactly 0.5 away.
            if (ex * ex + ey * ey <= r * r)
                set(x, y, c);
        }
}

void Canvas::vgradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom)
{
    for (int y = y0; y <= y1; ++y) {
        // The last row gets exactly `bottom`; a single row gets `top`.
        float t = y1 > y0 ? float(y - y0) / float(y1 - y0) : 0.0f;
        rect(x0, y, x1, y, mix(top, bottom, t));
    }
}

void Canvas::outline(Rgb c)
{
    // Results go to a copy, or freshly painted edge pixels would count as opaque and the outline
    // would spread.
    std::vector<Rgb> out = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!clear(x, y))
                continue;
            if (!clear(x - 1, y) || !clear(x + 1, y) || !clear(x, y - 1) || !clear(x, y + 1))
                out[y * w + x] = c;
        }
    px = out;
}

void Canvas::bevel(float light, float dark)
{
    std::vector<Rgb> out = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (clear(x, y))
                continue;
            // Light is tested first, so a pixel exposed on both sides is lightened. Outside the
            // picture counts as clear, so border pixels are shaded too.
            if (clear(x - 1, y) || clear(x, y - 1))
                out[y * w + x] = shade(get(x, y), light);
            else if (clear(x + 1, y) || clear(x, y + 1))
                out[y * w + x] = shade(get(x, y), dark);
        }
    px = out;
}

void Canvas::blit(const Canvas& src, int x, int y)
{
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (src.get(i, j) != MAGENTA)
                set(x + i, y + j, src.get(i, j));
}

Canvas Canvas::flippedH() const
{
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.px[y * w + x] = get(w - 1 - x, y);
    return out;
}

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v)
{
    // Low byte first, as BMP requires: 0x1234 is stored as 34 12.
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

}   // namespace

bool Canvas::saveBmp(const std::string& path) const
{
    // Rows are padded to four bytes and stored bottom-up, blue first: the
    // classic layout every BMP reader (Allegro's included) understands.
    const uint32_t rowBytes = (w * 3 + 3) & ~3u;
    // Padding example: 34 pixels need 102 bytes, rounded up to 104.
    const uint32_t dataBytes = rowBytes * h;
    std::vector<uint8_t> b;
    b.reserve(54 + dataBytes);
    b.push_back('B');
    b.push_back('M');
    // The 54 bytes are a 14-byte file header plus the 40-byte info header.
    put32(b, 54 + dataBytes);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, w);
    put32(b, h);
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, dataBytes);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // The positive height in the header declares bottom-up rows, so the last row goes first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = get(x, y);
            b.push_back(c.b);
            b.push_back(c.g);
            b.push_back(c.r);
        }
        for (uint32_t pad = w * 3; pad < rowBytes; ++pad)
            b.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closing comes first in the test so the file is closed even after a short write; buffered
    // data can still fail here.
    return std::fclose(f) == 0 && ok;
}
