#include <gtest/gtest.h>

#include "support/Headless.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    headless::start();
    return RUN_ALL_TESTS();
}
