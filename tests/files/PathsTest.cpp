/*
 * Checks how a Paths value settles a run's folders from the environment and from the folders that
 * exist on disk. Each test first sets the variables it depends on, then calls Paths::of once with
 * the program's folder and compares the resulting paths as text. The variables have to be set
 * before that call, since the answers are fixed from then on.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/GameFolders.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "support/GameData.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace {

// Every folder of a run comes from the environment as it was when the
// paths were made, whatever it becomes later.
TEST(Paths, TakeThePlayersFoldersFromTheEnvironmentOnce)
{
    headless::ScopedEnv data("XDG_DATA_HOME", "/d");
    headless::ScopedEnv config("XDG_CONFIG_HOME", "/c");
    headless::ScopedEnv pictures("XDG_PICTURES_DIR", "/p");
    const Paths paths = Paths::of(headless::gameDataFolder());
    // Set after paths was made, so lastReplay and replays below must still begin with /d.
    headless::ScopedEnv later("XDG_DATA_HOME", "/elsewhere");
    EXPECT_EQ(paths.data, headless::gameDataFolder());
    EXPECT_FALSE(paths.installed);
    EXPECT_EQ(paths.settingsFile(), "/c/flakline/settings");
    EXPECT_EQ(paths.padMappingFile(), "/c/flakline/gamecontrollerdb.txt");
    EXPECT_EQ(paths.lastReplay(), "/d/flakline/replays/last.flr");
    EXPECT_EQ(paths.replays, "/d/flakline/replays");
    EXPECT_EQ(paths.pictures, "/p/flakline");
    EXPECT_EQ(paths.highScoreFile(), GameFolders::GAME_TABLE) << "a writable portable folder";
}

// When the pictures' own variable names no folder, Pictures/flakline is added to HOME:
// /home/player gives /home/player/Pictures/flakline.
TEST(Paths, PicturesComeFromTheirVariableElseHome)
{
    headless::ScopedEnv pictures("XDG_PICTURES_DIR", "");
    headless::ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Paths::of("/nowhere").pictures, "/home/player/Pictures/flakline");
}

// Without HOME every player's folder is empty, and says why for a message.
TEST(Paths, WithoutHomeThePlayersFilesHaveNowhereToGo)
{
    headless::ScopedEnv home("HOME", nullptr);
    // The folder variables are cleared along with HOME, because one set on the machine running the
    // test would still supply a folder.
    headless::ScopedEnv data("XDG_DATA_HOME", nullptr);
    headless::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    headless::ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    const Paths paths = Paths::of("/nowhere");
    EXPECT_EQ(paths.settingsFile(), "");
    EXPECT_EQ(paths.padMappingFile(), "");
    EXPECT_EQ(paths.lastReplay(), "");
    EXPECT_EQ(paths.pictures, "");
    EXPECT_EQ(paths.configProblem, "HOME is not set");
    EXPECT_EQ(paths.playerDataProblem, "HOME is not set");
    EXPECT_EQ(paths.highScoreFile(), "") << "no game folder to write to either";
}

// The installed layout keeps the player's table in the player's folder.
TEST(Paths, AnInstalledGameKeepsItsTableWithThePlayer)
{
    const ScratchFolder scratch("paths");
    // Both folders must exist before Paths::of looks for the layout. usr/games gets no Menues of
    // its own, which would make it a portable folder.
    ASSERT_TRUE(UserFolders::create(scratch.file("usr/games")));
    ASSERT_TRUE(UserFolders::create(scratch.file("usr/share/games/flakline/Menues")));
    headless::ScopedEnv data("XDG_DATA_HOME", "/d");
    const Paths paths = Paths::of(scratch.file("usr/games"));
    EXPECT_TRUE(paths.installed);
    EXPECT_EQ(paths.data, scratch.file("usr/games/../share/games/flakline"));
    EXPECT_EQ(paths.highScoreFile(), "/d/flakline/high.txt");
}

}   // namespace
