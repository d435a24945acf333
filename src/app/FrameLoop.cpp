#include "app/FrameLoop.h"

#include <allegro.h>
#include <cerrno>
#include <ctime>

#include "app/Menu.h"
#include "app/TickClock.h"
#include "console/Console.h"
#include "display/DisplayOutput.h"
#include "input/FocusWatch.h"
#include "platform/ShutdownSignals.h"
#include "screens/HighScoreTable.h"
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

// The window manager's close button leaves as the exit button does; a score
// whose name is being typed is kept as the page's Continue would keep it.
void closeWindow(Menu* menu)
{
    if (menu->screenState == Menu::GameOver &&
        HighScoreTable(menu->highScores, menu->highNames).qualifies(menu->world->console->score))
        menu->saveHighScores();
}

}   // namespace

FrameLoop::FrameLoop(Menu* menu, DisplayOutput* output) : menu(menu), output(output) {}

void FrameLoop::run()
{
    TickClock clock(nowNs());
    bool running = true;
    while (running) {
        sleepUntil(clock.nextDueNs);
        const int due = clock.takeDue(nowNs());
        if (due == 0)
            continue;
        for (int i = 0; i < due; i++) {
            // The focus event enters the game only through the Menu's field,
            // read by the tick like any other input.
            if (FocusWatch::takeLost())
                menu->focusLost = true;
            menu->tick();
        }
        // The frame after the quit request is still drawn and shown. A
        // termination signal ends the game the same way, between frames.
        if (menu->quitRequested || ShutdownSignals::received())
            running = false;
        if (running && DisplayOutput::closeRequested()) {
            closeWindow(menu);
            running = false;
        }
        menu->draw();
        if (output) {
            output->show(menu->world->backBuffer, menu->screenState == Menu::Playing);
            continue;
        }
        blit(menu->world->backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        // Under X the library's refresh is a 70 Hz count of its own timer,
        // not the display's, and the copy sits in the connection's buffer
        // until something flushes it. Waiting after the copy sends the
        // picture at once (the wait begins with a sync) and spends the wait
        // in time that has nothing due; waiting before it would show each
        // picture up to a refresh late, and the pictures unevenly spaced.
        vsync();
    }
}
