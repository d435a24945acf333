#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "files/GameFolders.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "support/GameData.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "world/World.h"

namespace {

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

TEST(GameFolders, FindsThePortableFolderBeforeTheInstalledOne)
{
    const ScratchFolder scratch("layout");
    const std::string& root = scratch.folder;
    ASSERT_FALSE(root.empty());
    for (const char* folder : {"/portable/Menues", "/usr/games", "/usr/share/games/flakline/Menues",
                               "/both/share/games/flakline/Menues", "/both/games/Menues", "/bare"})
        ASSERT_TRUE(UserFolders::create(root + folder));

    EXPECT_EQ(GameFolders::dataFolder(root + "/portable"), root + "/portable");
    EXPECT_EQ(GameFolders::dataFolder(root + "/usr/games"),
              root + "/usr/games/../share/games/flakline");
    EXPECT_EQ(GameFolders::dataFolder(root + "/both/games"), root + "/both/games");
    // Nowhere to be found: the program's folder, whose missing files the
    // start-up check names.
    EXPECT_EQ(GameFolders::dataFolder(root + "/bare"), root + "/bare");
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
class InstalledGame : public testing::Test, public ScratchFolder {
protected:
    InstalledGame() : ScratchFolder("layout") {}

    // enter() changes the working folder; the next test, whichever it is,
    // starts in the folder this one started in.
    const headless::ScopedWorkingDir startedIn{"."};

    void SetUp() override
    {
        ASSERT_FALSE(folder.empty());
        data = folder + "/usr/share/games/flakline";
        ASSERT_TRUE(UserFolders::create(folder + "/usr/games"));
        ASSERT_TRUE(UserFolders::create(data));
        headless::writeGameData(data);
        std::string seed = "SEED 150\n";
        for (int score = 300; score <= 1900; score += 200)
            seed += "Aldous_Pennick " + std::to_string(score) + "\n";
        writeFile(data + "/Menues/high.txt", seed);
        playerData = folder + "/player";
        ASSERT_TRUE(GameFolders::enter(paths()));
    }

    // The run's folders, for the environment the test has set.
    Paths paths() const { return Paths::of(folder + "/usr/games"); }

    // Built in the working folder enter() chose, as the game builds it; kept
    // reachable for good, as the game never frees its Menu.
    static Menu& buildMenu(const Paths& paths)
    {
        static std::vector<Menu*>* menus = new std::vector<Menu*>();
        menus->push_back(new Menu());
        menus->back()->loadHighScores(paths.highScoreSource());
        return *menus->back();
    }

    // The score enters the table in a tick; the file is written after the frame.
    static void finishGame(GameServices& services, Menu& menu, int score, const char* name)
    {
        menu.world->console->score = score;
        std::strcpy(menu.nameBuffer, name);
        menu.enterScore();
        services.afterFrame(menu);
    }

    std::string data;
    std::string playerData;
};

TEST_F(InstalledGame, SeedsFromTheInstalledTableAndWritesOnlyThePlayersOwn)
{
    headless::ScopedEnv xdg("XDG_DATA_HOME", playerData.c_str());
    const Paths run = paths();
    EXPECT_TRUE(run.installed);
    GameServices services(run);
    const std::string seed = readFile(data + "/Menues/high.txt");

    Menu& first = buildMenu(run);
    EXPECT_EQ(first.highScores[0], 150);
    EXPECT_STREQ(first.highNames[0], "SEED");
    EXPECT_FALSE(exists(playerData + "/flakline/high.txt")) << "written before any score";

    finishGame(services, first, 2000, "ZED");
    const std::string kept = readFile(playerData + "/flakline/high.txt");
    EXPECT_NE(kept.find("Aldous_Pennick 300\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("ZED 2000\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("SEED"), std::string::npos) << "the lowest seeded row stays: " << kept;
    EXPECT_EQ(readFile(data + "/Menues/high.txt"), seed) << "the installed table changed";

    // The next run reads the player's table, not the seed.
    Menu& second = buildMenu(paths());
    EXPECT_EQ(second.highScores[9], 2000);
    EXPECT_EQ(second.highScores[0], 300);
}

TEST_F(InstalledGame, WithoutAPlayerFolderTheTableLivesInMemoryWithOneWarning)
{
    // A plain file where the data folder should be: nothing can be made below it.
    writeFile(folder + "/blocked", "");
    headless::ScopedEnv xdg("XDG_DATA_HOME", (folder + "/blocked").c_str());
    const Paths run = paths();
    GameServices services(run);
    Menu& menu = buildMenu(run);

    testing::internal::CaptureStderr();
    finishGame(services, menu, 2000, "ZED");
    finishGame(services, menu, 2500, "ANN");
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(menu.highScores[9], 2500);
    EXPECT_EQ(menu.highScores[8], 2000);
    EXPECT_NE(said.find("kept for this run only"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(InstalledGame, ARecordedGameWritesNoTable)
{
    headless::ScopedEnv xdg("XDG_DATA_HOME", playerData.c_str());
    const Paths run = paths();
    GameServices services(run);
    Menu& menu = buildMenu(run);
    menu.writesFiles = false;
    finishGame(services, menu, 2000, "ZED");
    EXPECT_EQ(menu.highScores[9], 2000);
    EXPECT_FALSE(exists(playerData + "/flakline"));
}

}   // namespace
