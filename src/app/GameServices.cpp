#include "app/GameServices.h"

#include <cstdio>

#include "app/Menu.h"
#include "console/Console.h"
#include "display/DisplayOutput.h"
#include "input/FocusWatch.h"
#include "platform/DisplayLoss.h"
#include "platform/ShutdownSignals.h"
#include "world/World.h"

GameServices::GameServices(const Paths& paths)
    : paths(paths), settings(Settings::file(), paths.settingsFile(), paths.configProblem), kept(),
      display(nullptr),
      clockMs(AtomicFile::FolderLock::nowMs), settingsSave{false, 0}, scoreSave{false, 0},
      keptScore(0), keptName(), scoreWarned(false)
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
    // A refused binding is left in the file as the player wrote it, for
    // them to mend: the run's start is what it keeps, not a change to save.
    for (const std::string& line : Settings::refuseBindings(menu, start, settings.refused))
        std::fprintf(stderr, "flakline: settings: %s\n", line.c_str());
    kept.readFrom(menu);
    settings.baseline = kept.values();
}

void GameServices::adoptDisplay(Menu& menu)
{
    if (!display)
        return;
    menu.fullscreen = display->fullscreen;
    menu.scaleMode = display->mode;
    kept.readFrom(menu);
    if (settings.restored)
        settings.baseline = kept.values();
}

AtomicFile::SaveResult GameServices::storeSettings(const Menu& menu, long long waitMs, bool lastTry)
{
    if (!menu.writesFiles)
        return AtomicFile::SaveResult::Done;
    kept.readFrom(menu);
    return settings.store(kept.values(), waitMs, lastTry);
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
    // Asked first thing after the ticks, on the main thread: a display the
    // library's input thread lost ends the game here, with its replay.
    DisplayLoss::endIfLost();
    return ShutdownSignals::received() != 0;
}

bool GameServices::closeAsked()
{
    return display && display->closeRequested();
}

void GameServices::takeAsked(Menu& menu, long long nowMs)
{
    // The page's choice goes to the display; otherwise the page follows the
    // display, which its own keys switch.
    if (display) {
        if (menu.displayToApply)
            display->choose(menu.fullscreen, static_cast<PictureFit::Mode>(menu.scaleMode));
        menu.fullscreen = display->fullscreen;
        menu.scaleMode = display->mode;
    }
    menu.displayToApply = false;
    if (menu.optionsToKeep) {
        menu.optionsToKeep = false;
        if (!settingsSave.waiting)
            settingsSave = {true, nowMs};
    }
    // A game lasts far longer than the bound, so a new row never finds an
    // older one still waiting.
    if (menu.scoreToKeep) {
        menu.scoreToKeep = false;
        keptScore = menu.world->console->score;
        keptName = menu.nameBuffer;
        if (!scoreSave.waiting)
            scoreSave = {true, nowMs};
    }
}

bool GameServices::pastBound(const PendingSave& save, long long nowMs)
{
    return nowMs - save.firstTryMs >= AtomicFile::FolderLock::WAIT_MS;
}

long long GameServices::waitLeft(const PendingSave& save, long long nowMs)
{
    const long long left = save.firstTryMs + AtomicFile::FolderLock::WAIT_MS - nowMs;
    return left > 0 ? left : 0;
}

AtomicFile::SaveResult GameServices::writeScore(Menu& menu, long long waitMs, bool lastTry)
{
    std::string problem;
    const AtomicFile::SaveResult saved =
        menu.writeHighScores(paths, keptScore, keptName.c_str(), waitMs, lastTry, problem);
    if (saved == AtomicFile::SaveResult::Failed && !problem.empty() && !scoreWarned) {
        std::fprintf(stderr, "flakline: %s; high scores are kept for this run only\n",
                     problem.c_str());
        scoreWarned = true;
    }
    return saved;
}

// One try each, without waiting: the next frame is due in a tick.
void GameServices::afterFrame(Menu& menu)
{
    using Result = AtomicFile::SaveResult;
    const long long now = clockMs();
    takeAsked(menu, now);
    // The figures go to the replays folder, which the run's replay is
    // written to at its end: a folder that cannot be written is said then,
    // once, so the figures say nothing of their own.
    if (menu.lastGameToKeep) {
        std::string problem;
        menu.writeLastGame(paths, problem);
    }
    if (settingsSave.waiting)
        settingsSave.waiting =
            storeSettings(menu, 0, pastBound(settingsSave, now)) == Result::LockHeld;
    if (scoreSave.waiting)
        scoreSave.waiting = writeScore(menu, 0, pastBound(scoreSave, now)) == Result::LockHeld;
}

// No frame follows, so a save may wait here for the lock, still no longer
// than its bound from its first try; a save not asked for before waits the
// whole bound. A shutdown signal that ended the run ends these waits too
// (AtomicFile::FolderLock), so each save has its one try and, if the lock
// is held, says its line: the player or the system asked the game to end
// now, and may not give it long before a kill.
void GameServices::afterRun(Menu& menu)
{
    const long long now = clockMs();
    takeAsked(menu, now);
    if (scoreSave.waiting)
        writeScore(menu, waitLeft(scoreSave, now), true);
    scoreSave.waiting = false;
    storeSettings(
        menu, settingsSave.waiting ? waitLeft(settingsSave, now) : AtomicFile::FolderLock::WAIT_MS,
        true);
    settingsSave.waiting = false;
}
