/*
 * Carries one run through its replay duties, in the order loadReplay, attach, source, then finish
 * or reportVerified. The mode picks the path: attach builds either a Playback or a Recorder, never
 * both, and the later steps test those pointers to see which kind of run this is. A playback reads
 * its ticks from the loaded replay, while a recording leaves the devices as the source and is
 * written out in finish. Problems go to stderr, and reportVerified turns the outcome into an exit
 * code.
 */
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
#include "world/GameFigures.h"
#include "world/World.h"

ReplaySession::ReplaySession(Mode mode, const std::string& path)
    : mode(mode), path(path), recorder(), playback(), replay(), recordFile()
{}

ReplaySession::~ReplaySession() = default;

// Returns false so that callers can join it with ||: the message is printed only when the left
// side failed, and that failure is passed on.
bool ReplaySession::reportLoadProblem(const std::string& problem) const
{
    std::fprintf(stderr, "flakline: %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

bool ReplaySession::loadReplay()
{
    std::string problem;
    // The file opened here stays open for the whole run, and finish writes the recording through
    // it.
    if (mode == RecordTo)
        return recordFile.open(path, problem) || reportLoadProblem(problem);
    // RecordLast has nothing to open yet, since finish works out its target.
    if (mode != Replay && mode != Verify)
        return true;
    if (!ReplayFile::load(path, replay, problem))
        return reportLoadProblem(problem);
    // Another revision's input would drift at once; saying so beats a
    // checksum failure at some tick.
    const std::string refusal = PlayRevision::refusal(replay.gameVersion);
    return refusal.empty() || reportLoadProblem(refusal);
}

void ReplaySession::attach(Menu& menu)
{
    // Needs a successful loadReplay first, because the playback is built on the replay read there.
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
    // Before attach there is no playback, so the devices would be returned even for a replay.
    if (playback)
        return *playback;
    return devices;
}

void ReplaySession::finish(const Paths& paths)
{
    // Ticks count from 1 in the checksums, which leaves 0 free to mean that nothing differed.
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
        // With an empty target the || stops before create, so the problem taken from paths is the
        // one printed.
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
    // Does not depend on saved: the best replays are taken from the recorder's memory, so they are
    // still tried when the last replay could not be written.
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
    // Each game is stamped with the time it ended; this is for a summary
    // that does not say.
    BestReplays::keep(recorder->replay, folder, std::time(nullptr), problem);
    if (!problem.empty())
        std::fprintf(stderr, "flakline: cannot keep a best replay: %s\n", problem.c_str());
}

// Requires a playback, so attach must have run in Replay or Verify mode. Returns 0 when the run
// matched and 1 otherwise.
int ReplaySession::reportVerified(const Menu& menu) const
{
    if (playback->firstMismatch != 0) {
        std::fprintf(stderr, "flakline: %s: the state differs from the recording at tick %u",
                     path.c_str(), playback->firstMismatch);
        const std::string version = PlayRevision::versionOf(replay.gameVersion);
        // The message is still an open line here: the versions are added only when they differ,
        // and the newline follows in both cases.
        if (version != GameVersion::TEXT)
            std::fprintf(stderr, " (recorded by version %s, this is %s)",
                         ReplayFile::printable(version).c_str(), GameVersion::TEXT);
        std::fputc('\n', stderr);
        return 1;
    }
    // A best replay shows one game of its run: that game must have ended
    // where the file says, with the score it names.
    std::string line;
    int score = 0;
    if (replay.watchedLine(line)) {
        GameFigures::valueIn(line, "score", score);
        // Both must hold: if the line names score 1200 and the playback stood at game over with
        // 1150, the result is 1.
        if (playback->watchedEndScreen != Menu::GameOver || playback->watchedEndScore != score) {
            std::fprintf(stderr,
                         "flakline: %s: the game it shows did not end at tick %u with score %d\n",
                         path.c_str(), replay.watchEnd(), score);
            return 1;
        }
        std::printf("replay ok: %u ticks, score %d (game %u of the run, ticks %u to %u)\n",
                    playback->ticksPlayed, score, replay.watchedGame, replay.watchStart(),
                    replay.watchEnd());
        return 0;
    }
    std::printf("replay ok: %u ticks, score %d\n", playback->ticksPlayed,
                menu.world->console->score);
    return 0;
}
