#include "platform/ShutdownSignals.h"

#include <csignal>
#include <cstring>
#include <pthread.h>

namespace {

constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t receivedSignal = 0;
volatile std::sig_atomic_t endingAtOnce = 0;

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
    if (endingAtOnce)
        endBy(number);
}

}   // namespace

void ShutdownSignals::install()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a read or write that the signal interrupts whole.
    action.sa_flags = SA_RESTART;
    for (int number : SIGNALS)
        sigaction(number, &action, nullptr);
}

int ShutdownSignals::received()
{
    return receivedSignal;
}

void ShutdownSignals::endAtOnce(bool on)
{
    endingAtOnce = on ? 1 : 0;
    // A signal that came before the switch has nothing left to wait for
    // either. One that lands between the two lines ends the program in the
    // handler instead.
    if (on && receivedSignal)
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
