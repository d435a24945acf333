/*
 * Turns replay files into entries the scores page can show. Listing a folder takes the last run's
 * file first, then gathers the best replays' names, sorts them into the kept order and inspects
 * each one. An inspection reads the file, decodes it and checks its play revision; the first step
 * that fails settles the state and the reason, and a file that passes them all also gets its watch
 * span.
 */
#include "replay/KeptReplays.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>

#include "files/Paths.h"
#include "files/PlainFile.h"
#include "replay/BestReplayName.h"
#include "replay/PlayRevision.h"
#include "replay/ReplayFile.h"
#include "world/GameFigures.h"

namespace {

// "a/b.flr" gives "b.flr"; a path without a slash is returned whole.
std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The score of the last game of a summary; -1 without one.
int lastScore(const std::string& summary)
{
    std::istringstream lines(summary);
    std::string line;
    int score = -1;
    // Later games overwrite earlier ones, and a line without a score leaves the last one found.
    while (std::getline(lines, line)) {
        int value = 0;
        if (GameFigures::valueIn(line, "score", value))
            score = value;
    }
    return score;
}

KeptReplays::Entry refused(KeptReplays::Entry entry, KeptReplays::State state,
                           const std::string& reason)
{
    entry.state = state;
    entry.reason = ReplayFile::printable(reason);
    return entry;
}

}   // namespace

KeptReplays::Entry KeptReplays::inspect(const std::string& path, ReplayFile* loaded)
{
    Entry entry{nameOf(path), path, -1, Ok, std::string(), 0, 0};
    BestReplayName best;
    // Taken before the contents are read, so a best replay that proves damaged is still listed
    // with its score.
    if (BestReplayName::parse(entry.name, best))
        entry.score = best.score;
    std::string bytes;
    const PlainFile::Status status = PlainFile::readAll(path, ReplayFile::MAX_FILE_BYTES, bytes);
    // errno is tested straight after the read, before another call can change it.
    if (status == PlainFile::CannotOpen && errno == ENOENT)
        return refused(entry, Missing, "missing");
    if (status == PlainFile::TooLarge)
        return refused(entry, Damaged, "too large to be a replay");
    if (status != PlainFile::Read)
        return refused(entry, Damaged, PlainFile::describe(status));
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    ReplayFile replay;
    std::string problem;
    if (!ReplayFile::decode(data, bytes.size(), replay, problem)) {
        // A file of a newer game may be whole: it is another game's, not damaged.
        const bool newer =
            ReplayFile::formatVersionIn(data, bytes.size()) > ReplayFile::FORMAT_VERSION;
        return refused(entry, newer ? OtherRevision : Damaged, problem);
    }
    // A number that cannot be read, as in "1.0 rx", makes of() return -1 and counts as damage; a
    // readable one other than CURRENT is another revision.
    const std::string refusal = PlayRevision::refusal(replay.gameVersion);
    if (!refusal.empty())
        return refused(entry, PlayRevision::of(replay.gameVersion) < 0 ? Damaged : OtherRevision,
                       refusal);
    // The watched game's own line wins over the score in the name; the last game's score serves
    // only when neither gave one.
    std::string line;
    int score = 0;
    if (replay.watchedLine(line) && GameFigures::valueIn(line, "score", score))
        entry.score = score;
    else if (entry.score < 0)
        entry.score = lastScore(replay.summary);
    // Both ticks must be taken before the move below, which leaves `replay` without dependable
    // contents.
    entry.watchStart = replay.watchStart();
    entry.watchEnd = replay.watchEnd();
    if (loaded)
        *loaded = std::move(replay);
    return entry;
}

std::vector<KeptReplays::Entry> KeptReplays::list(const std::string& folder)
{
    std::vector<Entry> entries;
    if (folder.empty())
        return entries;
    entries.push_back(inspect(folder + "/" + Paths::LAST_REPLAY));
    std::vector<BestReplayName> bests;
    if (DIR* dir = opendir(folder.c_str())) {
        const int at = dirfd(dir);
        while (const dirent* found = readdir(dir)) {
            BestReplayName parsed;
            struct stat info;
            // The entry itself, never what a link points at, as BestReplays
            // counts them.
            if (BestReplayName::parse(found->d_name, parsed) &&
                fstatat(at, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode))
                bests.push_back(parsed);
        }
        closedir(dir);
    }
    std::sort(bests.begin(), bests.end(),
              [](const BestReplayName& a, const BestReplayName& b) { return a.keptBefore(b); });
    // text() rebuilds exactly the name that was parsed, so the path leads back to the same file.
    for (const BestReplayName& best : bests)
        entries.push_back(inspect(folder + "/" + best.text()));
    return entries;
}
