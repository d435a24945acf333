// The program's entry: starts the library, checks the data, builds the one
// Menu, starts the library's timer and runs the frame loop until the Menu
// asks to quit. The frame loop runs the 40 ms logic ticks on the main thread
// at their due times (FrameLoop), so a tick and a frame never overlap.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "display/DisplayOutput.h"
#include "files/DataFiles.h"
#include "files/FileHeaders.h"
#include "files/GameFolders.h"
#include "files/Settings.h"
#include "files/TrialLoad.h"
#include "input/FocusWatch.h"
#include "input/RawMouse.h"
#include "platform/AlsaQuiet.h"
#include "platform/ShutdownSignals.h"
#include "replay/ReplaySession.h"
#include "screens/TuneChoice.h"

namespace {

constexpr int SCREEN_WIDTH = 1024;   // pixels
constexpr int SCREEN_HEIGHT = 768;   // pixels
constexpr int COLOUR_DEPTH = 16;     // bits per pixel
constexpr int SETTLE_MS = 100;       // pause between building the Menu and starting the timer
constexpr int WINDOW_MULTIPLE_MAX = 8;

constexpr const char* WINDOW_TITLE = "Flak Line";
constexpr const char* VERSION = "Flak Line 1.0";
constexpr const char* USAGE =
    "Usage: flakline [--window[=N]] [--scale sharp|whole] [--renderer gl|soft] [--verbose]\n"
    "                [--record FILE | --replay FILE | --verify FILE] [--version] [--help]\n"
    "  --window       run in a window, the largest whole multiple of 1024 x 768\n"
    "                 that fits the desktop, instead of fullscreen\n"
    "  --window=N     run in a window N times 1024 x 768 (1 to 8)\n"
    "  --scale MODE   sharp (default): fill the screen's height, mixing colours only\n"
    "                 where a screen pixel straddles two game pixels; whole: the\n"
    "                 largest whole multiple, exact square pixels, wider borders\n"
    "  --renderer R   gl: draw the picture with the graphics card; soft: scale it\n"
    "                 on the CPU. By default gl where a hardware renderer offers\n"
    "                 it, else soft\n"
    "  --verbose      print which renderer draws the picture, and why\n"
    "  --version      print the version and exit\n"
    "  -h, --help     show this text\n"
    "Keys: Alt+Enter or F11 switches between window and fullscreen, F12 saves\n"
    "a screenshot into $XDG_PICTURES_DIR/flakline (or ~/Pictures/flakline).\n";

// The game's allegro.cfg asks for the software synth, which needs real
// digital voices. On a machine without a sound device the sample driver falls
// back to the silent one and the synth then refuses to start, which would stop
// the whole game. Without a device there is nothing to hear anyway, so the game
// runs on without music, or silently, rather than not at all.
bool installSound()
{
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0)
        return true;
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0) {
        std::fprintf(stderr, "flakline: the music synth cannot start; playing without music\n");
        return true;
    }
    // The configuration names the sample driver too; with no such device
    // even the samples cannot start.
    if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) == 0) {
        std::fprintf(stderr, "flakline: no sound device; playing silently\n");
        return true;
    }
    return false;
}

// The library's mode is always a 1024 x 768 window, whatever the display:
// the game draws for that size, and DisplayOutput grows the window and
// scales the picture into it. Where it cannot (a server without a 32-bit
// visual), the library's own fullscreen is the next best, then its window.
bool setGraphicsMode(DisplayOutput& output, bool windowed)
{
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0 &&
        output.open())
        return true;
    output.presenter.reset();
    if (!windowed &&
        set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0)
        return true;
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0;
}

// "sharp" or "whole"; anything else is refused.
bool parseScale(const char* value, PictureFit::Mode* mode)
{
    if (std::strcmp(value, "sharp") == 0)
        *mode = PictureFit::Sharp;
    else if (std::strcmp(value, "whole") == 0)
        *mode = PictureFit::Whole;
    else
        return false;
    return true;
}

// Under X the library shows its message in a dialog of its own, which a
// player who started the game from a terminal may never see; the terminal
// gets the same line. Without a system driver the library already prints it.
int fail(const char* message)
{
    if (system_driver)
        std::fprintf(stderr, "flakline: %s\n", message);
    allegro_message("%s\n", message);
    return 1;
}

// Drops to text mode before the message, so it is not hidden behind the game.
int failInTextMode(const char* message)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    return fail(message);
}

}   // namespace

Menu* g_menu = nullptr;

int main(int argc, char** argv)
{
    bool windowed = false;
    int windowMultiple = 0;
    const char* scaleOption = nullptr;
    DisplayOutput::Renderer renderer = DisplayOutput::Chosen;
    bool verbose = false;
    ReplaySession replays;
    for (int i = 1; i < argc; i++) {
        const int replayOption = replays.takeOption(argc, argv, i);
        if (replayOption < 0)
            return 2;
        if (replayOption > 0)
            continue;
        if (std::strcmp(argv[i], "--window") == 0) {
            windowed = true;
        } else if (std::strncmp(argv[i], "--window=", 9) == 0) {
            char* end = nullptr;
            const long multiple = std::strtol(argv[i] + 9, &end, 10);
            if (*end != '\0' || multiple < 1 || multiple > WINDOW_MULTIPLE_MAX) {
                std::fprintf(stderr, "flakline: --window=N takes a whole number from 1 to %d\n",
                             WINDOW_MULTIPLE_MAX);
                return 2;
            }
            windowed = true;
            windowMultiple = static_cast<int>(multiple);
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scaleOption = argv[++i];
            PictureFit::Mode ignored;
            if (!parseScale(scaleOption, &ignored)) {
                std::fprintf(stderr, "flakline: --scale takes sharp or whole, not '%s'\n",
                             scaleOption);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            if (std::strcmp(value, "gl") == 0) {
                renderer = DisplayOutput::Gl;
            } else if (std::strcmp(value, "soft") == 0) {
                renderer = DisplayOutput::Soft;
            } else {
                std::fprintf(stderr, "flakline: --renderer takes gl or soft, not '%s'\n", value);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            std::fputs(ReplaySession::USAGE, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "flakline: unknown option '%s'\n%s", argv[i], USAGE);
            return 2;
        }
    }
    if (!replays.loadReplay())
        return 1;
    // Every data file is named relative to the game's data folder.
    GameFolders::enter();
    if (replays.mode == ReplaySession::Verify)
        return replays.verify();
    AlsaQuiet::silence();

    // Without a display the library cannot start at all, and the keyboard
    // and mouse would then crash on the missing system driver: report it as
    // the graphics failure it is.
    if (allegro_init() != 0)
        return fail("Graphics Initilization Failed");
    ShutdownSignals::install();
    // The library looks for its configuration beside the program, which in
    // the installed layout is not where the game's data folder is.
    if (GameFolders::installed())
        set_config_file("allegro.cfg");
    install_keyboard();
    install_mouse();
    set_color_depth(COLOUR_DEPTH);
    set_window_title(WINDOW_TITLE);
    // The command line's scale wins over the one kept in the settings.
    PictureFit::Mode scale = Settings::keptWholeScale() ? PictureFit::Whole : PictureFit::Sharp;
    if (scaleOption)
        parseScale(scaleOption, &scale);
    DisplayOutput output(windowed, windowMultiple, scale, renderer, verbose);
    if (!setGraphicsMode(output, windowed))
        return failInTextMode("Graphics Initilization Failed");
    DisplayOutput::watchCloseButton();

    // Every loader stores what it gets without testing it, so a missing or
    // damaged file is caught here, before anything is built from it: first a
    // header the loader would trip over, then a file it still does not load.
    const char* reason = nullptr;
    const char* bad = DataFiles::firstMissing(".", &reason);
    if (!bad && (bad = TrialLoad::firstRefused(".")))
        reason = "the library cannot load it";
    if (bad) {
        const std::string message =
            reason == FileHeaders::CANNOT_OPEN
                ? std::string("Missing or unreadable data file: ") + bad
                : std::string("Damaged data file: ") + bad + " (" + reason + ")";
        return failInTextMode(message.c_str());
    }

    g_menu = new Menu();
    // A playback starts from the options stored in its file instead.
    if (replays.mode != ReplaySession::Replay)
        Settings::restore(*g_menu);
    rest(SETTLE_MS);

    // The ticks are paced by the frame loop; the library's timer serves
    // its own services (the display refresh, rest, the music player).
    if (install_timer() != 0)
        return failInTextMode("Timer Initilization Failed");
    if (install_mouse() == -1)
        return failInTextMode("Mouse Initilization Failed");
    // The graphics mode stays set for this one.
    if (!installSound())
        return fail("Sound Initilization Failed");

    FocusWatch::install();
    RawMouse rawMouse;
    if (rawMouse.open())
        g_menu->readMickeys = RawMouse::readOpened;
    // After the mouse reader is chosen: a recording wraps it, a playback
    // replaces it.
    replays.attach(*g_menu);
    // A tune the player chose in an earlier run (or the recorded run started
    // with) plays again from the start.
    if (g_menu->currentTune != 0)
        play_midi(TuneChoice::tune(g_menu->currentTune, g_menu->tunes), 1);
    FrameLoop(g_menu, output.presenter ? &output : nullptr).run();

    replays.finish();
    Settings::store(*g_menu);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
