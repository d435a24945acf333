#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Headless.h"

namespace {

// Set for the death tests' children, which run this program again from the
// top: they share the parent's scratch home and leave it to the parent to
// remove, since a child that a signal ends never reaches the end of main.
constexpr const char* HOME_VARIABLE = "FLAKLINE_TEST_HOME";

}   // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    headless::start();
    // The player's folders point into a scratch folder, so no test reads or
    // writes the real home's scores and settings.
    std::string home;
    const bool child = std::getenv(HOME_VARIABLE) != nullptr;
    if (child) {
        home = std::getenv(HOME_VARIABLE);
    } else {
        char pattern[] = "/tmp/flakline-home-XXXXXX";
        if (!mkdtemp(pattern))
            return 1;
        home = pattern;
        setenv(HOME_VARIABLE, home.c_str(), 1);
    }
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    const int result = RUN_ALL_TESTS();
    if (!child)
        std::system(("rm -rf '" + home + "'").c_str());
    return result;
}
