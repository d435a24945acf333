#include "display/ScreenshotWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <png.h>
#include <sys/stat.h>
#include <vector>

#include "display/PixelTable.h"

namespace {

constexpr int MAX_SAME_SECOND = 100;   // shots in one second before giving up

// Every missing folder of `path` in turn, like mkdir -p.
bool makeFolders(const std::string& path)
{
    for (std::string::size_type slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}   // namespace

std::string ScreenshotWriter::save(const BITMAP* frame, const std::string& folder,
                                   std::string& error)
{
    if (folder.empty()) {
        error = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
        return std::string();
    }
    if (!makeFolders(folder)) {
        error = "cannot make the folder " + folder;
        return std::string();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // Two shots in the same second get a number, never overwrite.
    std::string path = folder + "/flakline_" + stamp + ".png";
    for (int n = 2; exists(path) && n <= MAX_SAME_SECOND; n++)
        path = folder + "/flakline_" + stamp + "-" + std::to_string(n) + ".png";
    if (exists(path)) {
        error = "too many screenshots this second in " + folder;
        return std::string();
    }

    // The colours as the presenters show them.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(frame->w) * frame->h * 3);
    std::size_t at = 0;
    for (int y = 0; y < frame->h; y++) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(frame->line[y]);
        for (int x = 0; x < frame->w; x++) {
            pixels[at++] = static_cast<unsigned char>(
                PixelTable::widen((row[x] >> _rgb_r_shift_16) & 0x1F, 5));
            pixels[at++] = static_cast<unsigned char>(
                PixelTable::widen((row[x] >> _rgb_g_shift_16) & 0x3F, 6));
            pixels[at++] = static_cast<unsigned char>(
                PixelTable::widen((row[x] >> _rgb_b_shift_16) & 0x1F, 5));
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame->w);
    image.height = static_cast<png_uint_32>(frame->h);
    image.format = PNG_FORMAT_RGB;
    // Written under another name and renamed, so the picture appears whole
    // or not at all.
    const std::string partial = path + ".part";
    if (!png_image_write_to_file(&image, partial.c_str(), 0, pixels.data(), 0, nullptr) ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        std::remove(partial.c_str());
        return std::string();
    }
    return path;
}

void ScreenshotWriter::take(const BITMAP* frame, const std::string& folder)
{
    std::string error;
    if (save(frame, folder, error).empty())
        std::fprintf(stderr, "flakline: screenshot not saved: %s\n", error.c_str());
}
