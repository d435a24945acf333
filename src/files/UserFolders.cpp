#include "files/UserFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

#include "files/PlainFile.h"

namespace {

constexpr const char* GAME_FOLDER = "flakline";
constexpr const char* USER_DIRS_FILE = "user-dirs.dirs";
constexpr const char* PICTURES_KEY = "XDG_PICTURES_DIR";
constexpr const char* HOME_MARK = "$HOME";
constexpr size_t MAX_USER_DIRS_BYTES = 64 * 1024;   // a real one holds a few hundred

// An absolute $variable, else $HOME/fallback; empty without either.
std::string base(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + fallback;
    return std::string();
}

// The game's own folder in a base folder.
std::string baseFolder(const char* variable, const char* fallback)
{
    const std::string folder = base(variable, fallback);
    return folder.empty() ? folder : folder + "/" + GAME_FOLDER;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One line's value for `key`, as the XDG user-dirs reader takes it:
// KEY = "value", blanks allowed around the =, the value in double quotes.
// `raw` is the value as written, `value` with each backslash taking the
// next character as it is. False for a line of another key or form.
bool quotedValue(const std::string& line, const std::string& key, std::string& raw,
                 std::string& value)
{
    size_t at = 0;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    if (line.compare(at, key.size(), key) != 0)
        return false;
    at += key.size();
    while (at < line.size() && isBlank(line[at]))
        ++at;
    if (at >= line.size() || line[at] != '=')
        return false;
    ++at;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    if (at >= line.size() || line[at] != '"')
        return false;
    const size_t start = ++at;
    std::string read;
    for (; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            raw = line.substr(start, at - start);
            value = read;
            return true;
        }
        if (c == '\\' && at + 1 < line.size())
            c = line[++at];
        read += c;
    }
    return false;   // no closing quote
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

std::string UserFolders::pictures()
{
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home && home[0] == '/' ? home : "";
    std::string folder;
    const char* value = std::getenv(PICTURES_KEY);
    if (value && value[0] == '/') {
        folder = value;
    } else {
        // Read without blocking and within a bound: a FIFO or a huge file
        // planted there costs nothing.
        const std::string settings = base("XDG_CONFIG_HOME", ".config");
        std::string text;
        if (!settings.empty() && PlainFile::readAll(settings + "/" + USER_DIRS_FILE,
                                                    MAX_USER_DIRS_BYTES, text) == PlainFile::Read)
            folder = picturesIn(text, homeFolder);
        if (folder.empty() && !homeFolder.empty())
            folder = homeFolder + "/Pictures";
    }
    if (folder.empty())
        return folder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return (folder == "/" ? "" : folder) + "/" + GAME_FOLDER;
}

std::string UserFolders::picturesIn(const std::string& text, const std::string& home)
{
    const std::string mark = HOME_MARK;
    std::string folder;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string raw;
        std::string value;
        if (!quotedValue(line, PICTURES_KEY, raw, value) || value.find('\0') != std::string::npos)
            continue;
        // "$HOME" itself or "$HOME/...", as written (an escaped \$ is a
        // dollar sign); "$HOMEWORK" is not the home.
        if (raw.compare(0, mark.size(), mark) == 0 &&
            (raw.size() == mark.size() || raw[mark.size()] == '/')) {
            if (home.empty() || home[0] != '/')
                continue;
            folder = home + value.substr(mark.size());
        } else if (!value.empty() && value[0] == '/') {
            folder = value;
        }
    }
    return folder;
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
