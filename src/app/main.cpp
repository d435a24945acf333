// The program's entry: reads the command line and runs the game (runGame) or
// a headless check of a recorded run (runVerify). Both are lists of numbered
// steps whose order matters; each constraint says why next to its step.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameServices.h"
#include "app/GameVersion.h"
#include "app/Menu.h"
#include "app/MenuPadView.h"
#include "app/Theatre.h"
#include "display/DisplayOutput.h"
#include "display/ScreenshotWriter.h"
#include "env/MusicVolume.h"
#include "env/SoundBank.h"
#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/FileHeaders.h"
#include "files/GameFolders.h"
#include "files/Paths.h"
#include "files/TrialLoad.h"
#include "input/DeviceInput.h"
#include "input/Gamepad.h"
#include "input/RawMouse.h"
#include "platform/AllegroX11.h"
#include "platform/AlsaQuiet.h"
#include "platform/DisplayLoss.h"
#include "platform/GamePicture.h"
#include "platform/HeadlessAllegro.h"
#include "platform/LibraryThreadSlack.h"
#include "platform/ShutdownSignals.h"
#include "replay/BestReplayName.h"
#include "replay/Playback.h"
#include "replay/ReplaySession.h"
#include "screens/TuneChoice.h"
#include "world/World.h"

namespace {

constexpr int COLOUR_DEPTH = 16;   // bits per pixel
constexpr int SETTLE_MS = 100;     // pause between building the Menu and starting the timer
// The title page's demo for a player with no kept replay, written by the
// scenario tool into the data folder when the game is built.
constexpr const char* DEMO_FILE = "demo.flr";

// The Menu lives to the end of the process, which never frees it (its
// pictures and sounds go with the library); this pointer, written once a
// run, keeps it reachable for the leak checker.
Menu* theMenu = nullptr;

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
bool setLibraryMode(int card)
{
    if (set_gfx_mode(card, GamePicture::WIDTH, GamePicture::HEIGHT, 0, 0) != 0)
        return false;
    AllegroX11::keepScreenMemoryPrivate();
    return true;
}

bool setGraphicsMode(DisplayOutput& output, bool windowed)
{
    if (setLibraryMode(GFX_AUTODETECT_WINDOWED) && output.open())
        return true;
    output.presenter.reset();
    if (!windowed && setLibraryMode(GFX_AUTODETECT_FULLSCREEN))
        return true;
    return setLibraryMode(GFX_AUTODETECT_WINDOWED);
}

// What a lost display keeps of the run: the replay, written as at a
// normal end.
struct RunRecord {
    ReplaySession& replays;
    const Paths& paths;
};

void keepReplay(void* run)
{
    RunRecord* record = static_cast<RunRecord*>(run);
    record->replays.finish(record->paths);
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

// Every loader stores what it gets without testing it, so a missing or
// damaged file is caught before anything is built from it: first a header
// the loader would trip over, then a file it still does not load. Empty when
// every file is sound; the files are then loaded and kept in `trial` for the
// loaders, which take them instead of reading them again.
std::string dataProblem(TrialLoad& trial)
{
    const char* reason = nullptr;
    const char* bad = DataFiles::firstMissing(".", &reason);
    if (!bad && (bad = trial.firstRefusedKeeping(".")))
        reason = "the library cannot load it";
    if (!bad)
        return std::string();
    if (reason == FileHeaders::CANNOT_OPEN)
        return std::string("Missing or unreadable data file: ") + bad;
    return std::string("Damaged data file: ") + bad + " (" + reason + ")";
}

constexpr const char* NO_FOLDER = "Cannot find the folder the program runs from";

// Every folder of the run, worked out once from the program's own folder,
// and the data folder entered: every data file, and the library's
// configuration, are named relative to it. False when the program's folder
// cannot be told or entered.
bool findFolders(Paths& paths)
{
    const std::string program = Paths::programFolder();
    if (program.empty())
        return false;
    paths = Paths::of(program);
    return GameFolders::enter(paths);
}

// --window wins over the kept choice for this run.
bool windowed(const CommandLine& line, const Settings& kept)
{
    return line.windowed || kept.fullscreen == 0;
}

// The library's mode is always 1024 x 768; the display output grows its
// window to the desktop and scales the picture into it. The command line
// wins over the settings for this run, and is not kept.
DisplayOutput makeDisplay(const CommandLine& line, const Settings& kept)
{
    const int scale = line.scale >= 0 ? line.scale : kept.scale;
    const int renderer = line.renderer >= 0 ? line.renderer : kept.renderer;
    const int multiple = line.windowMultiple > 0 ? line.windowMultiple : kept.windowMultiple;
    return DisplayOutput(windowed(line, kept), multiple, static_cast<PictureFit::Mode>(scale),
                         static_cast<DisplayOutput::Renderer>(renderer), line.verbose);
}

// Built once a run, from the data the trial checked and kept, with the table
// of high scores read over the defaults.
Menu& buildMenu(const Paths& paths, TrialLoad& trial)
{
    theMenu = new Menu(&trial);
    theMenu->loadHighScores(paths.highScoreSource());
    theMenu->loadLastGame(paths.lastGameFile());
    trial.dropKept();
    return *theMenu;
}

int runGame(const CommandLine& line)
{
    ReplaySession replays(line.replayMode, line.replayPath);
    // 1. The replay is read before any window opens, so a bad file is
    //    refused on the terminal.
    if (!replays.loadReplay())
        return 1;
    // 2. Every folder the run reads or writes, once; every data file, and
    //    the library's configuration, are named relative to the data folder.
    Paths paths;
    if (!findFolders(paths))
        return fail(NO_FOLDER);
    GameServices services(paths);
    // 3. Before anything that a signal could cut short: from here a shutdown
    //    signal only asks the game to quit, which it does at its first frame
    //    (while the graphics mode is set, step 8, it ends the game at once).
    ShutdownSignals::install();
    // 4. After step 2, which the high-score table's name is relative to: the
    //    temporary files a killed run left behind, of the files of fixed
    //    names and of the screenshots and best replays, named by the time.
    AtomicFile::removeLeftovers(
        {paths.settingsFile(), paths.highScoreFile(), paths.lastReplay(), replays.path});
    AtomicFile::removeLeftoversIn(paths.pictures, ScreenshotWriter::isShotName);
    AtomicFile::removeLeftoversIn(paths.replays, BestReplayName::isOne);
    // 5. Before the library starts, so its sound probe stays quiet, and so
    //    that a broken X connection or a destroyed window ends the game in
    //    one place from the library's first connection on.
    AlsaQuiet::silence();
    DisplayLoss::install();
    // 6. Without a display the library cannot start at all, and the keyboard
    //    and mouse would then crash on the missing system driver: report it
    //    as the graphics failure it is. The library installs signal handlers
    //    of its own while it starts, and a signal landing in them crashes it,
    //    so signals are held until the game's handlers are back. Its
    //    background thread, started here, sleeps with a slack of its own.
    if (LibraryThreadSlack::around(
            [] { return ShutdownSignals::around([] { return allegro_init(); }); }) != 0)
        return fail("Graphics Initilization Failed");
    // 7. After step 2: the library looks for its configuration beside the
    //    program, which in the installed layout is not the data folder.
    if (paths.installed)
        set_config_file("allegro.cfg");
    install_keyboard();
    install_mouse();
    // 8. The colour depth before the mode, and both before any picture is
    //    loaded: a picture loaded earlier keeps the wrong colour order.
    set_color_depth(COLOUR_DEPTH);
    const Settings kept = services.displaySettings();
    DisplayOutput output = makeDisplay(line, kept);
    output.pictures = paths.pictures;
    // Neither the presenters nor the library's own copy show the game's
    // 5-6-5 colours right on a display with fewer bits (15-bit colour) or a
    // palette (8 bits), and at 8 bits under a window manager the library
    // waits for its window for good: such a display is refused before.
    if (!AllegroX11::showsGameColours()) {
        std::fprintf(stderr,
                     "flakline: a display of %d-bit colour cannot show the game's colours "
                     "(16-bit or more needed)\n",
                     AllegroX11::depth());
        return failInTextMode("Graphics Initilization Failed");
    }
    // The library has made its window when it started, and maps it in its
    // first mode: the window manager reads the window's class then.
    output.prepare();
    // The library may wait for its window for good here (a window manager
    // that never maps it), so a shutdown signal ends the program at once.
    ShutdownSignals::endAtOnce(true);
    const bool modeSet = setGraphicsMode(output, windowed(line, kept));
    ShutdownSignals::endAtOnce(false);
    if (!modeSet)
        return failInTextMode("Graphics Initilization Failed");
    // A GL the settings asked for and that failed is not tried again.
    if (output.presenter && line.renderer < 0 && kept.renderer == DisplayOutput::Gl &&
        output.renderer == DisplayOutput::Soft)
        services.keepRenderer(DisplayOutput::Soft);
    services.watchCloseButton(output);
    // 9. The data check, before step 10 builds anything from the data.
    TrialLoad trial;
    const std::string problem = dataProblem(trial);
    if (!problem.empty())
        return failInTextMode(problem.c_str());
    // 10. The Menu, with the World and all their pictures, sounds and tunes,
    //    taken from what step 9 loaded.
    Menu& menu = buildMenu(paths, trial);
    // 11. The player's options, before step 16 records them as the run's
    //     start; a playback starts from the options stored in its file.
    if (replays.mode != ReplaySession::Replay)
        services.restoreSettings(menu);
    services.adoptDisplay(menu);
    rest(SETTLE_MS);
    // 12. The ticks are paced by the frame loop; the library's timer serves
    //     its own services (the display refresh, rest, the music player).
    if (install_timer() != 0)
        return failInTextMode("Timer Initilization Failed");
    if (install_mouse() == -1)
        return failInTextMode("Mouse Initilization Failed");
    // 13. The graphics mode stays set for this one.
    if (!installSound())
        return fail("Sound Initilization Failed");
    MusicVolume::apply(menu.world->soundBank->musicVolume);
    // 14. After the graphics mode: the focus events come from its window.
    services.watchFocus();
    // 15. The raw mouse, on a connection of its own to the game's display,
    //     before the devices' source is made of it; without one the devices
    //     give the library's mickeys.
    //     The pads beside it, started for controllers alone (no window,
    //     sound or signal handlers of SDL's), once the library holds the
    //     screen, keyboard, mouse and sound and the game its signals; the
    //     player's own mappings are read first thing.
    RawMouse rawMouse;
    Gamepad gamepad;
    const bool pads = gamepad.open(paths.padMappingFile());
    MenuPadView padView(menu);
    gamepad.view = &padView;
    menu.letterPicker = &gamepad.picker;
    DeviceInput devices(rawMouse.open() ? &rawMouse : nullptr, &menu, pads ? &gamepad : nullptr);
    // 16. A recording keeps the options as they stand now; a playback sets
    //     its recorded ones. From here a lost display writes the recording
    //     as the end of the run does.
    replays.attach(menu);
    RunRecord record{replays, paths};
    DisplayLoss::keepOnLoss(keepReplay, &record);
    // 17. After step 16, so the tune is the one of the options in force: a
    //     tune the player chose in an earlier run (or the recorded run
    //     started with) plays again from the start.
    if (menu.currentTune != 0)
        play_midi(TuneChoice::tune(menu.currentTune, menu.tunes), 1);
    // 18. Every tick's input from one source: the devices, or the
    //     recording; --replay watches its file in the theatre, the devices
    //     steering the watching.
    Theatre theatre(paths.replays, DEMO_FILE);
    InputSource* source = &replays.source(devices);
    if (replays.mode == ReplaySession::Replay) {
        std::string unplayable;
        if (!theatre.open(replays.path, Theatre::CommandLine, menu, unplayable))
            return failInTextMode(unplayable.c_str());
        source = &devices;
    }
    FrameLoop loop(menu, *source, replays.recorder.get(), &services,
                   output.presenter ? &output : nullptr);
    loop.theatre = &theatre;
    loop.run();
    // 19. After the loop: the replay, a save still waiting for its folder's
    //     lock (the close button's score, or one the last frames asked for),
    //     and the options of the finished run. No frame is left to hold up,
    //     so these may wait for the lock, for a bounded time. A display lost
    //     from here on writes no second replay.
    replays.finish(paths);
    DisplayLoss::keepOnLoss(nullptr, nullptr);
    services.afterRun(menu);
    theatre.close();
    menu.letterPicker = nullptr;
    gamepad.close();
    allegro_exit();
    return 0;
}

int runVerify(const CommandLine& line)
{
    ReplaySession replays(line.replayMode, line.replayPath);
    // 1. A file that cannot be played is refused before anything starts.
    if (!replays.loadReplay())
        return 1;
    // 2. The data is named relative to the game's data folder.
    Paths paths;
    if (!findFolders(paths)) {
        std::fprintf(stderr, "flakline: %s\n", NO_FOLDER);
        return 1;
    }
    // 3. The library without a display, in the game's colour depth.
    HeadlessAllegro::start();
    // 4. The same data check as a normal start, after step 3's colour depth;
    //    the Menu is built from what it loaded.
    TrialLoad trial;
    const std::string problem = dataProblem(trial);
    if (!problem.empty()) {
        std::fprintf(stderr, "flakline: %s\n", problem.c_str());
        return 1;
    }
    Menu& menu = buildMenu(paths, trial);
    // 5. The recorded options go over the Menu's start values; nothing is
    //    written to the player's files.
    replays.attach(menu);
    // 6. The game's own tick loop, without sleeping or drawing; the
    //    recording is the input and checks the state before each tick.
    FrameLoop(menu, *replays.playback, nullptr).runUnpaced();
    return replays.reportVerified(menu);
}

}   // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    line.parse(argc, argv, stderr);
    switch (line.action) {
    case CommandLine::Refuse:
        break;
    case CommandLine::ShowHelp:
        std::fputs(CommandLine::usage().c_str(), stdout);
        break;
    case CommandLine::ShowVersion:
        std::printf("%s\n", GameVersion::NAMED);
        break;
    case CommandLine::Run:
        if (line.replayMode == ReplaySession::Verify)
            return runVerify(line);
        return runGame(line);
    }
    return line.exitCode();
}
END_OF_MAIN()
