#include "platform/DisplayLoss.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

#include "platform/AllegroX11.h"

namespace {

constexpr long HANDOVER_WAIT_MS = 3000;   // the input thread's wait for the main thread
constexpr long WAIT_STEP_MS = 10;
constexpr long NS_PER_MS = 1000000;
constexpr int LINE_SIZE = 128;   // bytes of the one line printed

constexpr const char* SERVER_GONE = "the X server went away";
constexpr const char* WINDOW_GONE = "the game's window was destroyed";

// Xlib calls its handlers with the display alone, so what they need is here.
pthread_t mainThread;
void (*keep)(void*) = nullptr;
void* keptRun = nullptr;
// A loss the library's input thread met, for the main thread to end.
std::atomic<const char*> lost{nullptr};
// Set by the one end that runs; any other caller waits for it.
std::atomic<bool> ending{false};
// Xlib's own handler, for every error that is not about the game's window.
XErrorHandler xlibErrors = nullptr;

bool onMainThread()
{
    return pthread_equal(pthread_self(), mainThread) != 0;
}

[[noreturn]] void waitForEnd()
{
    for (;;)
        pause();
}

[[noreturn]] void end(const char* why)
{
    if (ending.exchange(true))
        waitForEnd();
    // Only the main thread may read the replay, being the one that writes
    // it, or touch stdio, whose locks a stuck main thread may hold.
    if (onMainThread()) {
        if (keep)
            keep(keptRun);
        std::fflush(stdout);
    }
    char line[LINE_SIZE];
    const int length = std::snprintf(line, sizeof line, "flakline: %s\n", why);
    if (length > 0 && write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) {
        // With stderr gone too there is nothing left to tell.
    }
    _exit(1);
}

void handOver(const char* why)
{
    const char* none = nullptr;
    lost.compare_exchange_strong(none, why);
}

int onIoError(Display* display)
{
    if (onMainThread())
        end(SERVER_GONE);
    handOver(SERVER_GONE);
    // Xlib would end the process when this returns, so the thread stays here;
    // the locks it holds would otherwise stop the main thread at its next tick.
    if (AllegroX11::isLibraryConnection(display))
        AllegroX11::releaseBrokenConnection();
    const timespec step{0, WAIT_STEP_MS * NS_PER_MS};
    for (long waited = 0; waited < HANDOVER_WAIT_MS; waited += WAIT_STEP_MS)
        nanosleep(&step, nullptr);
    end(SERVER_GONE);
}

int onError(Display* display, XErrorEvent* error)
{
    const XID id = error->resourceid;
    const bool gameWindow = id != 0 && (id == AllegroX11::window() || id == AllegroX11::frame());
    if (!gameWindow || (error->error_code != BadWindow && error->error_code != BadDrawable))
        return xlibErrors ? xlibErrors(display, error) : 0;
    if (onMainThread())
        end(WINDOW_GONE);
    // The library's requests on a window that is gone do no harm: its thread
    // carries on, and the main thread ends the game at its next frame.
    handOver(WINDOW_GONE);
    return 0;
}

}   // namespace

void DisplayLoss::install()
{
    mainThread = pthread_self();
    // A request written into a connection the server has just closed raises
    // SIGPIPE, which would end the game on the spot; ignored, the write fails
    // and Xlib calls the I/O error handler.
    signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(onIoError);
    xlibErrors = XSetErrorHandler(onError);
}

void DisplayLoss::keepOnLoss(void (*keepRun)(void* run), void* run)
{
    keep = keepRun;
    keptRun = run;
}

void DisplayLoss::windowGone(Display* display)
{
    // A server shutting down destroys every window before it closes the
    // connections. A round trip tells the two apart: with the server going,
    // it breaks, and the game ends as one that lost its server.
    XSync(display, False);
    end(WINDOW_GONE);
}

void DisplayLoss::endIfLost()
{
    if (const char* why = lost.load())
        end(why);
}
