/*
 * Checks how UserFolders turns HOME and the XDG variables into the game's data, config and
 * pictures folders, how it explains an unusable variable, and how it creates folders. The
 * table-driven tests set the environment through ScopedEnv objects first and then compare the
 * returned strings, so an empty string is the expected answer when no absolute base exists. Tests
 * that touch the disk work inside a ScratchFolder, and the pictures cases also plant a user-dirs
 * file there before the lookup.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/UserFolders.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace {

using headless::ScopedEnv;

// One environment and the two folders it must give. A null variable stands for an unset one, which
// is a different input from the empty string; an empty expected folder means that none could be
// named.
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
    // The guards are named locals so that all three last through both checks; an unnamed temporary
    // would be gone at the end of its own statement.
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
    const ScratchFolder scratch("folders");
    ASSERT_FALSE(scratch.folder.empty());
    const std::string deep = scratch.file("a/b/flakline");
    EXPECT_TRUE(UserFolders::create(deep));
    struct stat info;
    ASSERT_EQ(stat(deep.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(UserFolders::create(deep));   // already there

    const std::string file = scratch.file("plain");
    writeFile(file, "");
    EXPECT_FALSE(UserFolders::create(file));
    // A regular file cannot be a parent, so creation must fail below it as well as at its own
    // path.
    EXPECT_FALSE(UserFolders::create(file + "/below"));
    // The empty name is what config() and data() return without a usable HOME, so create() has to
    // refuse it.
    EXPECT_FALSE(UserFolders::create(""));
}

// A name past PATH_MAX is refused before the first folder is made.
TEST(UserFolders, AFolderNamePastPathMaxMakesNoFolders)
{
    const ScratchFolder scratch("folders");
    ASSERT_FALSE(scratch.folder.empty());
    std::string deep = scratch.file("deep");
    // Each step adds a slash and ten letters, so the loop ends 1 to 11 characters past PATH_MAX.
    // The single names stay short, which leaves the total length as the only reason for a refusal.
    while (deep.size() <= PATH_MAX)
        deep += "/abcdefghij";
    std::string problem;
    EXPECT_FALSE(UserFolders::create(deep, problem));
    EXPECT_EQ(problem, "File name too long");
    // Not even the first folder, "deep", may be left behind.
    EXPECT_EQ(scratch.names(), std::vector<std::string>());
}

// Null is unset and "" is empty here too, because the two get different messages.
struct HomeCase {
    const char* name;
    const char* home;
    const char* xdg;
    const char* said;
};

class UserFoldersProblem : public testing::TestWithParam<HomeCase> {};

TEST_P(UserFoldersProblem, SaysWhatIsWrongWithTheVariable)
{
    headless::ScopedEnv home("HOME", GetParam().home);
    headless::ScopedEnv xdg("XDG_CONFIG_HOME", GetParam().xdg);
    EXPECT_EQ(UserFolders::config(), "");
    // The argument names the variable tried before HOME. It appears in the message only when it is
    // set but relative, as with 'cfg'; when it is unset, HOME alone is blamed.
    EXPECT_EQ(UserFolders::problem("XDG_CONFIG_HOME"), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UserFoldersProblem,
    testing::Values(HomeCase{"unset", nullptr, nullptr, "HOME is not set"},
                    HomeCase{"empty", "", nullptr, "HOME is empty"},
                    HomeCase{"relative", "me", nullptr, "HOME is not an absolute path ('me')"},
                    HomeCase{"relativeXdgToo", nullptr, "cfg",
                             "XDG_CONFIG_HOME is not an absolute path ('cfg'), and HOME is not "
                             "set"}),
    [](const testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

struct PicturesCase {
    const char* name;
    const char* variable;   // XDG_PICTURES_DIR
    const char* file;       // user-dirs.dirs; nullptr for none, "FIFO" for a FIFO
    const char* home;       // "~" for the scratch folder
    bool configFromHome;    // XDG_CONFIG_HOME unset, so the file is in ~/.config
    const char* pictures;   // "~" stands for the scratch folder
};

class UserFoldersPictures : public testing::TestWithParam<PicturesCase> {};

// The desktop's pictures folder: the variable, else the user-dirs file, else
// ~/Pictures; relative values are ignored, and a FIFO in the file's place is
// not waited on.
TEST_P(UserFoldersPictures, FollowTheUserDirsConvention)
{
    const PicturesCase& c = GetParam();
    const ScratchFolder scratch("pictures");
    ASSERT_FALSE(scratch.folder.empty());
    // Replaces a leading "~" with the scratch folder: "~/Bilder/flakline" becomes that folder plus
    // "/Bilder/flakline". Other texts, such as "home" or "", pass through unchanged, which keeps
    // the relative HOME case relative.
    const auto inScratch = [&](const char* text) {
        std::string value = text;
        if (value.rfind("~", 0) == 0)
            value = scratch.folder + value.substr(1);
        return value;
    };
    ASSERT_TRUE(UserFolders::create(scratch.file(".config")));
    const std::string dirs = scratch.file(".config/user-dirs.dirs");
    // "FIFO" is a marker, not file content, so it is tested before the write. A plain blocking
    // open of a FIFO for reading waits for a writer, and none ever comes here, so such a lookup
    // would hang the test.
    if (c.file && std::string(c.file) == "FIFO")
        ASSERT_EQ(mkfifo(dirs.c_str(), 0600), 0);
    else if (c.file)
        writeFile(dirs, c.file);
    ScopedEnv home("HOME", inScratch(c.home).c_str());
    // Both branches lead to the same .config folder while HOME is the scratch folder. The relative
    // HOME case needs the explicit variable, or its user-dirs file would not be found.
    ScopedEnv config("XDG_CONFIG_HOME",
                     c.configFromHome ? nullptr : scratch.file(".config").c_str());
    ScopedEnv variable("XDG_PICTURES_DIR", c.variable);
    EXPECT_EQ(UserFolders::pictures(), inScratch(c.pictures));
}

// In "lastUsableLine" the three lines after "/second" do not count: one is relative, one names
// $HOMEWORK rather than $HOME, and one lacks its closing quote. In "relativeValue" the escaped
// dollar is a literal character, so that path is relative too and ~/Pictures is used. "asWritten"
// covers spaces around the equals sign, escaped quotes, a CR line end and a longer key that must
// not match.
INSTANTIATE_TEST_SUITE_P(
    Files, UserFoldersPictures,
    testing::Values(PicturesCase{"noFile", nullptr, nullptr, "~", true, "~/Pictures/flakline"},
                    PicturesCase{"variable", "/env/pics", "XDG_PICTURES_DIR=\"/srv/fotos\"\n", "~",
                                 true, "/env/pics/flakline"},
                    PicturesCase{"underHome", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "~",
                                 true, "~/Bilder/flakline"},
                    PicturesCase{"relativeVariable", "pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                 "~", false, "~/Bilder/flakline"},
                    PicturesCase{"absolute", "", "XDG_PICTURES_DIR=\"/srv/fotos/\"\n", "~", false,
                                 "/srv/fotos/flakline"},
                    PicturesCase{"asWritten", nullptr,
                                 "# written by xdg-user-dirs-update\n"
                                 "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                 "  XDG_PICTURES_DIR = \"$HOME/Meine \\\"Bilder\\\"\"\r\n"
                                 "XDG_PICTURES_DIRS=\"/not/this\"\n",
                                 "~", false, "~/Meine \"Bilder\"/flakline"},
                    PicturesCase{"lastUsableLine", nullptr,
                                 "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n"
                                 "XDG_PICTURES_DIR=\"relative\"\nXDG_PICTURES_DIR=\"$HOMEWORK/x\"\n"
                                 "XDG_PICTURES_DIR=\"/unquoted\n",
                                 "~", false, "/second/flakline"},
                    PicturesCase{"relativeValue", nullptr,
                                 "XDG_PICTURES_DIR=\"Bilder\"\nXDG_PICTURES_DIR=\"\\$HOME/x\"\n",
                                 "~", false, "~/Pictures/flakline"},
                    PicturesCase{"relativeHome", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                 "home", false, ""},
                    PicturesCase{"fifo", nullptr, "FIFO", "~", false, "~/Pictures/flakline"}),
    [](const testing::TestParamInfo<PicturesCase>& info) { return std::string(info.param.name); });

}   // namespace
