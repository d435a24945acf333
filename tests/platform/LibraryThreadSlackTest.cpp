#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <thread>

#include "platform/LibraryThreadSlack.h"

namespace {

unsigned long startedThreadSlack = 0;

// A thread started inside around() (as the library starts its background
// thread inside allegro_init) keeps the long slack; the starting thread gets
// its own back, whatever it was, so the frame loop's sleeps stay precise.
TEST(LibraryThreadSlack, OnlyTheThreadsStartedInsideKeepTheSlack)
{
    const unsigned long before = LibraryThreadSlack::current();
    constexpr unsigned long OWN_NS = 123'000;
    ASSERT_EQ(prctl(PR_SET_TIMERSLACK, OWN_NS, 0, 0, 0), 0);
    startedThreadSlack = 0;
    const int result = LibraryThreadSlack::around([] {
        std::thread([] { startedThreadSlack = LibraryThreadSlack::current(); }).join();
        return 5;
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(startedThreadSlack, LibraryThreadSlack::SLACK_NS);
    EXPECT_EQ(LibraryThreadSlack::current(), OWN_NS);
    prctl(PR_SET_TIMERSLACK, before, 0, 0, 0);
}

}   // namespace
