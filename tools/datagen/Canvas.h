// Canvas: a 24-bit picture the generator draws into and writes as a classic
// BMP (BITMAPINFOHEADER, bottom-up rows). Every see-through pixel is magenta,
// the game's transparent colour, so a fresh canvas starts all magenta.
// Shapes are filled by testing pixel centres, which keeps every run of the
// generator bit-identical.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

constexpr Rgb MAGENTA{255, 0, 255};

// Mixes a toward b by t (0 gives a, 1 gives b).
Rgb mix(Rgb a, Rgb b, float t);
// Scales brightness; factors above 1 lighten toward white.
Rgb shade(Rgb c, float f);

struct Pt {
    float x, y;
};

class Canvas {
public:
    Canvas(int w, int h, Rgb fill = MAGENTA);

    int w, h;
    std::vector<Rgb> px;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgb get(int x, int y) const { return px[y * w + x]; }
    bool clear(int x, int y) const { return !inside(x, y) || get(x, y) == MAGENTA; }
    void set(int x, int y, Rgb c);

    void fill(Rgb c);
    void rect(int x0, int y0, int x1, int y1, Rgb c);   // inclusive corners
    void frame(int x0, int y0, int x1, int y1, Rgb c);
    void disc(float cx, float cy, float r, Rgb c);
    void ring(float cx, float cy, float r0, float r1, Rgb c);
    void ellipse(float cx, float cy, float rx, float ry, Rgb c);
    void polygon(const std::vector<Pt>& pts, Rgb c);
    // A stroke with round ends, `width` pixels thick.
    void line(float x0, float y0, float x1, float y1, float width, Rgb c);
    void vgradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom);

    // Paints `c` on every see-through pixel that touches an opaque one
    // (four neighbours), giving sprites their dark cartoon edge.
    void outline(Rgb c);
    // Darkens the opaque pixels below-right of an edge and lightens those
    // above-left, a cheap light from the top left.
    void bevel(float light, float dark);
    // Copies every opaque pixel of `src` to (x, y).
    void blit(const Canvas& src, int x, int y);
    Canvas flippedH() const;

    bool saveBmp(const std::string& path) const;
};
