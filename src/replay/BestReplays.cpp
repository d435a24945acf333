#include "replay/BestReplays.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/AtomicFile.h"
#include "replay/BestReplayName.h"
#include "replay/ReplayFile.h"
#include "world/GameFigures.h"

namespace {

struct Kept {
    BestReplayName parsed;
    std::string name;
};

}   // namespace

int BestReplays::keep(const ReplayFile& replay, const std::string& folder, std::time_t when,
                      std::string& problem)
{
    int written = 0;
    std::istringstream lines(replay.summary);
    std::string line;
    // Each file is the whole run naming its own game, so every checksum
    // still holds and watching starts at that game's battle. A run of a
    // layout without the watched game (older than version 3, whose
    // checksums mean something else) is kept as it is.
    ReplayFile own = replay;
    const bool namesGame = own.formatVersion >= ReplayFile::DRAWS_IN_CHECKSUM_VERSION;
    if (namesGame)
        own.formatVersion = ReplayFile::FORMAT_VERSION;
    uint16_t game = 0;
    while (std::getline(lines, line)) {
        game += 1;
        int score = 0;
        int entered = 0;
        if (!GameFigures::valueIn(line, "table", entered) || !entered ||
            !GameFigures::valueIn(line, "score", score))
            continue;
        uint32_t start = 0;
        uint32_t end = 0;
        own.watchedGame =
            namesGame && ReplayFile::spanOf(line, replay.tickCount, start, end) ? game : 0;
        std::time_t ended = when;
        GameFigures::timeIn(line, "ended", ended);
        const std::vector<uint8_t> encoded = own.encode();
        const std::string bytes(encoded.begin(), encoded.end());
        std::string failure;
        const std::string first = folder + "/" + BestReplayName::of(score, ended);
        AtomicFile file;
        std::string claimed;
        if (file.openNew(first, failure) &&
            file.commitNew(
                bytes, AtomicFile::modeFor(first),
                [&](int sequence) {
                    return folder + "/" + BestReplayName::of(score, ended, sequence);
                },
                claimed, failure))
            written += 1;
        else
            problem = first + ": " + failure;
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
    const int at = dirfd(dir);
    std::vector<Kept> kept;
    while (const dirent* entry = readdir(dir)) {
        Kept found{BestReplayName(), entry->d_name};
        struct stat info;
        // The entry itself, never what a link points at.
        if (BestReplayName::parse(found.name, found.parsed) &&
            fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            kept.push_back(found);
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.parsed.keptBefore(b.parsed); });
    // unlinkat without AT_REMOVEDIR never takes a folder, even one put there
    // since the look.
    for (std::size_t i = KEPT; i < kept.size(); ++i)
        unlinkat(at, kept[i].name.c_str(), 0);
    closedir(dir);
}
