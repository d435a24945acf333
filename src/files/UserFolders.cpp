/*
 * Works out the game's data and settings folders from the environment and makes them on demand.
 * Each lookup reads the variables afresh and only builds a name; the disk is not touched before
 * create(). An empty name means there is no usable folder: create() refuses it, and problem() puts
 * the reason into words.
 */
#include "files/UserFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char* GAME_FOLDER = "flakline";

// An absolute $variable, else $HOME/fallback; the game's own folder below it.
std::string baseFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // Unset, empty and relative values all fall through to HOME. With HOME=/home/p and fallback
    // .config the result is /home/p/.config/flakline.
    if (value && value[0] == '/')
        return std::string(value) + "/" + GAME_FOLDER;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + fallback + "/" + GAME_FOLDER;
    return std::string();
}

bool isFolder(const std::string& path)
{
    struct stat info;
    // stat follows links, so a link to a folder counts as one.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}   // namespace

std::string UserFolders::data()
{
    return baseFolder("XDG_DATA_HOME", ".local/share");
}

std::string UserFolders::config()
{
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

bool UserFolders::create(const std::string& path)
{
    std::string problem;
    return create(path, problem);
}

bool UserFolders::create(const std::string& path, std::string& problem)
{
    if (path.empty()) {
        problem = "no folder named";
        return false;
    }
    // The whole name must fit, with room for a file in the folder.
    if (path.size() >= PATH_MAX) {
        problem = std::strerror(ENAMETOOLONG);
        return false;
    }
    // Every parent in turn, so ~/.local/share may itself be missing.
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        // The search starts at 1 to skip the root slash: for /a/b/c this makes /a, then /a/b, and
        // leaves the last part to the call after the loop.
        const std::string parent = path.substr(0, slash);
        if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = "cannot make " + parent + ": " + std::strerror(errno);
            return false;
        }
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = "cannot make " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkdir also gives EEXIST when a plain file has that name, so this check decides.
    if (!isFolder(path)) {
        problem = path + " is not a folder";
        return false;
    }
    return true;
}

std::string UserFolders::problem(const char* variable)
{
    std::string what;
    const char* value = std::getenv(variable);
    // An empty variable counts as unset and gets no mention; a relative one is reported ahead of
    // HOME.
    if (value && value[0] != '\0' && value[0] != '/')
        what = std::string(variable) + " is not an absolute path ('" + value + "'), and ";
    const char* home = std::getenv("HOME");
    if (!home)
        return what + "HOME is not set";
    if (home[0] == '\0')
        return what + "HOME is empty";
    if (home[0] != '/')
        return what + "HOME is not an absolute path ('" + home + "')";
    return what + "HOME is " + home;
}
