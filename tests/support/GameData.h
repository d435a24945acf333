// Stand-in game data for unit tests: a temporary folder holding every file the
// game loads at start, as small pictures in plain colours, a short silent WAV
// and an empty MIDI tune, so the real Menu (and with it the World) can be
// built headless without the generated data. The battlefield pictures have the
// sizes the World's tests count on and each its own colour (artColour); the
// plane pictures have rows that differ, so a flipped copy shows. The folder is
// removed when the test binary ends.
#pragma once

#include <allegro.h>

#include <string>

class Menu;

namespace headless {

// Widths and colours of the stand-in pictures, for tests that look at pixels.
constexpr int TITLE_WIDTH = 448;     // pixels: TW of the pages
constexpr int TW = TITLE_WIDTH;      // the pages' own short name, for the page tests
constexpr int CROSSHAIR_SIZE = 32;   // pixels
constexpr int CROSSHAIR_DOT = 8;     // pixels: the opaque square in its middle

// Sizes of the battlefield stand-ins the World's tests measure against.
constexpr int PLANE_W = 64;
constexpr int PLANE_H = 32;
constexpr int ORK_W = 32;
constexpr int ORK_H = 34;

// The solid colour of a battlefield stand-in, by its file name
// ("Textures/orkrun0.bmp"); clear of magenta and of the sky.
int artColour(const char* file);

struct FixtureColours {
    int title;       // the title art
    int heading;     // every Off picture of a heading (MainOff, ...)
    int lit;         // every On picture
    int unlit;       // every Off picture of a button
    int crosshair;   // the opaque middle of every crosshair
};
// makecol values in the current colour depth (16-bit after headless::start).
FixtureColours fixtureColours();

// Writes every data file the game loads under `folder` (which must exist).
void writeGameData(const std::string& folder);

// A folder with the complete stand-in data, made once per test binary.
const std::string& gameDataFolder();

// A freshly built Menu on the stand-in data. Menus are never destroyed in the
// game; the tests keep every one reachable until the binary ends.
Menu& newMenu();

// Runs in `folder` for the lifetime of the object, then returns.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::string& folder);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::string previous;
};

}   // namespace headless
