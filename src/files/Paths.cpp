/*
 * Works out the folders of this run once, in of(), and builds file names from them on request. A
 * folder that could not be had is an empty string, and names built on it stay empty too. The score
 * table is written to highScoreFile() but read from highScoreSource().
 */
#include "files/Paths.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "files/GameFolders.h"
#include "files/UserFolders.h"

namespace {

constexpr const char* SETTINGS_FILE = "settings";
// SDL's name for a file of pad mappings, the one players know.
constexpr const char* PAD_MAPPING_FILE = "gamecontrollerdb.txt";
constexpr const char* REPLAYS_FOLDER = "replays";
constexpr const char* LAST_GAME = "last-game";

}   // namespace

Paths Paths::of(const std::string& gameFolder)
{
    Paths paths;
    paths.gameFolder = gameFolder;
    paths.data = GameFolders::dataFolder(gameFolder);
    // dataFolder() falls back to the string it was given, so a copy whose data is found nowhere
    // counts as portable.
    paths.installed = paths.data != gameFolder;
    // The folder is tested, not the table, because replacing a file means making a new one beside
    // it.
    paths.gameTableWritable =
        access((paths.data + "/" + GameFolders::MENU_FOLDER).c_str(), W_OK) == 0;
    paths.config = UserFolders::config();
    paths.configProblem = paths.config.empty() ? UserFolders::problem("XDG_CONFIG_HOME") : "";
    paths.playerData = UserFolders::data();
    paths.playerDataProblem = paths.playerData.empty() ? UserFolders::problem("XDG_DATA_HOME") : "";
    paths.pictures = UserFolders::pictures();
    paths.replays =
        paths.playerData.empty() ? std::string() : paths.playerData + "/" + REPLAYS_FOLDER;
    return paths;
}

std::string Paths::programFolder()
{
    char path[PATH_MAX];
    // readlink() adds no terminating zero, so one byte is held back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    path[length] = '\0';
    std::string program(path);
    const std::string::size_type slash = program.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // /usr/games/flakline becomes /usr/games; a program directly in the root keeps the slash,
    // giving / instead of an empty name.
    program.erase(slash == 0 ? 1 : slash);
    return program;
}

std::string Paths::settingsFile() const
{
    // Without this test an empty folder would give /settings, a file in the root folder.
    return config.empty() ? config : config + "/" + SETTINGS_FILE;
}

std::string Paths::padMappingFile() const
{
    return config.empty() ? config : config + "/" + PAD_MAPPING_FILE;
}

std::string Paths::highScoreFile() const
{
    return GameFolders::tableFile(installed, gameTableWritable, playerData);
}

// The player's table is only written when a score enters it, so a player who
// never scores keeps reading the installed table and nothing is written.
std::string Paths::highScoreSource() const
{
    const std::string kept = highScoreFile();
    struct stat info;
    if (!kept.empty() && stat(kept.c_str(), &info) == 0)
        return kept;
    // A relative name, so the data folder must already be the working folder when it is opened.
    return GameFolders::GAME_TABLE;
}

std::string Paths::lastReplay() const
{
    return replays.empty() ? replays : replays + "/" + LAST_REPLAY;
}

std::string Paths::lastGameFile() const
{
    return replays.empty() ? replays : replays + "/" + LAST_GAME;
}
