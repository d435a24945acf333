#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/ShutdownSignals.h"

namespace {

// The flag stays raised for the rest of a process, and a raised flag cuts
// short every wait for a folder's lock: each case runs in a child process of
// its own, so the tests after it find the flag down.

// Each signal only raises the flag the frame loop reads: the process goes on
// (so the loop can finish its frame and shut down), and the flag names the
// signal.
TEST(ShutdownSignals, EachSignalAsksToQuitInsteadOfEndingTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShutdownSignals::install();
            int named = 0;
            for (int number : {SIGHUP, SIGINT, SIGTERM})
                if (raise(number) == 0 && ShutdownSignals::received() == number)
                    ++named;
            std::exit(named);
        },
        testing::ExitedWithCode(3), "");
}

bool libraryHandled = false;

// A signal that arrives while the library starts and has put its own handler
// in place reaches neither that handler nor the flag until the game's
// handlers are back; then it raises the flag. The child's exit code says
// which: 7 the signal waited, then reached the flag.
TEST(ShutdownSignals, ASignalDuringTheLibrarysStartWaitsForTheGamesHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShutdownSignals::install();
            libraryHandled = false;
            const int result = ShutdownSignals::around([] {
                signal(SIGHUP, [](int) { libraryHandled = true; });
                raise(SIGHUP);
                return ShutdownSignals::received() == SIGHUP || libraryHandled ? -1 : 7;
            });
            const bool reached = !libraryHandled && ShutdownSignals::received() == SIGHUP;
            std::exit(reached ? result : 1);
        },
        testing::ExitedWithCode(7), "");
}

// While the library may wait on its window for good, a signal ends the
// process by its default action, whether it lands then or came before; after
// the stretch a signal only raises the flag again. Each case runs in a child
// process of its own, which the signal ends.
TEST(ShutdownSignals, WhileEndingAtOnceASignalEndsTheProcessByItself)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShutdownSignals::install();
            ShutdownSignals::endAtOnce(true);
            raise(SIGTERM);
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            ShutdownSignals::install();
            raise(SIGHUP);
            ShutdownSignals::endAtOnce(true);
            std::exit(0);
        },
        testing::KilledBySignal(SIGHUP), "");
    EXPECT_EXIT(
        {
            ShutdownSignals::install();
            ShutdownSignals::endAtOnce(true);
            ShutdownSignals::endAtOnce(false);
            raise(SIGTERM);
            std::exit(ShutdownSignals::received() == SIGTERM ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

}   // namespace
