// The program's entry: starts the library, checks the data, builds the one
// Menu, starts the library's timer and runs the frame loop until the Menu
// asks to quit. The frame loop runs the 40 ms logic ticks on the main thread
// at their due times (FrameLoop), so a tick and a frame never overlap.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "files/AtomicFile.h"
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

constexpr const char* WINDOW_TITLE = "Flak Line";
constexpr const char* VERSION = "Flak Line 1.0";
constexpr const char* USAGE =
    "Usage: flakline [--window] [--record FILE | --replay FILE | --verify FILE]\n"
    "                [--version] [--help]\n"
    "  --window     run in a 1024 x 768 window instead of fullscreen\n"
    "  --version    print the version and exit\n"
    "  -h, --help   show this text\n";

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

// Fullscreen first; when that mode cannot be set the window is the next best.
bool setGraphicsMode(bool windowed)
{
    if (!windowed &&
        set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0)
        return true;
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0;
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
    ReplaySession replays;
    for (int i = 1; i < argc; i++) {
        const int replayOption = replays.takeOption(argc, argv, i);
        if (replayOption < 0)
            return 2;
        if (replayOption > 0)
            continue;
        if (std::strcmp(argv[i], "--window") == 0) {
            windowed = true;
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
    // From here a shutdown signal only asks the game to quit, which it does
    // at its first frame; --verify above stays stoppable with Ctrl-C.
    ShutdownSignals::install();
    // After entering the game folder, which the table's name is relative to.
    AtomicFile::removeLeftovers({Settings::file(), GameFolders::highScoreFile(),
                                 ReplaySession::lastReplayPath(), replays.path});
    AlsaQuiet::silence();

    // Without a display the library cannot start at all, and the keyboard
    // and mouse would then crash on the missing system driver: report it as
    // the graphics failure it is. A shutdown signal that lands in the
    // library's own handlers while it starts crashes it, so it is held until
    // the game's handlers are back.
    if (ShutdownSignals::around([] { return allegro_init(); }) != 0)
        return fail("Graphics Initilization Failed");
    // The library looks for its configuration beside the program, which in
    // the installed layout is not where the game's data folder is.
    if (GameFolders::installed())
        set_config_file("allegro.cfg");
    install_keyboard();
    install_mouse();
    set_color_depth(COLOUR_DEPTH);
    set_window_title(WINDOW_TITLE);
    if (!setGraphicsMode(windowed))
        return failInTextMode("Graphics Initilization Failed");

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
    FrameLoop(g_menu).run();

    replays.finish();
    Settings::store(*g_menu);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
