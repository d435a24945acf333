#include <gtest/gtest.h>

#include <csignal>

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

}   // namespace
