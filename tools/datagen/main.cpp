// flakline_datagen: writes the game's data into a game folder: the pictures
// of Menues/ and Textures/, the sound effects of sounds/, the tunes, the
// patch index for Allegro's MIDI synth and allegro.cfg.
//
//   flakline_datagen GAME_DIR
//
// Every byte follows from the sources alone, so two runs give identical
// files (the determinism test checks this). The spoken announcements need
// espeak-ng: without it the generator writes no sound effects and fails,
// rather than leave the game with stand-ins.
#include "Battlefield.h"
#include "FrontEnd.h"
#include "Icons.h"
#include "Panel.h"
#include "Patches.h"
#include "Sounds.h"
#include "Tunes.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/DataFiles.h"

namespace {

std::string gameDir;
int failures = 0;

void save(const Canvas& c, const std::string& name)
{
    if (!c.saveBmp(gameDir + "/" + name)) {
        std::fprintf(stderr, "flakline_datagen: cannot write %s/%s\n", gameDir.c_str(),
                     name.c_str());
        ++failures;
    }
}

void makeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "flakline_datagen: cannot make %s\n", path.c_str());
        ++failures;
    }
}

void writeFrontEnd()
{
    save(frontend::title(), DataFiles::TITLE[0]);
    // The game-over page shows only columns 175 to 363 of the scores
    // heading, so that word is centred on the cut rather than the plate.
    constexpr int SCORES_CUT_CENTRE = 175 + 189 / 2;   // pixels
    constexpr int PLATE_CENTRE = frontend::BUTTON_W / 2;
    struct Label {
        const char* text;
        int centre;
    };
    // In the order of the game's list, each button lit then unlit.
    static const Label labels[] = {{"MAIN MENU", PLATE_CENTRE}, {"START", PLATE_CENTRE},
                                   {"CREDITS", PLATE_CENTRE},   {"SCORES", SCORES_CUT_CENTRE},
                                   {"OPTIONS", PLATE_CENTRE},   {"EXIT", PLATE_CENTRE},
                                   {"BACK", PLATE_CENTRE}};
    static_assert(2 * std::size(labels) == DataFiles::BUTTONS.size());
    for (size_t i = 0; i < std::size(labels); ++i) {
        const Label& l = labels[i];
        save(frontend::button(l.text, true, l.centre), DataFiles::BUTTONS[2 * i]);
        save(frontend::button(l.text, false, l.centre), DataFiles::BUTTONS[2 * i + 1]);
    }
    for (size_t i = 0; i < DataFiles::CROSSHAIRS.size(); ++i)
        save(frontend::crosshair(static_cast<int>(i)), DataFiles::CROSSHAIRS[i]);
}

// Every file of the game's list must now be in the game folder: a picture a
// painter forgot would otherwise only show as a failed start of the game.
void checkComplete()
{
    for (const char* name : DataFiles::NAMES) {
        if (access((gameDir + "/" + name).c_str(), R_OK) != 0) {
            std::fprintf(stderr, "flakline_datagen: %s/%s was not made\n", gameDir.c_str(), name);
            ++failures;
        }
    }
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: flakline_datagen GAME_DIR\n");
        return 2;
    }
    gameDir = argv[1];
    // Only the built-in font and memory bitmaps are used: no display needed.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "flakline_datagen: cannot start Allegro\n");
        return 1;
    }
    makeFolder(gameDir);
    makeFolder(gameDir + "/Menues");
    makeFolder(gameDir + "/Textures");
    makeFolder(gameDir + "/sounds");
    writeFrontEnd();
    std::string iconError;
    if (!icons::write(gameDir, iconError)) {
        std::fprintf(stderr, "flakline_datagen: %s\n", iconError.c_str());
        ++failures;
    }
    for (const auto& [name, picture] : battlefield::all())
        save(picture, name);
    for (const auto& [name, picture] : panel::all())
        save(picture, name);
    for (const auto& [name, tune] : tunes::all()) {
        std::string error;
        if (!Score::write(tune, gameDir + "/" + name, error)) {
            std::fprintf(stderr, "flakline_datagen: %s\n", error.c_str());
            ++failures;
        }
    }
    std::string error;
    if (!patches::write(gameDir, error)) {
        std::fprintf(stderr, "flakline_datagen: %s\n", error.c_str());
        ++failures;
    }
    std::vector<std::pair<std::string, Audio>> effects;
    if (!sounds::all(gameDir + "/sounds", effects, error)) {
        std::fprintf(stderr, "flakline_datagen: %s\n", error.c_str());
        ++failures;
    }
    for (const auto& [name, sound] : effects)
        if (!sound.saveWav(gameDir + "/sounds/" + name)) {
            std::fprintf(stderr, "flakline_datagen: cannot write sounds/%s\n", name.c_str());
            ++failures;
        }
    checkComplete();
    return failures == 0 ? 0 : 1;
}
