/*
 * Checks the game's data files in list order and reports the first that cannot be read or does not
 * begin with the bytes its extension calls for.
 */
#include "app/DataFiles.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int SIGNATURE_BYTES = 4;

// The signature a file of this name must start with; "" asks only for one
// readable byte.
const char* signatureFor(const char* path)
{
    // The extension is compared with case, so ".BMP" falls through to the one-byte test.
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return "";
    if (std::strcmp(dot, ".bmp") == 0)
        return "BM";
    if (std::strcmp(dot, ".wav") == 0)
        return "RIFF";
    if (std::strcmp(dot, ".mid") == 0)
        return "MThd";
    return "";
}

}   // namespace

bool DataFiles::readable(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char head[SIGNATURE_BYTES] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    const char* signature = signatureFor(path);
    const size_t wanted = std::strlen(signature);
    if (wanted == 0)
        return got > 0;
    // A file shorter than its signature fails on length: a .wav holding just "RIF" gives got 3
    // against wanted 4.
    return got >= wanted && std::memcmp(head, signature, wanted) == 0;
}

const char* DataFiles::firstMissing(const char* folder)
{
    std::string path;
    for (const char* name : NAMES) {
        path.assign(folder);
        path += '/';
        path += name;
        if (!readable(path.c_str()))
            return name;
    }
    return nullptr;
}
