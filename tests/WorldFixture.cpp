/*
 * Generates a folder of small pictures once per process and gives each WorldTest a new World
 * loaded from it. SetUp starts the headless library, resets input and the random seed, builds the
 * World and then calls loadTestArt, which gets the folder from artDir and loads from inside it.
 * The first call of artDir writes the pictures; later calls reuse the folder name kept in a
 * file-level variable. Colours come from the file names through artColour, so a test can work out
 * what a picture looks like without opening it.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "support/Headless.h"

namespace worldtest {

namespace {

// A path below the art folder, which also decides the picture's colour, and its size in pixels.
struct ArtFile {
    const char* name;
    int w;
    int h;
};

// Every picture the World loads, with the size the tests give it.
const ArtFile ART[] = {
    {"Menues/conSabb.bmp", 40, 20},
    {"Menues/conMine.bmp", 40, 20},
    {"Menues/conNest.bmp", 40, 20},
    {"Menues/conCann.bmp", 40, 20},
    {"Menues/conScore.bmp", 120, 20},
    {"Menues/conBox.bmp", 60, 20},
    {"Menues/conBack.bmp", 130, 768},
    {"Textures/crosshair.bmp", 32, 32},
    {"Textures/orkfall0.bmp", 32, 32},
    {"Textures/orkfall1.bmp", 32, 32},
    {"Textures/orkfall2.bmp", 32, 32},
    {"Textures/orkfall3.bmp", 32, 32},
    {"Textures/orkfall4.bmp", 32, 32},
    {"Textures/orkfall5.bmp", 32, 32},
    {"Textures/orkgib0.bmp", 24, 24},
    {"Textures/orkgib1.bmp", 24, 24},
    {"Textures/orkgib2.bmp", 24, 24},
    {"Textures/orkgib3.bmp", 24, 24},
    {"Textures/orkgib4.bmp", 24, 24},
    {"Textures/orkgib5.bmp", 24, 24},
    {"Textures/orkgib6.bmp", 24, 24},
    {"Textures/orkgib7.bmp", 24, 24},
    {"Textures/orkgib8.bmp", 24, 24},
    {"Textures/orkgib9.bmp", 24, 24},
    {"Textures/orkDrift.bmp", 40, 60},
    {"Textures/chute0.bmp", 18, 20},
    {"Textures/chute1.bmp", 18, 20},
    {"Textures/chute2.bmp", 18, 20},
    {"Textures/chute3.bmp", 18, 20},
    {"Textures/orkrun0.bmp", ORK_W, ORK_H},
    {"Textures/orkrun1.bmp", ORK_W, ORK_H},
    {"Textures/orkrun2.bmp", ORK_W, ORK_H},
    {"Textures/orkrun3.bmp", ORK_W, ORK_H},
    {"Textures/orkrun4.bmp", ORK_W, ORK_H},
    {"Textures/orkrun5.bmp", ORK_W, ORK_H},
    {"Textures/orkrun6.bmp", ORK_W, ORK_H},
    {"Textures/orkrun7.bmp", ORK_W, ORK_H},
    {"Textures/pound0.bmp", ORK_W, ORK_H},
    {"Textures/pound1.bmp", ORK_W, ORK_H},
    {"Textures/pound2.bmp", ORK_W, ORK_H},
    {"Textures/pound3.bmp", ORK_W, ORK_H},
    {"Textures/pound4.bmp", ORK_W, ORK_H},
    {"Textures/pound5.bmp", ORK_W, ORK_H},
    {"Textures/bomb.bmp", 12, 20},
    {"Textures/bombDrift.bmp", 40, 60},
    {"Textures/biPlane.bmp", PLANE_W, PLANE_H},
    {"Textures/propPlane.bmp", PLANE_W, PLANE_H},
    {"Textures/jet.bmp", PLANE_W, PLANE_H},
    {"Textures/buss.bmp", PLANE_W, PLANE_H},
    {"Textures/propgib0.bmp", 24, 24},
    {"Textures/propgib1.bmp", 24, 24},
    {"Textures/propgib2.bmp", 24, 24},
    {"Textures/propgib3.bmp", 24, 24},
    {"Textures/propgib4.bmp", 24, 24},
    {"Textures/propgib5.bmp", 24, 24},
    {"Textures/propgib6.bmp", 24, 24},
    {"Textures/propgib7.bmp", 24, 24},
    {"Textures/smoke.bmp", 32, 32},
    {"Textures/canBar.bmp", 20, 60},
    {"Textures/canBase.bmp", 84, 24},
    {"Textures/canShield.bmp", 58, 30},
    {"Textures/gunner0.bmp", 24, 24},
    {"Textures/gunner1.bmp", 24, 24},
    {"Textures/gunner2.bmp", 24, 24},
    {"Textures/gunner3.bmp", 16, 19},
    {"Textures/bunker.bmp", 48, 20},
    {"Textures/mines0.bmp", 60, 10},
    {"Textures/mines1.bmp", 60, 10},
    {"Textures/mines2.bmp", 60, 10},
    {"Textures/MgTracer.bmp", 16, 16},
    {"Textures/MgShell.bmp", 16, 16},
    {"Textures/CanShell.bmp", 16, 16},
    {"Textures/Sabbot.bmp", 16, 16},
    {"Textures/water0.bmp", 64, 70},
    {"Textures/water1.bmp", 64, 70},
    {"Textures/water2.bmp", 64, 70},
    {"Textures/tsGrass0.bmp", 64, 70},
    {"Textures/tsGrass1.bmp", 64, 70},
    {"Textures/tsGrass2.bmp", 64, 70},
    {"Textures/splash.bmp", 16, 16},
};

// Empty until writeArt has run, which is how artDir knows whether the pictures still have to be
// made.
std::string folder;

// Matches four names in ART: biPlane, propPlane, jet and buss. The search is case-sensitive and
// looks at the whole path, so a new picture with one of these words in its name would get the
// plane pattern too.
bool isPlanePicture(const char* name)
{
    return std::strstr(name, "Plane") || std::strstr(name, "jet") || std::strstr(name, "buss");
}

// Needs the library started first, because it creates bitmaps and mixes colours; artDir sees to
// that.
void writeArt()
{
    char pattern[] = "/tmp/flakline-art-XXXXXX";
    folder = mkdtemp(pattern);
    (void)!system(("mkdir -p " + folder + "/Menues " + folder + "/Textures").c_str());
    for (const ArtFile& file : ART) {
        BITMAP* picture = create_bitmap(file.w, file.h);
        clear_to_color(picture, artColour(file.name));
        if (std::strcmp(file.name, "Textures/smoke.bmp") == 0)
            clear_to_color(picture, makecol(255, 255, 255));
        // Plane pictures: a see-through left column and rows that differ, so
        // a flipped copy can be told from the picture.
        if (isPlanePicture(file.name)) {
            // The red part grows by 8 per row, from 0 to 248 over the 32 rows of a plane, so no
            // two rows match. A picture higher than 32 rows would start to repeat at row 32.
            for (int r = 0; r < file.h; ++r)
                hline(picture, 0, r, file.w - 1, makecol(8 * r % 256, 100, 40));
            for (int r = 0; r < file.h; ++r)
                putpixel(picture, 0, r, makecol(255, 0, 255));
            // One mark off the middle row, drawn after the stripes so that they do not cover it.
            // In the flipped copy it moves from row 3 to row 28.
            putpixel(picture, 5, 3, makecol(255, 0, 255));
        }
        save_bitmap((folder + "/" + file.name).c_str(), picture, nullptr);
        destroy_bitmap(picture);
    }
}

}   // namespace

const char* artDir()
{
    headless::start();
    if (folder.empty())
        writeArt();
    return folder.c_str();
}

int artColour(const char* file)
{
    // A colour from the name, kept clear of magenta and of the sky.
    unsigned hash = 2166136261u;
    // Mixes in each character in turn, so the same name gives the same colour in every run. The
    // multiplication is unsigned and may wrap around.
    for (const char* c = file; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    // Red is even and at most 254, green takes the full range, and blue stops at 127. Magenta
    // needs a blue of 255, so no name can produce the see-through colour.
    return makecol(static_cast<int>(hash & 0x7f) * 2, static_cast<int>((hash >> 8) & 0xff),
                   static_cast<int>((hash >> 16) & 0x7f));
}

// loadAssets opens its pictures by relative path, so the working folder is switched for the call
// and then restored. A failed ASSERT returns from this helper only.
void loadTestArt(World& world)
{
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(artDir()), 0);
    world.loadAssets();
    ASSERT_EQ(chdir(previous), 0);
}

// These are Allegro's globals and outlive a World, so a key left down by one test would otherwise
// reach the next.
void releaseInput()
{
    for (int i = 0; i < KEY_MAX; ++i)
        key[i] = 0;
    mouse_b = 0;
}

// The seed is set before the World is built, so random numbers drawn while building or loading it
// are the same in each test.
void WorldTest::SetUp()
{
    headless::start();
    releaseInput();
    srand(1);
    world = new World();
    loadTestArt(*world);
}

void WorldTest::TearDown()
{
    releaseInput();
    delete world;
}

// Cannons and nests are taken off the field by their deployed flag, mine fields by having no
// charges left. The objects stay in their pools, so a test can deploy one again afterwards.
void WorldTest::clearDefences()
{
    for (Cannon* cannon : world->cannons)
        cannon->deployed = false;
    for (MachineGunNest* nest : world->nests)
        nest->deployed = false;
    for (MineField* field : world->mineFields)
        field->charges = 0;
}

}   // namespace worldtest
