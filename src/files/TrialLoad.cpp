/*
 * Runs each listed picture, sound and tune through the Allegro loader its extension selects, and
 * reports the first one that comes back null. A keeping trial parks the loaded objects in one
 * shared array, a slot per listed name. A take empties the slot and passes ownership to the
 * caller, or loads the file on the spot when the slot is empty. dropKept() frees what is still
 * parked, so it belongs after the loaders have run.
 */
#include "files/TrialLoad.h"

#include <array>
#include <cstring>
#include <string>

#include "files/DataFiles.h"
#include "files/FileHeaders.h"

namespace {

enum Kind { Other, Picture, Sound, Tune };

// The loaded file of each entry of DataFiles::NAMES, until a loader takes it.
// Start-up is the only writer, before the loaders run on the same thread.
std::array<void*, DataFiles::COUNT> kept{};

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
        return load_wav(path);
    case Tune:
        return load_midi(path);
    case Other:
        break;
    }
    return nullptr;
}

// The pointer carries no type, so `path` must have the same extension the object was loaded under.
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

const char* check(const char* folder, bool keep)
{
    std::string path;
    for (int i = 0; i < DataFiles::COUNT; i++) {
        const char* name = DataFiles::NAMES[i];
        if (kindOf(name) == Other)
            continue;
        path.assign(folder);
        path += '/';
        path += name;
        // Its own palette: a trial must not touch the one the game keeps.
        PALETTE palette;
        void* loaded = load(path.c_str(), palette);
        // The first refusal ends the trial; files kept before it stay in their slots until taken
        // or dropped.
        if (!loaded)
            return name;
        // A slot already filled by an earlier keeping trial holds on to its first object, and the
        // new copy is freed.
        if (keep && !kept[i])
            kept[i] = loaded;
        else
            destroy(name, loaded);
    }
    return nullptr;
}

void* take(const char* name, RGB* palette)
{
    for (int i = 0; i < DataFiles::COUNT; i++) {
        if (kept[i] && std::strcmp(DataFiles::NAMES[i], name) == 0) {
            void* loaded = kept[i];
            // Emptied before the handover, so dropKept() cannot destroy what the caller now owns.
            kept[i] = nullptr;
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

const char* TrialLoad::firstRefused(const char* folder)
{
    return check(folder, false);
}

const char* TrialLoad::firstRefusedKeeping(const char* folder)
{
    return check(folder, true);
}

BITMAP* TrialLoad::takeBitmap(const char* name, RGB* palette)
{
    // The cast holds only for a .bmp name, since take() picks the loader by extension.
    return static_cast<BITMAP*>(take(name, palette));
}

SAMPLE* TrialLoad::takeSample(const char* name)
{
    PALETTE unused;
    return static_cast<SAMPLE*>(take(name, unused));
}

MIDI* TrialLoad::takeMidi(const char* name)
{
    PALETTE unused;
    return static_cast<MIDI*>(take(name, unused));
}

void TrialLoad::dropKept()
{
    for (int i = 0; i < DataFiles::COUNT; i++) {
        if (kept[i])
            destroy(DataFiles::NAMES[i], kept[i]);
        // Without this a second call would destroy the same objects again.
        kept[i] = nullptr;
    }
}
