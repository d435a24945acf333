/*
 * Keeps the last finished game as a date, a name and one line of figures, and carries it between
 * runs in a small text file. ended() starts a new record, text() and save() write it out, and
 * parse() and load() replace it whole, leaving it blank on failure. The figures line decides
 * whether a game is known at all; single numbers are looked up in it by key.
 */
#include "screens/LastGame.h"

#include <cstring>
#include <ctime>
#include <sstream>

#include "files/AtomicFile.h"
#include "files/PlainFile.h"
#include "world/GameFigures.h"

namespace {

constexpr size_t MAX_FILE_BYTES = 4096;   // a few lines
constexpr const char* HEADING = "# Flak Line: the last game played, shown on the scores page";
constexpr const char* SEPARATOR = " = ";

}   // namespace

LastGame::LastGame() : date(), name(), figures() {}

bool LastGame::known() const
{
    return !figures.empty();
}

void LastGame::ended(const std::string& summaryLine)
{
    figures = summaryLine;
    // The previous game's name must not stay with the new figures; while it is empty, rowIn()
    // finds no row and text() writes no name line.
    name.clear();
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
    date = stamp;
}

int LastGame::figure(const char* key) const
{
    int value = 0;
    return GameFigures::valueIn(figures, key, value) ? value : 0;
}

int LastGame::rowIn(const HighScoreTable& table) const
{
    if (!known() || name.empty())
        return -1;
    const int score = figure("score");
    // Goes from the best row down: insert() puts an equal score above the older ones, so of two
    // rows alike in score and name the newer is found.
    for (int i = HighScoreTable::ROWS - 1; i >= 0; --i)
        if (table.scores[i] == score && name == table.names[i])
            return i;
    return -1;
}

std::string LastGame::text() const
{
    std::string out = std::string(HEADING) + "\n";
    out += "date" + std::string(SEPARATOR) + date + "\n";
    if (!name.empty())
        out += "name" + std::string(SEPARATOR) + name + "\n";
    out += "figures" + std::string(SEPARATOR) + figures + "\n";
    return out;
}

bool LastGame::parse(const std::string& text)
{
    *this = LastGame();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Splits at the first separator, so a value may itself contain one.
        const size_t at = line.find(SEPARATOR);
        if (line.empty() || line[0] == '#' || at == std::string::npos)
            continue;
        const std::string key = line.substr(0, at);
        const std::string value = line.substr(at + std::strlen(SEPARATOR));
        if (key == "date")
            date = value;
        else if (key == "name")
            name = value.substr(0, HighScoreTable::NAME_SHOWN);
        else if (key == "figures")
            figures = value;
    }
    int score = 0;
    // Without a readable score the date and name are dropped too.
    if (!GameFigures::valueIn(figures, "score", score))
        *this = LastGame();
    return known();
}

bool LastGame::load(const std::string& path)
{
    std::string bytes;
    if (path.empty() || PlainFile::readAll(path, MAX_FILE_BYTES, bytes) != PlainFile::Read) {
        *this = LastGame();
        return false;
    }
    return parse(bytes);
}

bool LastGame::save(const std::string& path, std::string& problem) const
{
    return AtomicFile::replace(path, text(), AtomicFile::modeFor(path), problem);
}
