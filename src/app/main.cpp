// The program's entry: starts the library, checks the data, builds the one
// Menu, starts the 40 ms logic timer and runs the frame loop until the Menu
// asks to quit.
//
// The timer callback only counts due ticks; the frame loop runs them on the
// main thread before it draws. So a tick and a frame never overlap without a
// lock, and the game still advances one tick per 40 ms of real time.
#include <allegro.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/DataFiles.h"
#include "app/Menu.h"
#include "app/ReplaySession.h"
#include "world/World.h"

namespace {

constexpr int SCREEN_WIDTH = 1024;   // pixels
constexpr int SCREEN_HEIGHT = 768;   // pixels
constexpr int COLOUR_DEPTH = 16;     // bits per pixel
constexpr int TICK_MS = 40;          // 25 logic ticks per second
constexpr int SETTLE_MS = 100;       // pause between building the Menu and starting the timer

constexpr const char* USAGE = "Usage: flakline [--window]\n"
                              "  --window  run in a 1024 x 768 window instead of fullscreen\n"
                              "  --help    show this text\n";

std::atomic<int> ticksDue{0};

void logicTick()
{
    ticksDue++;
}
END_OF_FUNCTION(logicTick)

// The data files are named relative to the program, so the folder of the
// executable becomes the working folder wherever the game is started from.
void enterProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash)
        return;
    *slash = '\0';
    if (chdir(path[0] ? path : "/") != 0)
        std::perror("flakline: cannot enter the program folder");
}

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
        } else {
            std::fprintf(stderr, "flakline: unknown option '%s'\n%s", argv[i], USAGE);
            return 2;
        }
    }
    if (!replays.loadReplay())
        return 1;
    enterProgramFolder();
    if (replays.mode == ReplaySession::Verify)
        return replays.verify();

    // Without a display the library cannot start at all, and the keyboard
    // and mouse would then crash on the missing system driver: report it as
    // the graphics failure it is.
    if (allegro_init() != 0)
        return fail("Graphics Initilization Failed");
    install_keyboard();
    install_mouse();
    set_color_depth(COLOUR_DEPTH);
    if (!setGraphicsMode(windowed))
        return failInTextMode("Graphics Initilization Failed");

    // Every loader stores what it gets without testing it, so a missing file
    // is caught here, before anything is built from it.
    if (const char* missing = DataFiles::firstMissing(".")) {
        const std::string message = std::string("Missing or unreadable data file: ") + missing;
        return failInTextMode(message.c_str());
    }

    g_menu = new Menu();
    rest(SETTLE_MS);

    LOCK_VARIABLE(ticksDue);
    LOCK_FUNCTION(logicTick);
    if (install_int(logicTick, TICK_MS) != 0)
        return failInTextMode("Timer Initilization Failed");
    if (install_mouse() == -1)
        return failInTextMode("Mouse Initilization Failed");
    // The graphics mode stays set for this one.
    if (!installSound())
        return fail("Sound Initilization Failed");

    replays.attach(*g_menu);
    bool running = true;
    while (running) {
        // Catch up with every tick that fell due since the last frame.
        while (ticksDue > 0) {
            ticksDue--;
            g_menu->tick();
        }
        if (g_menu->quitRequested)
            running = false;
        g_menu->draw();
        vsync();
        blit(g_menu->world->backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }

    replays.finish();
    allegro_exit();
    return 0;
}
END_OF_MAIN()
