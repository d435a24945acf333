#include "app/GameServices.h"

#include <cstdio>

#include "app/Menu.h"
#include "display/DisplayOutput.h"
#include "input/FocusWatch.h"
#include "platform/ShutdownSignals.h"

GameServices::GameServices(const Paths& paths)
    : paths(paths), settings(Settings::file(), paths.settingsFile(), paths.configProblem), kept(),
      display(nullptr), scoreWarned(false)
{}

Settings GameServices::displaySettings() const
{
    Settings display;
    SettingsFile::Values values = display.values();
    settings.peek(values);
    display.take(values);
    return display;
}

void GameServices::restoreSettings(Menu& menu)
{
    Settings start(menu);
    SettingsFile::Values values = start.values();
    settings.restore(values);
    kept.take(values);
    kept.applyTo(menu);
}

void GameServices::storeSettings(const Menu& menu)
{
    if (!menu.writesFiles)
        return;
    kept.readFrom(menu);
    settings.store(kept.values());
}

void GameServices::keepRenderer(int renderer)
{
    kept.renderer = renderer;
}

void GameServices::watchCloseButton(DisplayOutput& output)
{
    display = &output;
    display->watchCloseButton();
}

void GameServices::watchFocus()
{
    FocusWatch::install();
}

bool GameServices::quitAsked()
{
    return ShutdownSignals::received() != 0;
}

bool GameServices::closeAsked()
{
    return display && display->closeRequested();
}

void GameServices::afterFrame(Menu& menu)
{
    if (menu.optionsToKeep) {
        menu.optionsToKeep = false;
        storeSettings(menu);
    }
    std::string problem;
    if (menu.scoreToKeep && !menu.writeHighScores(paths, problem) && !scoreWarned) {
        std::fprintf(stderr, "flakline: %s; high scores are kept for this run only\n",
                     problem.c_str());
        scoreWarned = true;
    }
}
