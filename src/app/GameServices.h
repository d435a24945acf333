// GameServices: the run's services that main builds and hands to the frame
// loop (RunServices): the settings store, the shutdown request, the window's
// close request and the focus watch. The ticks only mark what they want kept
// (Menu::optionsToKeep, Menu::scoreToKeep); afterFrame() writes it, so a tick
// never waits for the disk and two saves never overlap.
//
// Nor does a frame wait for a folder's lock: after a frame a save tries the
// lock once, and while another program holds it the save waits, with nothing
// written or said, for a try after each of the next frames, until
// AtomicFile::FolderLock::WAIT_MS have passed since its first; then it says
// its line and the run keeps the value. Only after the last frame
// (afterRun), with no frame left to hold up, does a save wait for the lock.
#pragma once

#include <functional>
#include <string>

#include "app/RunServices.h"
#include "app/Settings.h"
#include "files/AtomicFile.h"
#include "files/Paths.h"
#include "files/SettingsStore.h"

class DisplayOutput;

class GameServices : public RunServices {
public:
    // `paths` must outlive the services.
    explicit GameServices(const Paths& paths);

    // Before there is a Menu: the kept options of the display, read from the
    // settings file over their start values.
    Settings displaySettings() const;
    // Start of a run: the Menu's start values, overridden by the file's.
    // What it leaves in the Menu is what later saves compare against. A
    // binding the file names wrongly, or gives two actions, is said on
    // stderr and left at its start value (Settings::refuseBindings).
    void restoreSettings(Menu& menu);
    // After restoreSettings: the Menu's display options become what the
    // display does, which the command line may have decided for this run
    // alone; what it decided is not kept unless the player changes it.
    void adoptDisplay(Menu& menu);
    // Keeps the options this run changed for the next run, unless the Menu
    // must not write the player's files or nothing changed; the settings
    // folder's lock is tried for as SettingsStore::store says.
    AtomicFile::SaveResult storeSettings(const Menu& menu,
                                         long long waitMs = AtomicFile::FolderLock::WAIT_MS,
                                         bool lastTry = true);
    // The renderer the display fell back to, kept for the next run.
    void keepRenderer(int renderer);

    // After the graphics mode is set: the window manager's close button is
    // watched from here on.
    void watchCloseButton(DisplayOutput& display);
    // The focus (FocusWatch), once the library's window gives its events.
    void watchFocus();

    bool quitAsked() override;
    bool closeAsked() override;
    void afterFrame(Menu& menu) override;
    // After the last frame: a save still waiting for its folder's lock
    // waits for it for the rest of its bound, and the options of the
    // finished run are kept.
    void afterRun(Menu& menu);

    const Paths& paths;
    SettingsStore settings;
    // The options in force: the Menu's are read from it at each save, the
    // display's are what the file said or the display fell back to.
    Settings kept;
    DisplayOutput* display;

    // The clock the saves' bound is measured on (AtomicFile::FolderLock::nowMs);
    // a test sets its own.
    std::function<long long()> clockMs;

private:
    // A save that was asked for and has not had the lock yet.
    struct PendingSave {
        bool waiting;
        long long firstTryMs;
    };

    // Takes the saves the ticks asked for; a save already waiting keeps its
    // first try.
    void takeAsked(Menu& menu, long long nowMs);
    AtomicFile::SaveResult writeScore(Menu& menu, long long waitMs, bool lastTry);
    static bool pastBound(const PendingSave& save, long long nowMs);
    static long long waitLeft(const PendingSave& save, long long nowMs);

    PendingSave settingsSave;
    PendingSave scoreSave;
    // The row the score save enters, as the tick that asked for it left it:
    // by a later try the player may be in a new game.
    int keptScore;
    std::string keptName;
    bool scoreWarned;
};
