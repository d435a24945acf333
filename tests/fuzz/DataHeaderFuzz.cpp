// Fuzz target for the data-file header checks: the first byte picks the kind
// (picture, sound, tune), the rest is the file. Whatever the bytes, a check
// must stay inside them; and whatever a check accepts is then handed to the
// library's own loader, which must come back without a crash, an abort or an
// allocation beyond what the game's art can need, and a picture it returns
// must be of the sizes the check allows.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "files/FileHeaders.h"

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "data header fuzz: %s\n", what);
        std::abort();
    }
}

std::string scratchPath(const char* extension)
{
    return "/tmp/flakline-fuzz-" + std::to_string(getpid()) + extension;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int kind = data[0] % 3;
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;
    const char* extensions[] = {".bmp", ".wav", ".mid"};
    const char* reason = kind == 0   ? FileHeaders::checkBmp(file, fileSize, fileSize)
                         : kind == 1 ? FileHeaders::checkWav(file, fileSize, fileSize)
                                     : FileHeaders::checkMidi(file, fileSize, fileSize);
    if (reason)
        return 0;

    const std::string path = scratchPath(extensions[kind]);
    check(writeFile(path, file, fileSize), "cannot write the scratch file");
    if (kind == 0) {
        PALETTE palette;
        if (BITMAP* picture = load_bitmap(path.c_str(), palette)) {
            check(picture->w >= 1 && picture->w <= FileHeaders::MAX_PICTURE_SIDE &&
                      picture->h >= 1 && picture->h <= FileHeaders::MAX_PICTURE_SIDE,
                  "a picture of a size the check refuses");
            destroy_bitmap(picture);
        }
    } else if (kind == 1) {
        if (SAMPLE* sound = load_wav(path.c_str()))
            destroy_sample(sound);
    } else {
        if (MIDI* tune = load_midi(path.c_str()))
            destroy_midi(tune);
    }
    std::remove(path.c_str());
    return 0;
}
