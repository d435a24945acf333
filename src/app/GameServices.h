// GameServices: the run's services that main builds and hands to the frame
// loop (RunServices): the settings store, the shutdown request, the window's
// close request and the focus watch. The ticks only mark what they want kept
// (Menu::optionsToKeep, Menu::scoreToKeep); afterFrame() writes it, so a tick
// never waits for the disk and two saves never overlap.
#pragma once

#include <string>

#include "app/RunServices.h"
#include "app/Settings.h"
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
    // What it leaves in the Menu is what later saves compare against.
    void restoreSettings(Menu& menu);
    // Keeps the options this run changed for the next run, unless the Menu
    // must not write the player's files or nothing changed.
    void storeSettings(const Menu& menu);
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

    const Paths& paths;
    SettingsStore settings;
    // The options in force: the Menu's are read from it at each save, the
    // display's are what the file said or the display fell back to.
    Settings kept;
    DisplayOutput* display;

private:
    bool scoreWarned;
};
