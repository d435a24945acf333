#include "app/FrameLoop.h"

#include <allegro.h>
#include <cerrno>
#include <ctime>

#include "app/Menu.h"
#include "app/RunServices.h"
#include "app/Theatre.h"
#include "app/TickClock.h"
#include "display/DisplayOutput.h"
#include "input/InputSource.h"
#include "replay/Recorder.h"
#include "world/World.h"

namespace {

constexpr long long NS_PER_SECOND = 1'000'000'000;

long long nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * NS_PER_SECOND + now.tv_nsec;
}

// An absolute wake-up time, so the time spent ticking and drawing does not
// push the following ticks later.
void sleepUntil(long long dueNs)
{
    timespec due;
    due.tv_sec = static_cast<time_t>(dueNs / NS_PER_SECOND);
    due.tv_nsec = static_cast<long>(dueNs % NS_PER_SECOND);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

}   // namespace

FrameLoop::FrameLoop(Menu& menu, InputSource& source, Recorder* recorder, RunServices* services,
                     DisplayOutput* output)
    : menu(menu), source(source), recorder(recorder), services(services), output(output),
      theatre(nullptr)
{}

void FrameLoop::runTick()
{
    // The player's run records nothing while a recorded game is watched:
    // its Menu has no tick then, and its recording none either.
    if (theatre && theatre->showing()) {
        TickInput input;
        source.next(input);
        theatre->tick(input, source.watchControls(), menu);
        return;
    }
    // Both checksums sum the state the previous tick left, so they come
    // before anything of this tick.
    source.checkState();
    if (recorder)
        recorder->takeDueChecksum();
    TickInput input;
    // A tick past the end of a recorded run still runs, on no input at all,
    // and ends the program.
    if (!source.next(input))
        menu.quitRequested = true;
    if (recorder)
        recorder->append(input);
    menu.tick(input);
    if (theatre)
        theatre->afterTick(menu);
}

void FrameLoop::runUnpaced()
{
    // The recorded run may have asked to quit a few ticks before its last:
    // the ticks that were already due still ran, so they run here too.
    while (!source.finished() && !source.strayed())
        runTick();
    source.checkState();
}

void FrameLoop::run()
{
    TickClock clock(nowNs());
    bool running = true;
    while (running) {
        sleepUntil(clock.nextDueNs);
        const int due = clock.takeDue(nowNs());
        if (due == 0)
            continue;
        for (int i = 0; i < due; i++)
            runTick();
        // The frame after the quit request is still drawn and shown. A
        // termination signal ends the game the same way, between frames.
        if (menu.quitRequested || (services && services->quitAsked()))
            running = false;
        if (running && services && services->closeAsked()) {
            closeWindow();
            running = false;
        }
        if (theatre && theatre->showing()) {
            theatre->draw();
            present(theatre->picture());
        } else {
            menu.draw();
            present(menu.world->backBuffer);
        }
        // Between frames, so no tick waits for the disk.
        if (services)
            services->afterFrame(menu);
    }
    if (theatre)
        theatre->leave(menu);
}

void FrameLoop::closeWindow()
{
    if (menu.screenState == Menu::GameOver)
        menu.keepQualifyingScore();
}

void FrameLoop::present(BITMAP* picture)
{
    if (output) {
        output->show(picture);
        return;
    }
    blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // Under X the library's refresh is a 70 Hz count of its own timer,
    // not the display's, and the copy sits in the connection's buffer
    // until something flushes it. Waiting after the copy sends the
    // picture at once (the wait begins with a sync) and spends the wait
    // in time that has nothing due; waiting before it would show each
    // picture up to a refresh late, and the pictures unevenly spaced.
    vsync();
}
