/*
 * Works out the data folder from where the program itself lies, makes it the working folder and
 * picks the high-score table to suit that layout. enter() has to run before the high-score
 * queries: it sets the layout flag they read, and their relative names resolve against the folder
 * it enters. highScoreSource() names the table to read, highScoreFile() the one to keep, whose
 * folder prepareHighScoreFile() makes.
 */
#include "files/GameFolders.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "files/UserFolders.h"

namespace {

constexpr const char* MENU_FOLDER = "Menues";   // every data folder has it
constexpr const char* PLAYER_TABLE = "high.txt";

bool installedLayout = false;

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool holdsData(const std::string& folder)
{
    return isFolder(folder + "/" + MENU_FOLDER);
}

}   // namespace

std::string GameFolders::dataFolder(const std::string& programFolder)
{
    if (holdsData(programFolder))
        return programFolder;
    // A program in /usr/games gets /usr/games/../share/games/flakline, which is
    // /usr/share/games/flakline.
    const std::string shared = programFolder + "/" + INSTALLED_DATA;
    if (holdsData(shared))
        return shared;
    return programFolder;
}

bool GameFolders::enter()
{
    char path[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept free for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    std::string program(path);
    const std::string::size_type slash = program.rfind('/');
    if (slash == std::string::npos)
        return false;
    // A program at the root keeps its slash: "/game" becomes "/", not an empty name.
    program.erase(slash == 0 ? 1 : slash);
    return enter(program);
}

bool GameFolders::enter(const std::string& programFolder)
{
    const std::string data = dataFolder(programFolder);
    // dataFolder() hands back its argument unless only the installed folder holds data, so a
    // different string means the installed layout.
    installedLayout = data != programFolder;
    if (chdir(data.c_str()) != 0) {
        std::perror("flakline: cannot enter the game's data folder");
        return false;
    }
    return true;
}

bool GameFolders::installed()
{
    return installedLayout;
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

std::string GameFolders::highScoreFile()
{
    // MENU_FOLDER is relative, so this tests the folder below the current working folder.
    return tableFile(installedLayout, access(MENU_FOLDER, W_OK) == 0, UserFolders::data());
}

// The player's table is only written when a score enters it, so a player who
// never scores keeps reading the installed table and nothing is written.
std::string GameFolders::highScoreSource()
{
    const std::string kept = highScoreFile();
    struct stat info;
    if (!kept.empty() && stat(kept.c_str(), &info) == 0)
        return kept;
    return GAME_TABLE;
}

bool GameFolders::prepareHighScoreFile(const std::string& path)
{
    static bool warned = false;
    std::string problem;
    // The game's own table needs no folder made; for any other path, the part before the last
    // slash is created.
    if (path == GAME_TABLE || UserFolders::create(path.substr(0, path.rfind('/')), problem))
        return true;
    if (!warned) {
        const std::string what = path.empty() ? "no folder for the player's files (" +
                                                    UserFolders::problem("XDG_DATA_HOME") + ")"
                                              : problem;
        std::fprintf(stderr, "flakline: %s; high scores are kept for this run only\n",
                     what.c_str());
        warned = true;
    }
    return false;
}
