#include "support/GameData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/DataFiles.h"
#include "app/Menu.h"

namespace {

constexpr int SMALL_SIZE = 8;   // pixels, every picture without a size of its own
constexpr int TITLE_HEIGHT = 16;

// A WAV of four silent 8-bit samples: the smallest file load_wav accepts.
const unsigned char SILENT_WAV[] = {
    'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
    16,  0,   0,   0,   1,   0,   1,   0,   0x11, 0x2B, 0,   0,   0x11, 0x2B, 0,   0,
    1,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   128,  128,  128, 128,
};

// A one-track MIDI file holding only its end-of-track event.
const unsigned char EMPTY_MIDI[] = {
    'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0,
    96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0,
};

bool endsWith(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

void writeBytes(const std::string& path, const unsigned char* bytes, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);
}

void savePicture(const std::string& path, const std::string& name)
{
    const headless::FixtureColours colours = headless::fixtureColours();
    const std::string base = name.substr(name.find('/') + 1);
    BITMAP* picture = nullptr;
    if (base == "title.bmp") {
        picture = create_bitmap(headless::TITLE_WIDTH, TITLE_HEIGHT);
        clear_to_color(picture, colours.title);
    } else if (base.compare(0, 9, "crosshair") == 0 && name.compare(0, 7, "Menues/") == 0) {
        // See-through but for a square in the middle, like a real crosshair.
        picture = create_bitmap(headless::CROSSHAIR_SIZE, headless::CROSSHAIR_SIZE);
        clear_to_color(picture, makecol(255, 0, 255));
        const int from = (headless::CROSSHAIR_SIZE - headless::CROSSHAIR_DOT) / 2;
        const int to = from + headless::CROSSHAIR_DOT - 1;
        rectfill(picture, from, from, to, to, colours.crosshair);
    } else {
        picture = create_bitmap(SMALL_SIZE, SMALL_SIZE);
        const bool on = endsWith(base, "On.bmp");
        const bool off = endsWith(base, "Off.bmp");
        const bool heading = base == "MainOff.bmp";
        int colour = makecol(90, 90, 90);
        if (on)
            colour = colours.lit;
        else if (heading)
            colour = colours.heading;
        else if (off)
            colour = colours.unlit;
        clear_to_color(picture, colour);
    }
    save_bitmap(path.c_str(), picture, nullptr);
    destroy_bitmap(picture);
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

std::string createdFolder;

void removeCreatedFolder()
{
    if (!createdFolder.empty())
        nftw(createdFolder.c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

}   // namespace

namespace headless {

FixtureColours fixtureColours()
{
    return {makecol(255, 255, 0), makecol(0, 0, 255), makecol(0, 255, 0), makecol(255, 0, 0),
            makecol(255, 255, 255)};
}

void writeGameData(const std::string& folder)
{
    for (const char* folderName : {"Menues", "Textures", "sounds"})
        mkdir((folder + "/" + folderName).c_str(), 0755);
    for (const char* name : DataFiles::NAMES) {
        const std::string path = folder + "/" + name;
        if (endsWith(path, ".bmp"))
            savePicture(path, name);
        else if (endsWith(path, ".wav"))
            writeBytes(path, SILENT_WAV, sizeof SILENT_WAV);
        else if (endsWith(path, ".mid"))
            writeBytes(path, EMPTY_MIDI, sizeof EMPTY_MIDI);
    }
}

const std::string& gameDataFolder()
{
    if (createdFolder.empty()) {
        char pattern[] = "/tmp/flakline-data-XXXXXX";
        if (mkdtemp(pattern)) {
            createdFolder = pattern;
            writeGameData(createdFolder);
            atexit(removeCreatedFolder);
        }
    }
    return createdFolder;
}

Menu& newMenu()
{
    // Held through a pointer that is never freed, so the menus stay reachable
    // at exit and the leak checker does not count them.
    static std::vector<Menu*>* menus = new std::vector<Menu*>();
    ScopedWorkingDir inData(gameDataFolder());
    menus->push_back(new Menu());
    return *menus->back();
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& folder)
{
    char* here = getcwd(nullptr, 0);
    previous = here ? here : ".";
    std::free(here);
    if (chdir(folder.c_str()) != 0)
        std::perror("ScopedWorkingDir");
}

ScopedWorkingDir::~ScopedWorkingDir()
{
    if (chdir(previous.c_str()) != 0)
        std::perror("ScopedWorkingDir");
}

}   // namespace headless
