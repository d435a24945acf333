// Fuzz target for the screenshot writer's input sizes: a frame of any size
// from nothing to a little over the game's 1024 x 768 either fails with a
// message and leaves no file, or becomes a PNG of exactly that size whose
// pixels are the frame's colours widened as the presenters widen them. The
// input's first four bytes are the width and height, the rest the pixels,
// repeated to fill the frame.
#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "display/PixelTable.h"
#include "display/ScreenshotWriter.h"

namespace {

constexpr int MAX_WIDTH = 1100;   // pixels: the game's frame is 1024 x 768
constexpr int MAX_HEIGHT = 800;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "png fuzz: %s\n", what);
        std::abort();
    }
}

// A folder of this process's own, made at start and removed at exit.
std::string folder;

int entries(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    check(install_allegro(SYSTEM_NONE, &errno, atexit) == 0, "the library did not start");
    set_color_depth(16);
    char name[] = "/tmp/flakline-png-fuzz-XXXXXX";
    check(mkdtemp(name) != nullptr, "no scratch folder");
    folder = name;
    std::atexit([] { rmdir(folder.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int width = (data[0] | data[1] << 8) % (MAX_WIDTH + 1);
    const int height = (data[2] | data[3] << 8) % (MAX_HEIGHT + 1);
    const uint8_t* pixels = data + 4;
    const size_t pixelBytes = size - 4;

    BITMAP* frame = create_bitmap_ex(16, width, height);
    if (!frame)
        return 0;
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        uint16_t* row = reinterpret_cast<uint16_t*>(frame->line[y]);
        for (int x = 0; x < width; ++x, at += 2)
            row[x] = pixelBytes < 2 ? 0
                                    : static_cast<uint16_t>(pixels[at % pixelBytes] |
                                                            pixels[(at + 1) % pixelBytes] << 8);
    }

    std::string error;
    const std::string path = ScreenshotWriter::save(frame, folder, error);
    if (path.empty()) {
        check(!error.empty(), "failed without a message");
        check(entries(folder) == 0, "a failed save left a file");
        destroy_bitmap(frame);
        return 0;
    }
    check(width > 0 && height > 0, "an empty frame saved");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    check(png_image_begin_read_from_file(&image, path.c_str()) != 0, "the PNG does not read");
    check(image.width == static_cast<png_uint_32>(width) &&
              image.height == static_cast<png_uint_32>(height),
          "the PNG has another size");
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
    check(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr) != 0,
          "the PNG's pixels do not read");
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(frame->line[y]);
        for (int x = 0; x < width; ++x, i += 3)
            check(read[i] == PixelTable::widen((row[x] >> _rgb_r_shift_16) & 0x1F, 5) &&
                      read[i + 1] == PixelTable::widen((row[x] >> _rgb_g_shift_16) & 0x3F, 6) &&
                      read[i + 2] == PixelTable::widen((row[x] >> _rgb_b_shift_16) & 0x1F, 5),
                  "a pixel of the PNG differs from the frame's");
    }
    check(std::remove(path.c_str()) == 0 && entries(folder) == 0, "more than the PNG was written");
    destroy_bitmap(frame);
    return 0;
}
