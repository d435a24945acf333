/*
 * Encodes a score and local time in a file name and reads the score back from it, so the folder
 * itself holds the ranking and no index is needed. keep() saves the replay once for each summary
 * line with a nonzero table value and a score, then calls prune() if a save succeeded. prune()
 * lists the folder, accepts names through scoreOf(), sorts them and deletes those past the limit.
 */
#include "replay/BestReplays.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sstream>
#include <vector>

#include "replay/ReplayFile.h"
#include "world/GameFigures.h"

namespace {

constexpr const char* PREFIX = "best-";
constexpr const char* SUFFIX = ".flr";
constexpr std::size_t DATE_LENGTH = 15;   // YYYYMMDD-HHMMSS

struct Kept {
    int score;
    std::string name;
};

}   // namespace

std::string BestReplays::fileName(int score, std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char date[DATE_LENGTH + 1];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    return PREFIX + std::to_string(score) + "-" + date + SUFFIX;
}

bool BestReplays::scoreOf(const std::string& name, int& score)
{
    const std::string prefix = PREFIX;
    const std::string suffix = SUFFIX;
    // The 2 stands for at least one digit and the dash, so the shortest name has 5 + 4 + 15 + 2 =
    // 26 characters. Testing this first keeps the suffix position below from wrapping under zero.
    if (name.size() < prefix.size() + suffix.size() + DATE_LENGTH + 2 ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    // In best-1234-20261215-173000.flr, end stops at the dash after 1234, with 1 + 15 + 4 = 20
    // characters left.
    if (end == digits || *end != '-' || value < -2147483647L || value > 2147483647L)
        return false;
    // The rest is exactly the date and the suffix.
    if (static_cast<std::size_t>(name.c_str() + name.size() - end) !=
        1 + DATE_LENGTH + suffix.size())
        return false;
    score = static_cast<int>(value);
    return true;
}

int BestReplays::keep(const ReplayFile& replay, const std::string& folder, std::time_t when,
                      std::string& problem)
{
    int written = 0;
    std::istringstream lines(replay.summary);
    std::string line;
    while (std::getline(lines, line)) {
        int entered = 0;
        int score = 0;
        if (!GameFigures::valueIn(line, "table", entered) || !entered ||
            !GameFigures::valueIn(line, "score", score))
            continue;
        std::string failure;
        const std::string path = folder + "/" + fileName(score, when);
        // A failed save does not stop the loop; `problem` keeps the last failure.
        if (replay.save(path, failure))
            written += 1;
        else
            problem = path + ": " + failure;
    }
    if (written > 0)
        prune(folder);
    return written;
}

void BestReplays::prune(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<Kept> kept;
    while (const dirent* entry = readdir(dir)) {
        int score = 0;
        if (scoreOf(entry->d_name, score))
            kept.push_back(Kept{score, entry->d_name});
    }
    closedir(dir);
    // The date in the name sorts as text, so among equal scores the newer
    // name sorts first and the older one is dropped.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.score != b.score ? a.score > b.score : a.name > b.name;
    });
    // With KEPT names or fewer, the loop removes nothing.
    for (std::size_t i = KEPT; i < kept.size(); ++i)
        std::remove((folder + "/" + kept[i].name).c_str());
}
