#include "platform/ShutdownSignals.h"

#include <csignal>
#include <cstring>
#include <pthread.h>

namespace {

constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's only state, and the only kind of object the C library lets
// a signal handler write: the process-wide flag the frame loop reads.
volatile std::sig_atomic_t receivedSignal = 0;

// The signal is held while its handler runs: raised again under the default
// action, it ends the process as soon as the handler returns.
void endBy(int number)
{
    signal(number, SIG_DFL);
    raise(number);
}

void onSignal(int number)
{
    receivedSignal = number;
}

void setAction(void (*handler)(int))
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a read or write that the signal interrupts whole.
    action.sa_flags = SA_RESTART;
    for (int number : SIGNALS)
        sigaction(number, &action, nullptr);
}

}   // namespace

void ShutdownSignals::install()
{
    setAction(onSignal);
}

int ShutdownSignals::received()
{
    return receivedSignal;
}

void ShutdownSignals::endAtOnce(bool on)
{
    if (!on) {
        install();
        return;
    }
    // From here a signal takes its default action: the kernel ends the
    // program, with no handler of the game's on the way.
    setAction(SIG_DFL);
    // A signal that came before the switch has nothing left to wait for
    // either; one that lands after it never reaches the flag.
    if (receivedSignal)
        endBy(receivedSignal);
}

int ShutdownSignals::around(int (*start)())
{
    sigset_t held;
    sigset_t before;
    sigemptyset(&held);
    for (int number : SIGNALS)
        sigaddset(&held, number);
    // Threads the library starts meanwhile keep the signals held for good,
    // so they all reach the main thread.
    pthread_sigmask(SIG_BLOCK, &held, &before);
    const int result = start();
    install();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}
