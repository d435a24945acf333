#include "files/TrialLoad.h"

#include <allegro.h>

#include <cstring>
#include <string>

#include "files/DataFiles.h"
#include "files/FileHeaders.h"

bool TrialLoad::loads(const char* path)
{
    const char* extension = FileHeaders::extension(path);
    if (std::strcmp(extension, ".bmp") == 0) {
        // Its own palette: a trial must not touch the one the game keeps.
        PALETTE palette;
        BITMAP* picture = load_bitmap(path, palette);
        if (!picture)
            return false;
        destroy_bitmap(picture);
        return true;
    }
    if (std::strcmp(extension, ".wav") == 0) {
        SAMPLE* sound = load_wav(path);
        if (!sound)
            return false;
        destroy_sample(sound);
        return true;
    }
    if (std::strcmp(extension, ".mid") == 0) {
        MIDI* tune = load_midi(path);
        if (!tune)
            return false;
        destroy_midi(tune);
        return true;
    }
    return true;
}

const char* TrialLoad::firstRefused(const char* folder)
{
    std::string path;
    for (const char* name : DataFiles::NAMES) {
        path.assign(folder);
        path += '/';
        path += name;
        if (!loads(path.c_str()))
            return name;
    }
    return nullptr;
}
