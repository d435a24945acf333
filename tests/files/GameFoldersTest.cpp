/*
 * Checks where the game looks for its data and where it keeps the high-score table, for a portable
 * and for an installed layout. The first tests give made-up folders and flags to the path
 * functions. The fixture then builds an installed game on disk, enters it, and finishes games
 * through a real Menu to see which table file is read, written or left alone. The working folder
 * is shared by the whole process, so TearDown has to enter the usual data folder again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Menu.h"
#include "console/Console.h"
#include "files/GameFolders.h"
#include "files/UserFolders.h"
#include "support/GameData.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "world/World.h"

namespace {

// Gives an empty string on failure. Callers must test for that first, or paths such as root +
// "/usr/games" would point into the real system.
std::string scratchFolder()
{
    char pattern[] = "/tmp/flakline-layout-XXXXXX";
    return mkdtemp(pattern) ? pattern : "";
}

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

TEST(GameFolders, FindsThePortableFolderBeforeTheInstalledOne)
{
    const std::string root = scratchFolder();
    ASSERT_FALSE(root.empty());
    for (const char* folder : {"/portable/Menues", "/usr/games", "/usr/share/games/flakline/Menues",
                               "/both/share/games/flakline/Menues", "/both/games/Menues", "/bare"})
        ASSERT_TRUE(UserFolders::create(root + folder));

    EXPECT_EQ(GameFolders::dataFolder(root + "/portable"), root + "/portable");
    // The expected path keeps its "..": the result is compared as text, so a tidied path to the
    // same folder would fail.
    EXPECT_EQ(GameFolders::dataFolder(root + "/usr/games"),
              root + "/usr/games/../share/games/flakline");
    EXPECT_EQ(GameFolders::dataFolder(root + "/both/games"), root + "/both/games");
    // Nowhere to be found: the program's folder, whose missing files the
    // start-up check names.
    EXPECT_EQ(GameFolders::dataFolder(root + "/bare"), root + "/bare");
    std::system(("rm -rf " + root).c_str());
}

TEST(GameFolders, KeepsTheTableInTheGameFolderOnlyWhenPortableAndWritable)
{
    struct Case {
        bool installed;
        bool writable;
        const char* player;
        const char* table;
    };
    // "Menues/high.txt" is relative to the working folder, the other paths are the player's own.
    // An empty result means that there is no file to keep the table in: an installed game without
    // a player folder. A portable, writable game does not need that folder.
    const Case cases[] = {
        {false, true, "/p/flakline", "Menues/high.txt"},
        {false, false, "/p/flakline", "/p/flakline/high.txt"},
        // Root may write to an installed folder; the installed game still
        // keeps each player's table apart.
        {true, true, "/p/flakline", "/p/flakline/high.txt"},
        {true, false, "", ""},
        {false, true, "", "Menues/high.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameFolders::tableFile(c.installed, c.writable, c.player), c.table)
            << "installed " << c.installed << ", writable " << c.writable << ", player '"
            << c.player << "'";
}

// An installed game on the stand-in data: the program in <root>/usr/games,
// the data (with a table of its own) in <root>/usr/share/games/flakline.
class InstalledGame : public testing::Test {
protected:
    void SetUp() override
    {
        root = scratchFolder();
        ASSERT_FALSE(root.empty());
        data = root + "/usr/share/games/flakline";
        ASSERT_TRUE(UserFolders::create(root + "/usr/games"));
        ASSERT_TRUE(UserFolders::create(data));
        headless::writeGameData(data);
        std::string seed = "SEED 150\n";
        // Nine rows, 300 to 1900 in steps of 200, fill the table to ten together with SEED 150.
        // One more good score must therefore push SEED out.
        for (int score = 300; score <= 1900; score += 200)
            seed += "Aldous_Pennick " + std::to_string(score) + "\n";
        writeFile(data + "/Menues/high.txt", seed);
        playerData = root + "/player";
        ASSERT_TRUE(GameFolders::enter(root + "/usr/games"));
    }
    void TearDown() override
    {
        // Back to the portable layout the other tests expect.
        GameFolders::enter(headless::gameDataFolder());
        // Comes after enter(), so that the process no longer stands in the folder being deleted.
        std::system(("rm -rf " + root).c_str());
    }

    // Built in the working folder enter() chose; kept reachable for good,
    // as the game never frees its Menu.
    static Menu& buildMenu()
    {
        static std::vector<Menu*>* menus = new std::vector<Menu*>();
        menus->push_back(new Menu());
        return *menus->back();
    }

    // Stands in for playing: sets the score and the typed name, then saves. The name must fit
    // nameBuffer, as strcpy does not check.
    static void finishGame(Menu& menu, int score, const char* name)
    {
        menu.world->console->score = score;
        std::strcpy(menu.nameBuffer, name);
        menu.saveHighScores();
    }

    std::string root;
    std::string data;
    std::string playerData;
};

TEST_F(InstalledGame, SeedsFromTheInstalledTableAndWritesOnlyThePlayersOwn)
{
    headless::ScopedEnv xdg("XDG_DATA_HOME", playerData.c_str());
    EXPECT_TRUE(GameFolders::installed());
    const std::string seed = readFile(data + "/Menues/high.txt");

    Menu& first = buildMenu();
    EXPECT_EQ(first.highScores[0], 150);
    EXPECT_STREQ(first.highNames[0], "SEED");
    EXPECT_FALSE(exists(playerData + "/flakline/high.txt")) << "written before any score";

    finishGame(first, 2000, "ZED");
    const std::string kept = readFile(playerData + "/flakline/high.txt");
    EXPECT_NE(kept.find("Aldous_Pennick 300\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("ZED 2000\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("SEED"), std::string::npos) << "the lowest seeded row stays: " << kept;
    EXPECT_EQ(readFile(data + "/Menues/high.txt"), seed) << "the installed table changed";

    // The next run reads the player's table, not the seed.
    Menu& second = buildMenu();
    // The table runs from lowest to highest: with 150 gone, 300 moves to index 0 and 2000 takes
    // index 9.
    EXPECT_EQ(second.highScores[9], 2000);
    EXPECT_EQ(second.highScores[0], 300);
}

TEST_F(InstalledGame, WithoutAPlayerFolderTheTableLivesInMemoryWithOneWarning)
{
    // A plain file where the data folder should be: nothing can be made below it.
    writeFile(root + "/blocked", "");
    headless::ScopedEnv xdg("XDG_DATA_HOME", (root + "/blocked").c_str());
    Menu& menu = buildMenu();

    // Capturing starts after the Menu is built, so just the two saves are counted, and the second
    // must stay silent.
    testing::internal::CaptureStderr();
    finishGame(menu, 2000, "ZED");
    finishGame(menu, 2500, "ANN");
    const std::string said = testing::internal::GetCapturedStderr();

    // 2000 pushes out 150 and 2500 pushes out 300, so both new scores stand at the top although
    // nothing reached the disk.
    EXPECT_EQ(menu.highScores[9], 2500);
    EXPECT_EQ(menu.highScores[8], 2000);
    EXPECT_NE(said.find("kept for this run only"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(InstalledGame, ARecordedGameWritesNoTable)
{
    headless::ScopedEnv xdg("XDG_DATA_HOME", playerData.c_str());
    Menu& menu = buildMenu();
    // Has to be cleared before the game is finished, since finishGame saves at once.
    menu.writesFiles = false;
    finishGame(menu, 2000, "ZED");
    EXPECT_EQ(menu.highScores[9], 2000);
    EXPECT_FALSE(exists(playerData + "/flakline"));
}

}   // namespace
