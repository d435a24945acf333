#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/ShutdownSignals.h"

namespace {

// Each signal only raises the flag the frame loop reads: the process goes on
// (so the loop can finish its frame and shut down), and the flag names the
// signal. The test binary's own handlers are put back afterwards.
TEST(ShutdownSignals, EachSignalAsksToQuitInsteadOfEndingTheProcess)
{
    const int signals[] = {SIGHUP, SIGINT, SIGTERM};
    struct sigaction before[3];
    for (int i = 0; i < 3; ++i)
        sigaction(signals[i], nullptr, &before[i]);

    ShutdownSignals::install();
    for (int number : signals) {
        ASSERT_EQ(raise(number), 0);
        EXPECT_EQ(ShutdownSignals::received(), number);
    }

    for (int i = 0; i < 3; ++i)
        sigaction(signals[i], &before[i], nullptr);
}

bool libraryHandled = false;

// A signal that arrives while the library starts and has put its own handler
// in place reaches neither that handler nor the flag until the game's
// handlers are back; then it raises the flag.
TEST(ShutdownSignals, ASignalDuringTheLibrarysStartWaitsForTheGamesHandler)
{
    struct sigaction before;
    sigaction(SIGHUP, nullptr, &before);
    ShutdownSignals::install();
    libraryHandled = false;
    const int result = ShutdownSignals::around([] {
        signal(SIGHUP, [](int) { libraryHandled = true; });
        raise(SIGHUP);
        return ShutdownSignals::received() == SIGHUP || libraryHandled ? -1 : 7;
    });
    EXPECT_EQ(result, 7) << "the signal was delivered during the start";
    EXPECT_FALSE(libraryHandled);
    EXPECT_EQ(ShutdownSignals::received(), SIGHUP);
    sigaction(SIGHUP, &before, nullptr);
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
