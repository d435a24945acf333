/*
 * Turns a 16-bit frame into a PNG held in memory, then stores it under a name built from the local
 * time. take() wraps save() and turns its path or error into the line for the player. The PNG is
 * complete before any file is opened, so a failed encoding leaves no file behind. isShotName()
 * recognises the same names from their shape, using the shared prefix and suffix.
 */
#include "display/ScreenshotWriter.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <png.h>
#include <vector>

#include "display/PixelTable.h"
#include "files/AtomicFile.h"
#include "files/UserFolders.h"

namespace {

constexpr const char* PREFIX = "flakline_";
constexpr const char* SUFFIX = ".png";
constexpr const char* STAMP_FORMAT = "%Y-%m-%d_%H-%M-%S";
// Must change together with STAMP_FORMAT, or isShotName() stops recognising the names save()
// builds.
constexpr const char* STAMP_PATTERN = "dddd-dd-dd_dd-dd-dd";   // d: a digit
constexpr int FIRST_NUMBER = 2;                                // the second shot of a second is -2

// The shot's PNG in memory, its colours as the presenters show them.
bool encode(const BITMAP* frame, std::string& png)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(frame->w) * frame->h * 3);
    std::size_t at = 0;
    for (int y = 0; y < frame->h; y++) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(frame->line[y]);
        for (int x = 0; x < frame->w; x++) {
            // Bytes go out in the order red, green, blue, as PNG_FORMAT_RGB expects. Green has six
            // bits, hence its wider mask.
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
    // The first call only measures.
    png_alloc_size_t size = 0;
    // The row stride of 0 tells libpng that the rows lie packed without padding, as the loop above
    // filled them.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return false;
    png.resize(size);
    if (!png_image_write_to_memory(&image, &png[0], &size, 0, pixels.data(), 0, nullptr))
        return false;
    // The second call sets size to the bytes really written, so the string ends where the PNG
    // does.
    png.resize(size);
    return true;
}

std::string nameOf(const std::string& path)
{
    // With no slash, rfind gives npos, and adding 1 wraps to 0: the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

}   // namespace

std::string ScreenshotWriter::save(const BITMAP* frame, const std::string& folder,
                                   std::string& error)
{
    if (folder.empty()) {
        error = "no pictures folder (neither XDG_PICTURES_DIR nor HOME names one)";
        return std::string();
    }
    if (!UserFolders::create(folder, error))
        return std::string();
    std::string png;
    if (!encode(frame, png)) {
        error = "cannot encode the picture";
        return std::string();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, STAMP_FORMAT, &local);
    const std::string first = folder + "/" + PREFIX + stamp + SUFFIX;
    // nameFor(0) is the plain name, nameFor(1) ends in -2 and nameFor(2) in -3.
    const auto nameFor = [&](int taken) {
        return taken == 0 ? first
                          : folder + "/" + PREFIX + stamp + "-" +
                                std::to_string(taken - 1 + FIRST_NUMBER) + SUFFIX;
    };
    AtomicFile file;
    std::string path;
    std::string problem;
    // The || keeps commitNew from running when openNew failed; either one leaves its reason in
    // problem.
    if (!file.openNew(first, problem) ||
        !file.commitNew(png, AtomicFile::modeFor(first), nameFor, path, problem)) {
        error = "cannot write " + first + ": " + problem;
        return std::string();
    }
    return path;
}

std::string ScreenshotWriter::take(const BITMAP* frame, const std::string& folder)
{
    std::string error;
    const std::string path = save(frame, folder, error);
    if (path.empty()) {
        std::fprintf(stderr, "flakline: screenshot not saved: %s\n", error.c_str());
        return "screenshot failed: " + error;
    }
    return "saved " + nameOf(path);
}

bool ScreenshotWriter::isShotName(const std::string& name)
{
    const std::string prefix = PREFIX;
    const std::string suffix = SUFFIX;
    const std::string pattern = STAMP_PATTERN;
    // The shortest name has 9 + 19 + 4 = 32 characters. Checking that first keeps the indexing
    // below in range and stops the suffix from overlapping the stamp. compare gives 0 for a match,
    // so any other value rejects the name.
    if (name.size() < prefix.size() + pattern.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix))
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (pattern[i] == 'd' ? c < '0' || c > '9' : c != pattern[i])
            return false;
    }
    // The rest is nothing, or a dash and a number.
    const std::size_t end = name.size() - suffix.size();
    std::size_t at = prefix.size() + pattern.size();
    if (at == end)
        return true;
    // The ++at steps past the dash, so a dash with no digit after it is refused.
    if (name[at] != '-' || ++at == end)
        return false;
    for (; at < end; ++at)
        if (name[at] < '0' || name[at] > '9')
            return false;
    return true;
}
