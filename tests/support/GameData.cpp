/*
 * Builds a temporary folder of tiny pictures, sounds and tunes under the names the game loads, and
 * creates menus that read from it. The folder is made on first use, shared by all later calls and
 * removed when the process exits. Each file's content is chosen by its name: the ending picks the
 * format, and for pictures the group or prefix picks size and colour. Allegro has to be set up
 * first, since bitmaps and colours depend on the current colour depth.
 */
#include "support/GameData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/Menu.h"
#include "files/DataFiles.h"
#include "files/Paths.h"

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

// Longer prefixes must stand before shorter ones they begin with: "Textures/bombDrift" comes
// before "Textures/bomb", or the drifting picture would come out as 12 by 20 instead of 40 by 60.
struct ArtSize {
    const char* prefix;   // of the file name; the first match counts
    int w;
    int h;
};

// The battlefield stand-ins' sizes, in pixels.
constexpr ArtSize ART_SIZES[] = {
    {"Menues/conScore", 120, 20},
    {"Menues/conBox", 60, 20},
    {"Menues/conBack", 130, 768},
    {"Menues/con", 40, 20},
    {"Textures/crosshair", 32, 32},
    {"Textures/orkfall", 32, 32},
    {"Textures/orkgib", 24, 24},
    {"Textures/orkDrift", 40, 60},
    {"Textures/chute", 18, 20},
    {"Textures/orkrun", headless::ORK_W, headless::ORK_H},
    {"Textures/pound", headless::ORK_W, headless::ORK_H},
    {"Textures/bombDrift", 40, 60},
    {"Textures/bomb", 12, 20},
    {"Textures/propgib", 24, 24},
    {"Textures/smoke", 32, 32},
    {"Textures/canBar", 20, 60},
    {"Textures/canBase", 84, 24},
    {"Textures/canShield", 58, 30},
    {"Textures/gunner3", 16, 19},
    {"Textures/gunner", 24, 24},
    {"Textures/bunker", 48, 20},
    {"Textures/mines", 60, 10},
    {"Textures/water", 64, 70},
    {"Textures/tsGrass", 64, 70},
};
constexpr int OTHER_ART_SIZE = 16;   // pixels: shells, casings, tracer, splash

bool endsWith(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    // The length is compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

void writeBytes(const std::string& path, const unsigned char* bytes, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A file that cannot be opened is skipped without a message.
    if (!file)
        return;
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);
}

// Takes any range of C strings; comparing with a std::string checks the characters, not the
// pointers.
template <typename Group> bool inGroup(const std::string& name, const Group& group)
{
    for (const char* member : group) {
        if (name == member)
            return true;
    }
    return false;
}

// A battlefield picture: one solid colour of its own, except the smoke mask
// (white, fully dense) and the planes (see the header).
BITMAP* battlefieldPicture(const std::string& name)
{
    int w = OTHER_ART_SIZE;
    int h = OTHER_ART_SIZE;
    // Planes take their size from the header's constants and skip the prefix table altogether.
    const bool plane = inGroup(name, DataFiles::PLANE_ART);
    if (plane) {
        w = headless::PLANE_W;
        h = headless::PLANE_H;
    }
    for (const ArtSize& size : ART_SIZES) {
        if (!plane && name.compare(0, std::strlen(size.prefix), size.prefix) == 0) {
            w = size.w;
            h = size.h;
            break;
        }
    }
    // The caller owns the returned bitmap and has to destroy it.
    BITMAP* picture = create_bitmap(w, h);
    clear_to_color(picture, headless::artColour(name.c_str()));
    if (name == "Textures/smoke.bmp")
        clear_to_color(picture, makecol(255, 255, 255));
    // Each row gets its own red so that a shifted or flipped row shows. The red is 8 * r modulo
    // 256, so row 31 has 248 and row 32 starts again at 0. The see-through pixels come last, or
    // the lines would cover them.
    if (plane) {
        // A see-through left column and one see-through pixel off the middle
        // row, so the flip shows in the magenta too.
        for (int r = 0; r < h; ++r)
            hline(picture, 0, r, w - 1, makecol(8 * r % 256, 100, 40));
        for (int r = 0; r < h; ++r)
            putpixel(picture, 0, r, makecol(255, 0, 255));
        putpixel(picture, 5, 3, makecol(255, 0, 255));
    }
    return picture;
}

bool isBattlefieldArt(const std::string& name)
{
    return inGroup(name, DataFiles::PANEL) || inGroup(name, DataFiles::ORK_ART) ||
           inGroup(name, DataFiles::PLANE_ART) || inGroup(name, DataFiles::WRECK_ART) ||
           inGroup(name, DataFiles::DEFENCE_ART) || inGroup(name, DataFiles::TERRAIN_ART);
}

// Battlefield art is sorted out first, which leaves the name checks below to the pictures of the
// menu pages.
void savePicture(const std::string& path, const std::string& name)
{
    if (isBattlefieldArt(name)) {
        BITMAP* picture = battlefieldPicture(name);
        save_bitmap(path.c_str(), picture, nullptr);
        destroy_bitmap(picture);
        return;
    }
    const headless::FixtureColours colours = headless::fixtureColours();
    // Without a slash, find gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    const std::string base = name.substr(name.find('/') + 1);
    BITMAP* picture = nullptr;
    if (base == "title.bmp") {
        picture = create_bitmap(headless::TITLE_WIDTH, TITLE_HEIGHT);
        clear_to_color(picture, colours.title);
    } else if (base.compare(0, 9, "crosshair") == 0 && name.compare(0, 7, "Menues/") == 0) {
        // See-through but for a square in the middle, like a real crosshair.
        picture = create_bitmap(headless::CROSSHAIR_SIZE, headless::CROSSHAIR_SIZE);
        clear_to_color(picture, makecol(255, 0, 255));
        // Centres the dot. The end is one less than start plus size because rectfill paints both
        // corners: a dot of 8 in a picture of 32 would fill 12 to 19.
        const int from = (headless::CROSSHAIR_SIZE - headless::CROSSHAIR_DOT) / 2;
        const int to = from + headless::CROSSHAIR_DOT - 1;
        rectfill(picture, from, from, to, to, colours.crosshair);
    } else {
        picture = create_bitmap(SMALL_SIZE, SMALL_SIZE);
        const bool on = endsWith(base, "On.bmp");
        const bool off = endsWith(base, "Off.bmp");
        // This name also ends in "Off.bmp", so the heading has to be tested before the plain unlit
        // case below.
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

// Removes files and empty folders alike; a result other than 0 makes nftw stop the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

// Empty until the folder exists, which is how gameDataFolder knows whether it still has to be
// made.
std::string createdFolder;

// FTW_DEPTH visits a folder after its contents, so it is empty when its turn comes, and FTW_PHYS
// keeps the walk from following links out of the folder.
void removeCreatedFolder()
{
    if (!createdFolder.empty())
        nftw(createdFolder.c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

}   // namespace

namespace headless {

// An FNV-1a hash, so a name has the same colour in every run. Blue stays at 127 or below, while
// magenta and the sky both have 255. Low hash bits of 0x40FF7F, for example, give red 254, green
// 255 and blue 64.
int artColour(const char* file)
{
    // A colour from the name, kept clear of magenta and of the sky.
    unsigned hash = 2166136261u;
    for (const char* c = file; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return makecol(static_cast<int>(hash & 0x7f) * 2, static_cast<int>((hash >> 8) & 0xff),
                   static_cast<int>((hash >> 16) & 0x7f));
}

// Worked out on each call because makecol's result depends on the colour depth in force. The
// values must keep the order of the struct's fields.
FixtureColours fixtureColours()
{
    return {makecol(255, 255, 0), makecol(0, 0, 255), makecol(0, 255, 0), makecol(255, 0, 0),
            makecol(255, 255, 255)};
}

void writeGameData(const std::string& folder)
{
    // The subfolders come first, since writing a file does not create the folder it goes into.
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

// If no folder can be made the name stays empty, and the next call tries again.
const std::string& gameDataFolder()
{
    if (createdFolder.empty()) {
        char pattern[] = "/tmp/flakline-data-XXXXXX";
        if (mkdtemp(pattern)) {
            createdFolder = pattern;
            writeGameData(createdFolder);
            // Registered after the string was constructed, so at exit it runs before the string is
            // destroyed.
            atexit(removeCreatedFolder);
        }
    }
    return createdFolder;
}

// Each call gives a new menu with the high scores loaded. The vector holds pointers, so earlier
// references stay valid when it grows.
Menu& newMenu()
{
    // Held through a pointer that is never freed, so the menus stay reachable
    // at exit and the leak checker does not count them.
    static std::vector<Menu*>* menus = new std::vector<Menu*>();
    // The menu is built inside the data folder so that relative file names resolve there; the old
    // folder returns when this goes out of scope.
    ScopedWorkingDir inData(gameDataFolder());
    menus->push_back(new Menu());
    menus->back()->loadHighScores(Paths::of(gameDataFolder()).highScoreSource());
    return *menus->back();
}

// The working directory belongs to the whole process, so other threads see the change too.
ScopedWorkingDir::ScopedWorkingDir(const std::string& folder)
{
    // With a null buffer getcwd allocates the text itself, so it is copied and then freed. If it
    // fails, "." makes the destructor stay where it is.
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
