#include "screens/WatchList.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "replay/BestReplayName.h"
#include "replay/PlayRevision.h"
#include "replay/ReplayFile.h"

namespace {

struct KeptFile {
    BestReplayName name;
    std::string path;
};

// The regular files of the best replays' pattern, the best first, in the
// order BestReplays keeps them.
std::vector<KeptFile> keptFiles(const std::string& folder)
{
    std::vector<KeptFile> kept;
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir)
        return kept;
    while (const dirent* entry = readdir(dir)) {
        KeptFile found{BestReplayName(), folder + "/" + entry->d_name};
        struct stat info;
        if (BestReplayName::parse(entry->d_name, found.name) &&
            lstat(found.path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            kept.push_back(found);
    }
    closedir(dir);
    std::sort(kept.begin(), kept.end(),
              [](const KeptFile& a, const KeptFile& b) { return a.name.keptBefore(b.name); });
    return kept;
}

}   // namespace

WatchList::WatchList() : marks(), listed(false), asked(-1), problem() {}

WatchList::State WatchList::check(const std::string& path, ReplayFile& replay, std::string& reason)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        reason = "the replay is missing";
        return Missing;
    }
    std::string problem;
    if (!ReplayFile::load(path, replay, problem)) {
        reason = "the replay is damaged: " + problem;
        return Damaged;
    }
    const int revision = PlayRevision::of(replay.gameVersion);
    if (revision < 0) {
        reason = "the replay is damaged: bad play revision";
        return Damaged;
    }
    if (revision != PlayRevision::CURRENT) {
        reason = "recorded by revision " + std::to_string(revision) +
                 ", this game plays revision " + std::to_string(PlayRevision::CURRENT);
        return OtherRevision;
    }
    reason.clear();
    return Ok;
}

void WatchList::list(const int* scores, int rows, const std::string& folder,
                     const std::string& lastRun)
{
    clear();
    listed = true;
    std::vector<KeptFile> kept = keptFiles(folder);
    std::vector<bool> taken(kept.size(), false);
    // From the top row down, each row takes the best file of its score not
    // yet taken, as the files were kept for the games in that order.
    for (int row = rows - 1; row >= 0; --row) {
        for (size_t i = 0; i < kept.size(); ++i) {
            if (taken[i] || kept[i].name.score != scores[row])
                continue;
            taken[i] = true;
            Mark mark{row, kept[i].path, Ok, std::string()};
            ReplayFile replay;
            mark.state = check(mark.path, replay, mark.reason);
            marks.push_back(mark);
            break;
        }
    }
    if (!lastRun.empty()) {
        Mark mark{LAST_RUN, lastRun, Ok, std::string()};
        ReplayFile replay;
        mark.state = check(mark.path, replay, mark.reason);
        marks.push_back(mark);
    }
}

void WatchList::clear()
{
    marks.clear();
    listed = false;
    asked = -1;
    problem.clear();
}

const WatchList::Mark* WatchList::markOf(int row) const
{
    for (const Mark& mark : marks)
        if (mark.row == row)
            return &mark;
    return nullptr;
}

std::vector<std::string> WatchList::playable(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const KeptFile& file : keptFiles(folder)) {
        ReplayFile replay;
        std::string reason;
        if (check(file.path, replay, reason) == Ok)
            paths.push_back(file.path);
    }
    return paths;
}

const char* WatchList::word(State state)
{
    switch (state) {
    case Ok:
        return "watch";
    case Missing:
        return "missing";
    case Damaged:
        return "damaged";
    case OtherRevision:
        return "other revision";
    }
    return "";
}
