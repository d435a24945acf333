#include "Icons.h"

#include "FrontEnd.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace icons {

namespace {

// The cut: a square of the title art below its lettering, so the icon shows
// the cannon on the grass firing at planes and parachutes.
constexpr int CUT_SIZE = 384;   // pixels
constexpr int CUT_LEFT = (frontend::TITLE_W - CUT_SIZE) / 2;
constexpr int CUT_TOP = 360;   // pixels from the top of the art

struct Rgba {
    uint8_t r, g, b, a;
};

// Box average of the cut; see-through pixels add only to the transparency,
// so the edge of a shape keeps its own colour.
std::vector<Rgba> scaled(const Canvas& title, int size)
{
    std::vector<Rgba> out(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each icon pixel covers whole art pixels: from its own left edge
            // up to the next icon pixel's.
            const int x0 = CUT_SIZE * x / size, x1 = CUT_SIZE * (x + 1) / size;
            const int y0 = CUT_SIZE * y / size, y1 = CUT_SIZE * (y + 1) / size;
            unsigned r = 0, g = 0, b = 0, opaque = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgb c = title.get(CUT_LEFT + sx, CUT_TOP + sy);
                    if (c == MAGENTA)
                        continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++opaque;
                }
            const unsigned area = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            Rgba& p = out[static_cast<size_t>(y) * size + x];
            if (opaque == 0) {
                p = Rgba{0, 0, 0, 0};
                continue;
            }
            p.r = static_cast<uint8_t>((r + opaque / 2) / opaque);
            p.g = static_cast<uint8_t>((g + opaque / 2) / opaque);
            p.b = static_cast<uint8_t>((b + opaque / 2) / opaque);
            p.a = static_cast<uint8_t>((opaque * 255 + area / 2) / area);
        }
    return out;
}

}   // namespace

Canvas icon(const Canvas& title, int size)
{
    Canvas c(size, size);
    const std::vector<Rgba> px = scaled(title, size);
    for (int i = 0; i < size * size; ++i)
        if (px[i].a >= 128)
            c.px[i] = Rgb{px[i].r, px[i].g, px[i].b};
    return c;
}

bool savePng(const Canvas& c, const std::string& path, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(c.w) * c.h * 4);
    std::vector<png_bytep> rows(c.h);
    bool ok = png && info;
    // libpng reports its failures by jumping back here; nothing with a
    // destructor is made between setjmp and the end of the write.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        for (int i = 0; i < c.w * c.h; ++i) {
            const Rgb p = c.px[i];
            const bool clear = p == MAGENTA;
            rgba[i * 4 + 0] = clear ? 0 : p.r;
            rgba[i * 4 + 1] = clear ? 0 : p.g;
            rgba[i * 4 + 2] = clear ? 0 : p.b;
            rgba[i * 4 + 3] = clear ? 0 : 255;
        }
        for (int y = 0; y < c.h; ++y)
            rows[y] = &rgba[static_cast<size_t>(y) * c.w * 4];
        png_init_io(png, file);
        png_set_IHDR(png, info, c.w, c.h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
        error = "cannot write the PNG " + path;
    return ok;
}

bool write(const std::string& gameDir, std::string& error)
{
    const std::string folder = gameDir + "/icons";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot make " + folder;
        return false;
    }
    const Canvas title = frontend::title();
    for (int size : SIZES)
        if (!savePng(icon(title, size), folder + "/flakline-" + std::to_string(size) + ".png",
                     error))
            return false;
    return true;
}

}   // namespace icons
