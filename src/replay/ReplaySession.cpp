#include "replay/ReplaySession.h"

#include <cstdio>
#include <ctime>

#include "app/GameVersion.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "replay/BestReplays.h"
#include "replay/PlayRevision.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "world/World.h"

namespace {}   // namespace

ReplaySession::ReplaySession(Mode mode, const std::string& path)
    : mode(mode), path(path), recorder(), playback(), replay(), recordFile()
{}

ReplaySession::~ReplaySession() = default;

bool ReplaySession::reportLoadProblem(const std::string& problem) const
{
    std::fprintf(stderr, "flakline: %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

bool ReplaySession::loadReplay()
{
    std::string problem;
    if (mode == RecordTo)
        return recordFile.open(path, problem) || reportLoadProblem(problem);
    if (mode != Replay && mode != Verify)
        return true;
    if (!ReplayFile::load(path, replay, problem))
        return reportLoadProblem(problem);
    // Another revision's input would drift at once; saying so beats a
    // checksum failure at some tick.
    const int revision = PlayRevision::of(replay.gameVersion);
    if (revision < 0)
        return reportLoadProblem("corrupt: bad play revision");
    if (revision != PlayRevision::CURRENT)
        return reportLoadProblem("recorded by revision " + std::to_string(revision) +
                                 ", this game plays revision " +
                                 std::to_string(PlayRevision::CURRENT));
    return true;
}

void ReplaySession::attach(Menu& menu)
{
    if (mode == Replay || mode == Verify) {
        menu.writesFiles = false;
        playback = std::make_unique<Playback>(menu, replay);
    } else {
        recorder = std::make_unique<Recorder>(
            menu, PlayRevision::stamp(GameVersion::TEXT, PlayRevision::CURRENT));
    }
}

InputSource& ReplaySession::source(InputSource& devices)
{
    if (playback)
        return *playback;
    return devices;
}

void ReplaySession::finish(const Paths& paths)
{
    if (playback && playback->firstMismatch != 0)
        std::fprintf(stderr, "flakline: %s: the game drifted from the recording at tick %u\n",
                     path.c_str(), playback->firstMismatch);
    if (!recorder)
        return;
    std::string problem;
    std::string target = path;
    if (mode == RecordLast) {
        target = paths.lastReplay();
        if (target.empty())
            problem = paths.playerDataProblem;
        if (target.empty() || !UserFolders::create(paths.replays, problem)) {
            std::fprintf(stderr, "flakline: no folder to keep the replay of this run in (%s)\n",
                         problem.c_str());
            return;
        }
    }
    const bool saved = mode == RecordTo ? recorder->finish(recordFile, problem)
                                        : recorder->finish(target, problem);
    if (!saved)
        std::fprintf(stderr, "flakline: cannot write the replay %s: %s\n", target.c_str(),
                     problem.c_str());
    if (mode == RecordLast)
        keepBest(paths);
}

// Only an ordinary run keeps its best games: a run recorded into a named
// file is a recording session, and its file is the one asked for.
void ReplaySession::keepBest(const Paths& paths)
{
    if (recorder->replay.summary.find("table=yes") == std::string::npos)
        return;
    const std::string& folder = paths.replays;
    if (folder.empty() || !UserFolders::create(folder)) {
        std::fprintf(stderr, "flakline: no folder to keep the best replays in\n");
        return;
    }
    std::string problem;
    BestReplays::keep(recorder->replay, folder, std::time(nullptr), problem);
    if (!problem.empty())
        std::fprintf(stderr, "flakline: cannot keep a best replay: %s\n", problem.c_str());
}

int ReplaySession::reportVerified(const Menu& menu) const
{
    if (playback->firstMismatch != 0) {
        std::fprintf(stderr, "flakline: %s: the state differs from the recording at tick %u",
                     path.c_str(), playback->firstMismatch);
        const std::string version = PlayRevision::versionOf(replay.gameVersion);
        if (version != GameVersion::TEXT)
            std::fprintf(stderr, " (recorded by version %s, this is %s)",
                         ReplayFile::printable(version).c_str(), GameVersion::TEXT);
        std::fputc('\n', stderr);
        return 1;
    }
    std::printf("replay ok: %u ticks, score %d\n", playback->ticksPlayed,
                menu.world->console->score);
    return 0;
}
