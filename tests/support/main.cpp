#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Headless.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    headless::start();
    // The player's folders point into a scratch folder, so no test reads or
    // writes the real home's scores and settings.
    char pattern[] = "/tmp/flakline-home-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home)
        return 1;
    setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::system((std::string("rm -rf ") + home).c_str());
    return result;
}
