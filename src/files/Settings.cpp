#include "files/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include "app/Menu.h"
#include "env/SoundBank.h"
#include "files/AtomicFile.h"
#include "files/PlainFile.h"
#include "files/UserFolders.h"
#include "screens/TuneChoice.h"
#include "world/ScorePopups.h"
#include "world/World.h"

namespace {

// The spellings of each value of a word option, separated by '|'; the first
// is the one written.
constexpr const char* SWITCH_WORDS[] = {"off|0|no|false", "on|1|yes|true"};

struct Option {
    const char* key;
    int low;
    int high;
    // Null for a number, else one entry per value from `low` to `high`.
    const char* const* words;
    int Settings::*field;
    int (*fromMenu)(const Menu& menu);
    void (*toMenu)(Menu& menu, int value);
};

// The order is the order of the written file.
const Option OPTIONS[] = {
    {"music", 0, TuneChoice::COUNT - 1, nullptr, &Settings::music,
     [](const Menu& menu) { return menu.currentTune; },
     [](Menu& menu, int value) { menu.currentTune = value; }},
    {"volume", 0, Settings::VOLUME_MAX, nullptr, &Settings::volume,
     [](const Menu& menu) { return menu.world->soundBank->sfxVolume; },
     [](Menu& menu, int value) { menu.world->soundBank->sfxVolume = value; }},
    {"swap_speakers", 0, 1, SWITCH_WORDS, &Settings::speakersSwapped,
     [](const Menu& menu) { return menu.world->soundBank->speakersSwapped ? 1 : 0; },
     [](Menu& menu, int value) { menu.world->soundBank->speakersSwapped = value != 0; }},
    {"mouse_speed", Settings::MOUSE_SPEED_MIN, Settings::MOUSE_SPEED_MAX, nullptr,
     &Settings::mouseSpeed, [](const Menu& menu) { return menu.mouseSpeed; },
     [](Menu& menu, int value) { menu.mouseSpeed = value; }},
    {"crosshair", 0, Settings::CROSSHAIR_COUNT - 1, nullptr, &Settings::crosshair,
     [](const Menu& menu) { return menu.crosshairChoice; },
     [](Menu& menu, int value) { menu.crosshairChoice = value; }},
    {"popups", 0, 1, SWITCH_WORDS, &Settings::popups,
     [](const Menu& menu) { return menu.world->popups->shown ? 1 : 0; },
     [](Menu& menu, int value) { menu.world->popups->shown = value != 0; }},
};
constexpr int OPTION_COUNT = sizeof OPTIONS / sizeof OPTIONS[0];
// The display's scale, read by keptWholeScale() alone.
constexpr const char* SCALE_KEY = "scale";
static_assert(OPTION_COUNT <= 32, "the changed options are one bit each in an unsigned");

// What this run started from (after the file was read) and last saved:
// a save writes only the options that differ from it. Absent when the run
// never read the file, so that every option counts as changed.
std::unique_ptr<Settings> baseline;
bool saveMarked = false;
// The file could not be read in full at start: it is never replaced.
std::string unreadable;
bool warned = false;

void warnOnce(const std::string& line)
{
    if (warned)
        return;
    std::fprintf(stderr, "flakline: %s\n", line.c_str());
    warned = true;
}

std::string trimmed(const std::string& s)
{
    const char* blanks = " \t\r\f\v";
    const std::string::size_type first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The key of a "key = value" line, and its value; false for a line without
// one (a comment, a blank line, junk).
bool splitLine(std::string line, std::string& key, std::string& value)
{
    const std::string::size_type comment = line.find('#');
    if (comment != std::string::npos)
        line.erase(comment);
    const std::string::size_type equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    key = trimmed(line.substr(0, equals));
    value = trimmed(line.substr(equals + 1));
    return true;
}

// A whole decimal number inside the range, or nothing: "5x", "" and
// "99999999999" are all refused.
bool parseNumber(const std::string& value, const Option& option, int& out)
{
    if (value.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < option.low || number > option.high)
        return false;
    out = static_cast<int>(number);
    return true;
}

bool parseWord(const std::string& value, const Option& option, int& out)
{
    for (int v = option.low; v <= option.high; ++v) {
        std::istringstream spellings(option.words[v - option.low]);
        std::string spelling;
        while (std::getline(spellings, spelling, '|'))
            if (value == spelling)
                return out = v, true;
    }
    return false;
}

std::string written(const Option& option, int value)
{
    if (!option.words)
        return std::to_string(value);
    const std::string spellings = option.words[value - option.low];
    return spellings.substr(0, spellings.find('|'));
}

std::string line(const Option& option, int value)
{
    return std::string(option.key) + " = " + written(option, value) + "\n";
}

const Option* optionOf(const std::string& key)
{
    for (const Option& option : OPTIONS)
        if (key == option.key)
            return &option;
    return nullptr;
}

int indexOf(const Option* option)
{
    return static_cast<int>(option - OPTIONS);
}

}   // namespace

Settings::Settings(const Menu& menu)
    : music(0), volume(0), speakersSwapped(0), mouseSpeed(0), crosshair(0), popups(0)
{
    for (const Option& option : OPTIONS)
        this->*option.field = option.fromMenu(menu);
}

void Settings::parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    std::string key;
    std::string value;
    while (std::getline(lines, line)) {
        if (!splitLine(line, key, value))
            continue;
        const Option* option = optionOf(key);
        if (!option)
            continue;
        if (option->words)
            parseWord(value, *option, this->*option->field);
        else
            parseNumber(value, *option, this->*option->field);
    }
}

std::string Settings::text() const
{
    std::string out = "# Flak Line settings, written by the game when its Options page is left.\n";
    for (const Option& option : OPTIONS)
        out += line(option, this->*option.field);
    return out;
}

void Settings::applyTo(Menu& menu) const
{
    for (const Option& option : OPTIONS)
        option.toMenu(menu, this->*option.field);
}

unsigned Settings::differences(const Settings& other) const
{
    unsigned changed = 0;
    for (int i = 0; i < OPTION_COUNT; ++i)
        if (this->*OPTIONS[i].field != other.*OPTIONS[i].field)
            changed |= 1u << i;
    return changed;
}

// A changed option's first line takes the new value and its later lines go,
// since the last valid line is the one that counts when the file is read.
std::string Settings::mergedInto(const std::string& old, unsigned changed) const
{
    if (old.empty())
        return text();
    std::string out;
    unsigned placed = 0;
    std::istringstream lines(old);
    std::string text;
    std::string key;
    std::string value;
    while (std::getline(lines, text)) {
        const Option* option = splitLine(text, key, value) ? optionOf(key) : nullptr;
        const unsigned bit = option ? 1u << indexOf(option) : 0;
        if (!(changed & bit)) {
            out += text + "\n";
            continue;
        }
        if (!(placed & bit))
            out += line(*option, this->*option->field);
        placed |= bit;
    }
    for (int i = 0; i < OPTION_COUNT; ++i)
        if ((changed & ~placed) & (1u << i))
            out += line(OPTIONS[i], this->*OPTIONS[i].field);
    return out;
}

bool Settings::load(const std::string& path)
{
    std::string text;
    const PlainFile::Status status = PlainFile::readAll(path, MAX_FILE_BYTES, text);
    if (status == PlainFile::TooLarge) {
        // The first bytes still count, as they did before the file grew.
        uint64_t size = 0;
        if (PlainFile::readHead(path.c_str(), MAX_FILE_BYTES, text, size) == PlainFile::Read)
            parse(text);
        return false;
    }
    if (status != PlainFile::Read)
        return false;
    parse(text);
    return true;
}

bool Settings::save(const std::string& path, unsigned changed, std::string& problem) const
{
    AtomicFile::FolderLock lock(AtomicFile::folderOf(path));
    std::string old;
    const PlainFile::Status status = PlainFile::readAll(path, MAX_FILE_BYTES, old);
    if (status == PlainFile::CannotOpen && errno != ENOENT) {
        problem = std::strerror(errno);
        return false;
    }
    if (status != PlainFile::Read && status != PlainFile::CannotOpen) {
        problem = PlainFile::describe(status);
        return false;
    }
    if (!AtomicFile::playerMayReplace(path)) {
        problem = "the player may not read and write it";
        return false;
    }
    return AtomicFile::replace(path, mergedInto(old, changed), AtomicFile::modeFor(path), problem);
}

std::string Settings::file()
{
    const std::string folder = UserFolders::config();
    return folder.empty() ? folder : folder + "/" + FILE_NAME;
}

// The scale is the display's business, not the Menu's: it is no row of the
// table, so the game never writes it and a save keeps the player's line as
// it keeps any key it does not know. The last valid line counts.
bool Settings::keptWholeScale()
{
    bool whole = false;
    std::string text;
    const std::string path = file();
    if (path.empty() || PlainFile::readAll(path, MAX_FILE_BYTES, text) != PlainFile::Read)
        return whole;
    std::istringstream lines(text);
    std::string line;
    std::string key;
    std::string value;
    while (std::getline(lines, line)) {
        if (splitLine(line, key, value) && key == SCALE_KEY &&
            (value == "sharp" || value == "whole"))
            whole = value == "whole";
    }
    return whole;
}

void Settings::restore(Menu& menu)
{
    Settings settings(menu);
    const std::string path = file();
    unreadable.clear();
    warned = false;
    struct stat info;
    const bool exists = !path.empty() && lstat(path.c_str(), &info) == 0;
    if (exists && !settings.load(path)) {
        unreadable = path;
        warnOnce("cannot read all of the settings file " + path +
                 "; this run starts from what it could read and never replaces it");
    }
    settings.applyTo(menu);
    baseline = std::make_unique<Settings>(menu);
    saveMarked = false;
}

void Settings::markChanged()
{
    saveMarked = true;
}

void Settings::storeIfMarked(const Menu& menu)
{
    if (saveMarked)
        store(menu);
}

void Settings::store(const Menu& menu)
{
    saveMarked = false;
    if (!menu.writesFiles)
        return;
    const Settings now(menu);
    const unsigned changed = baseline ? now.differences(*baseline) : ~0u;
    if (changed == 0 || !unreadable.empty())
        return;
    const std::string path = file();
    if (path.empty()) {
        warnOnce("no settings folder (" + UserFolders::problem("XDG_CONFIG_HOME") +
                 "); the options are kept for this run only");
        return;
    }
    std::string problem;
    if (!UserFolders::create(AtomicFile::folderOf(path), problem) ||
        !now.save(path, changed, problem)) {
        warnOnce("cannot write the settings file " + path + " (" + problem +
                 "); the options are kept for this run only");
        return;
    }
    baseline = std::make_unique<Settings>(now);
}
