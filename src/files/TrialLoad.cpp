/*
 * Loads the listed data files by their extension and either destroys each result at once or holds
 * it for a taker. A check walks DataFiles::NAMES and stops at the first refusal; the keeping form
 * fills `kept`, where slot i belongs to NAMES[i]. The take functions empty those slots, and the
 * destructor frees what is left. The slots are untyped, so the extension in the name has to pick
 * the loader and the destroyer alike.
 */
#include "files/TrialLoad.h"

#include <array>
#include <cstring>
#include <string>

#include "files/DataFiles.h"
#include "files/FileHeaders.h"
#include "files/WaveFile.h"

namespace {

enum Kind { Other, Picture, Sound, Tune };

Kind kindOf(const char* path)
{
    const char* extension = FileHeaders::extension(path);
    if (std::strcmp(extension, ".bmp") == 0)
        return Picture;
    if (std::strcmp(extension, ".wav") == 0)
        return Sound;
    if (std::strcmp(extension, ".mid") == 0)
        return Tune;
    return Other;
}

// The library's object for `path`, or nullptr when it refuses the file.
void* load(const char* path, RGB* palette)
{
    switch (kindOf(path)) {
    case Picture:
        return load_bitmap(path, palette);
    case Sound:
        return WaveFile::load(path);
    case Tune:
        return load_midi(path);
    case Other:
        break;
    }
    return nullptr;
}

// Only the extension of `path` matters here, so the bare listed name serves for an object loaded
// from a longer path.
void destroy(const char* path, void* loaded)
{
    switch (kindOf(path)) {
    case Picture:
        destroy_bitmap(static_cast<BITMAP*>(loaded));
        break;
    case Sound:
        destroy_sample(static_cast<SAMPLE*>(loaded));
        break;
    case Tune:
        destroy_midi(static_cast<MIDI*>(loaded));
        break;
    case Other:
        break;
    }
}

// Keeps what loaded in `kept` when it is given.
const char* check(const char* folder, std::array<void*, DataFiles::COUNT>* kept)
{
    std::string path;
    for (int i = 0; i < DataFiles::COUNT; i++) {
        const char* name = DataFiles::NAMES[i];
        // load() returns nullptr for these too, which would pass for a refusal.
        if (kindOf(name) == Other)
            continue;
        path.assign(folder);
        path += '/';
        path += name;
        // Its own palette: a trial must not touch the one the game keeps.
        PALETTE palette;
        void* loaded = load(path.c_str(), palette);
        // Files kept before the refused one stay in their slots until they are taken or dropped.
        if (!loaded)
            return name;
        // A slot still full from an earlier call keeps its object, and the new copy is destroyed
        // rather than leaked.
        if (kept && !(*kept)[i])
            (*kept)[i] = loaded;
        else
            destroy(name, loaded);
    }
    return nullptr;
}

void* take(TrialLoad* from, const char* name, RGB* palette)
{
    for (int i = 0; from && i < DataFiles::COUNT; i++) {
        if (from->kept[i] && std::strcmp(DataFiles::NAMES[i], name) == 0) {
            void* loaded = from->kept[i];
            // Emptying the slot passes ownership to the caller; a second request for the name then
            // loads a fresh object.
            from->kept[i] = nullptr;
            return loaded;
        }
    }
    return load(name, palette);
}

}   // namespace

bool TrialLoad::loads(const char* path)
{
    if (kindOf(path) == Other)
        return true;
    PALETTE palette;
    void* loaded = load(path, palette);
    if (!loaded)
        return false;
    destroy(path, loaded);
    return true;
}

TrialLoad::TrialLoad() : kept{} {}

TrialLoad::~TrialLoad()
{
    dropKept();
}

const char* TrialLoad::firstRefused(const char* folder)
{
    return check(folder, nullptr);
}

const char* TrialLoad::firstRefusedKeeping(const char* folder)
{
    return check(folder, &kept);
}

BITMAP* TrialLoad::takeBitmap(TrialLoad* from, const char* name, RGB* palette)
{
    // The cast is unchecked, so `name` must carry the extension that fits the function called.
    return static_cast<BITMAP*>(take(from, name, palette));
}

SAMPLE* TrialLoad::takeSample(TrialLoad* from, const char* name)
{
    PALETTE unused;
    return static_cast<SAMPLE*>(take(from, name, unused));
}

MIDI* TrialLoad::takeMidi(TrialLoad* from, const char* name)
{
    PALETTE unused;
    return static_cast<MIDI*>(take(from, name, unused));
}

void TrialLoad::dropKept()
{
    for (int i = 0; i < DataFiles::COUNT; i++) {
        if (kept[i])
            destroy(DataFiles::NAMES[i], kept[i]);
        // Cleared so that the destructor, running after an explicit call, destroys nothing twice.
        kept[i] = nullptr;
    }
}
