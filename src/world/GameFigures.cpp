/*
 * Counts one game's shots, hits and bombs, writes them with the console's counts as a line of
 * words, and reads single values back from such a line. A shell's slot is marked when fired and
 * unmarked by its first hit or by reuse, so shellStruck() can be called for every strike. Rounds
 * have no slot, so each roundStruck() call adds a hit.
 */
#include "world/GameFigures.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "console/Console.h"

namespace {

constexpr const char* PLANE_KEYS[Console::PLANE_KINDS] = {"biplanes", "props", "jets", "busses"};

}   // namespace

GameFigures::GameFigures() : shotsFired(0), shotsHit(0), bombsShot(0), shellCounts{} {}

void GameFigures::reset()
{
    shotsFired = 0;
    shotsHit = 0;
    bombsShot = 0;
    for (bool& counts : shellCounts)
        counts = false;
}

void GameFigures::shellFired(int slot)
{
    shotsFired += 1;
    shellCounts[slot] = true;
}

void GameFigures::shellReused(int slot)
{
    shellCounts[slot] = false;
}

void GameFigures::shellStruck(int slot)
{
    // An explosion's shell, or a later fragment of one already counted, ends here.
    if (!shellCounts[slot])
        return;
    shellCounts[slot] = false;
    shotsHit += 1;
}

void GameFigures::roundFired()
{
    shotsFired += 1;
}

void GameFigures::roundStruck()
{
    shotsHit += 1;
}

void GameFigures::bombShotDown()
{
    bombsShot += 1;
}

int GameFigures::hitPercent() const
{
    // Multiplied as long long so that a large count cannot overflow; 31 hits of 80 shots give 3100
    // / 80 = 38, rounded down.
    return shotsFired > 0 ? static_cast<int>(100LL * shotsHit / shotsFired) : 0;
}

std::string GameFigures::summaryLine(const Console& console, bool enteredTable) const
{
    std::ostringstream line;
    // Whole seconds only: 2399 ticks / 25 gives 95.
    line << "score=" << console.score << " seconds=" << console.ticks / TICKS_PER_SECOND
         << " shots=" << shotsFired << " hits=" << shotsHit << " soldiers=" << console.orksKilled
         << " bombs=" << bombsShot;
    for (int kind = 0; kind < Console::PLANE_KINDS; ++kind)
        line << " " << PLANE_KEYS[kind] << "=" << console.planesDowned[kind];
    line << " table=" << (enteredTable ? "yes" : "no");
    return line.str();
}

namespace {

// The rest of the first word of `line` that starts with "key=".
bool wordIn(const std::string& line, const std::string& key, std::string& rest)
{
    std::istringstream words(line);
    std::string word;
    // The "=" belongs to the prefix, so the key "shot" does not match "shots=80".
    const std::string prefix = key + "=";
    while (words >> word) {
        if (word.compare(0, prefix.size(), prefix) == 0) {
            rest = word.substr(prefix.size());
            return true;
        }
    }
    return false;
}

}   // namespace

bool GameFigures::timeIn(const std::string& line, const std::string& key, std::time_t& value)
{
    std::string rest;
    // Digits alone pass, which rules out signs and zero bytes before strtoll sees the text.
    if (!wordIn(line, key, rest) || rest.empty() ||
        rest.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const long long number = std::strtoll(rest.c_str(), nullptr, 10);
    // The cast there and back catches a number that a narrower time_t would change.
    if (errno == ERANGE || static_cast<long long>(static_cast<std::time_t>(number)) != number)
        return false;
    value = static_cast<std::time_t>(number);
    return true;
}

bool GameFigures::valueIn(const std::string& line, const std::string& key, int& value)
{
    std::istringstream words(line);
    std::string word;
    const std::string prefix = key + "=";
    while (words >> word) {
        if (word.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The first word with the key decides: if its value is malformed the search fails, even
        // when a later word would do, and `value` stays untouched.
        const std::string rest = word.substr(prefix.size());
        if (rest == "yes" || rest == "no") {
            value = rest == "yes";
            return true;
        }
        // The whole word, which a zero byte inside would cut short for
        // strtol, and a number an int holds: a summary read from a file may
        // say anything.
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(rest.c_str(), &end, 10);
        // ERANGE catches overflow of long; the int limits matter where long is wider than int.
        if (rest.empty() || end != rest.c_str() + rest.size() || errno == ERANGE ||
            number < INT_MIN || number > INT_MAX)
            return false;
        value = static_cast<int>(number);
        return true;
    }
    return false;
}
