/*
 * These tests check how UserFolders turns three environment variables into a data and a config
 * folder, and how it creates a folder on disk. The parameterised test sets the variables from one
 * FolderCase and compares both results, so a new rule needs only a new row. The second test works
 * on real files under a temporary folder and removes that folder at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "files/UserFolders.h"
#include "support/ScopedEnv.h"

namespace {

using headless::ScopedEnv;

// The first three fields go into the environment and the last two are the expected results. Only
// the inputs may be null: a result is compared as text, and having no usable folder is expected as
// an empty string.
struct FolderCase {
    const char* xdgData;
    const char* xdgConfig;
    const char* home;
    const char* data;
    const char* config;
};

class UserFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFoldersTest, FollowsTheXdgRules)
{
    const FolderCase& c = GetParam();
    ScopedEnv data("XDG_DATA_HOME", c.xdgData);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserFolders::data(), c.data);
    EXPECT_EQ(UserFolders::config(), c.config);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFoldersTest,
    ::testing::Values(FolderCase{"/x/data", "/x/conf", "/home/p", "/x/data/flakline",
                                 "/x/conf/flakline"},
                      FolderCase{nullptr, nullptr, "/home/p", "/home/p/.local/share/flakline",
                                 "/home/p/.config/flakline"},
                      // A relative or empty variable is ignored in favour of HOME.
                      FolderCase{"rel/data", "", "/home/p", "/home/p/.local/share/flakline",
                                 "/home/p/.config/flakline"},
                      FolderCase{nullptr, nullptr, nullptr, "", ""},
                      FolderCase{nullptr, nullptr, "relative", "", ""}));

TEST(UserFolders, CreatesMissingParentsAndRefusesAFile)
{
    // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char base[] = "/tmp/flakline-folders-XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    const std::string deep = std::string(base) + "/a/b/flakline";
    EXPECT_TRUE(UserFolders::create(deep));
    struct stat info;
    ASSERT_EQ(stat(deep.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(UserFolders::create(deep));   // already there

    const std::string file = std::string(base) + "/plain";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(UserFolders::create(file));
    // The parent here is a plain file, so no folder can be made below it.
    EXPECT_FALSE(UserFolders::create(file + "/below"));
    EXPECT_FALSE(UserFolders::create(""));

    std::system((std::string("rm -rf ") + base).c_str());
}

}   // namespace
