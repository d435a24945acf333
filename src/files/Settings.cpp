#include "files/Settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Menu.h"
#include "env/SoundBank.h"
#include "files/UserFolders.h"
#include "screens/TuneChoice.h"
#include "world/World.h"

namespace {

constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;   // far beyond any real settings file

struct Range {
    const char* key;
    int low;
    int high;
};
constexpr Range MUSIC = {"music", 0, TuneChoice::COUNT - 1};
constexpr Range VOLUME = {"volume", 0, Settings::VOLUME_MAX};
constexpr Range MOUSE_SPEED = {"mouse_speed", Settings::MOUSE_SPEED_MIN, Settings::MOUSE_SPEED_MAX};
constexpr Range CROSSHAIR = {"crosshair", 0, Settings::CROSSHAIR_COUNT - 1};
constexpr const char* SWAP_KEY = "swap_speakers";
constexpr const char* SCALE_KEY = "scale";

std::string trimmed(const std::string& s)
{
    const char* blanks = " \t\r\f\v";
    const std::string::size_type first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A whole decimal number inside the range, or nothing: "5x", "" and
// "99999999999" are all refused.
bool parseNumber(const std::string& value, const Range& range, int& out)
{
    if (value.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < range.low || number > range.high)
        return false;
    out = static_cast<int>(number);
    return true;
}

bool parseSwitch(const std::string& value, bool& out)
{
    for (const char* on : {"on", "1", "yes", "true"})
        if (value == on)
            return out = true, true;
    for (const char* off : {"off", "0", "no", "false"})
        if (value == off)
            return out = false, true;
    return false;
}

// Calls `take(key, value)` for every "key = value" line, comments removed.
template <typename Take> void forEachEntry(const std::string& text, Take take)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string::size_type comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        take(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

bool parseScale(const std::string& value, bool& whole)
{
    if (value != "sharp" && value != "whole")
        return false;
    whole = value == "whole";
    return true;
}

// Reads `path` into `text` when it is a regular file; opened without
// blocking, so a settings "file" that is a pipe or a device cannot hang the
// start.
bool readText(const std::string& path, std::string& text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    FILE* file = fdopen(fd, "r");
    if (!file) {
        close(fd);
        return false;
    }
    char buffer[4096];
    bool ok = true;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        ok = false;
    while (ok && text.size() < MAX_FILE_BYTES) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    std::fclose(file);
    return ok;
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}   // namespace

Settings::Settings(const Menu& menu)
    : music(menu.currentTune), volume(menu.world->soundBank->sfxVolume),
      speakersSwapped(menu.world->soundBank->speakersSwapped), mouseSpeed(menu.mouseSpeed),
      crosshair(menu.crosshairChoice), wholeScale(false)
{}

void Settings::parse(const std::string& text)
{
    forEachEntry(text, [this](const std::string& key, const std::string& value) {
        if (key == MUSIC.key)
            parseNumber(value, MUSIC, music);
        else if (key == VOLUME.key)
            parseNumber(value, VOLUME, volume);
        else if (key == MOUSE_SPEED.key)
            parseNumber(value, MOUSE_SPEED, mouseSpeed);
        else if (key == CROSSHAIR.key)
            parseNumber(value, CROSSHAIR, crosshair);
        else if (key == SWAP_KEY)
            parseSwitch(value, speakersSwapped);
        else if (key == SCALE_KEY)
            parseScale(value, wholeScale);
    });
}

std::string Settings::text() const
{
    std::ostringstream out;
    out << "# Flak Line settings, written by the game when its Options page is left.\n"
        << MUSIC.key << " = " << music << "\n"
        << VOLUME.key << " = " << volume << "\n"
        << SWAP_KEY << " = " << (speakersSwapped ? "on" : "off") << "\n"
        << MOUSE_SPEED.key << " = " << mouseSpeed << "\n"
        << CROSSHAIR.key << " = " << crosshair << "\n"
        << SCALE_KEY << " = " << (wholeScale ? "whole" : "sharp") << "\n";
    return out.str();
}

void Settings::applyTo(Menu& menu) const
{
    menu.currentTune = music;
    menu.world->soundBank->sfxVolume = volume;
    menu.world->soundBank->speakersSwapped = speakersSwapped;
    menu.mouseSpeed = mouseSpeed;
    menu.crosshairChoice = crosshair;
}

bool Settings::load(const std::string& path)
{
    std::string text;
    if (!readText(path, text))
        return false;
    parse(text);
    return true;
}

bool Settings::save(const std::string& path) const
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text());
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

std::string Settings::file()
{
    const std::string folder = UserFolders::config();
    return folder.empty() ? folder : folder + "/" + FILE_NAME;
}

bool Settings::keptWholeScale()
{
    bool whole = false;
    std::string text;
    const std::string path = file();
    if (path.empty() || !readText(path, text))
        return whole;
    forEachEntry(text, [&whole](const std::string& key, const std::string& value) {
        if (key == SCALE_KEY)
            parseScale(value, whole);
    });
    return whole;
}

void Settings::restore(Menu& menu)
{
    Settings settings(menu);
    const std::string path = file();
    if (!path.empty())
        settings.load(path);
    settings.applyTo(menu);
}

void Settings::store(const Menu& menu)
{
    if (!menu.writesFiles)
        return;
    static bool warned = false;
    const std::string path = file();
    const std::string folder = UserFolders::config();
    Settings settings(menu);
    settings.wholeScale = keptWholeScale();
    if (!path.empty() && UserFolders::create(folder) && settings.save(path))
        return;
    if (!warned) {
        std::fprintf(stderr, "flakline: cannot write the settings file '%s'\n", path.c_str());
        warned = true;
    }
}
