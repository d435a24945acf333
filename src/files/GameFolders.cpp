/*
 * Finds the data by probing for the menu folder, makes it the working folder, and picks and
 * prepares the place of the score table. GAME_TABLE is a relative name, so it reaches the right
 * file only once enter() has succeeded.
 */
#include "files/GameFolders.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "files/Paths.h"
#include "files/UserFolders.h"

namespace {

constexpr const char* PLAYER_TABLE = "high.txt";

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool holdsData(const std::string& folder)
{
    return isFolder(folder + "/" + GameFolders::MENU_FOLDER);
}

}   // namespace

std::string GameFolders::dataFolder(const std::string& programFolder)
{
    if (holdsData(programFolder))
        return programFolder;
    // For a program in /usr/games this is /usr/games/../share/games/flakline, that is
    // /usr/share/games/flakline.
    const std::string shared = programFolder + "/" + INSTALLED_DATA;
    if (holdsData(shared))
        return shared;
    return programFolder;
}

bool GameFolders::enter(const Paths& paths)
{
    if (chdir(paths.data.c_str()) != 0) {
        std::perror("flakline: cannot enter the game's data folder");
        return false;
    }
    return true;
}

std::string GameFolders::tableFile(bool installedGame, bool gameFolderWritable,
                                   const std::string& playerFolder)
{
    if (!installedGame && gameFolderWritable)
        return GAME_TABLE;
    if (playerFolder.empty())
        return std::string();
    return playerFolder + "/" + PLAYER_TABLE;
}

bool GameFolders::prepareHighScoreFile(const std::string& path, const Paths& paths,
                                       std::string& problem)
{
    // The game's own table needs no new folder. For an empty path rfind gives npos, so create()
    // gets an empty name, and if it fails its message is replaced below.
    if (path == GAME_TABLE || UserFolders::create(path.substr(0, path.rfind('/')), problem))
        return true;
    if (path.empty())
        problem = "no folder for the player's files (" + paths.playerDataProblem + ")";
    return false;
}
