#include "replay/ReplaySession.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/Menu.h"
#include "console/Console.h"
#include "files/DataFiles.h"
#include "files/UserFolders.h"
#include "platform/HeadlessAllegro.h"
#include "replay/Player.h"
#include "replay/Recorder.h"
#include "world/World.h"

namespace {

constexpr const char* REPLAYS_FOLDER = "/replays";
constexpr const char* LAST_REPLAY = "/last.flr";

// The Menu of a verification lives to the end of the process, as the game's
// own does; kept here so it stays reachable.
Menu* verifiedMenu = nullptr;

// The program moves into its own folder before it reads or writes a replay,
// so a name given relative to where the player started it is fixed first.
std::string absolute(const char* name)
{
    char here[PATH_MAX];
    if (name[0] == '/' || !getcwd(here, sizeof here))
        return name;
    return std::string(here) + "/" + name;
}

}   // namespace

ReplaySession::ReplaySession()
    : mode(RecordLast), path(), replay(), recordFile(), recorder(), player()
{}

ReplaySession::~ReplaySession() = default;

int ReplaySession::takeOption(int argc, char** argv, int& i)
{
    static const struct {
        const char* option;
        Mode mode;
    } OPTIONS[] = {{"--record", RecordTo}, {"--replay", Replay}, {"--verify", Verify}};
    for (const auto& option : OPTIONS) {
        if (std::strcmp(argv[i], option.option) != 0)
            continue;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "flakline: %s needs a file name\n", option.option);
            return -1;
        }
        if (mode != RecordLast) {
            std::fprintf(stderr, "flakline: only one of --record, --replay and --verify\n");
            return -1;
        }
        mode = option.mode;
        path = absolute(argv[++i]);
        return 1;
    }
    return 0;
}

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
    return true;
}

std::string ReplaySession::lastReplayPath()
{
    const std::string data = UserFolders::data();
    if (data.empty())
        return std::string();
    return data + REPLAYS_FOLDER + LAST_REPLAY;
}

void ReplaySession::attach(Menu& menu)
{
    if (mode == Replay) {
        menu.writesFiles = false;
        player = std::make_unique<Player>(menu, replay, true);
    } else {
        recorder = std::make_unique<Recorder>(menu, GAME_VERSION, true);
    }
}

void ReplaySession::finish()
{
    if (player && player->firstMismatch != 0)
        std::fprintf(stderr, "flakline: %s: the game drifted from the recording at tick %u\n",
                     path.c_str(), player->firstMismatch);
    if (!recorder)
        return;
    std::string problem;
    std::string target = path;
    if (mode == RecordLast) {
        target = lastReplayPath();
        const std::string folder = UserFolders::data() + REPLAYS_FOLDER;
        if (target.empty())
            problem = UserFolders::problem("XDG_DATA_HOME");
        if (target.empty() || !UserFolders::create(folder, problem)) {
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
}

int ReplaySession::verify()
{
    HeadlessAllegro::start();
    if (const char* missing = DataFiles::firstMissing(".")) {
        std::fprintf(stderr, "flakline: missing or unreadable data file: %s\n", missing);
        return 1;
    }
    verifiedMenu = new Menu();
    Menu& menu = *verifiedMenu;
    menu.writesFiles = false;
    Player playback(menu, replay, false);
    // The recorded run may have asked to quit a few ticks before its last:
    // the ticks that were already due still ran, so they run here too.
    while (!playback.finished() && playback.firstMismatch == 0)
        menu.tick();
    playback.checkDueChecksum();
    if (playback.firstMismatch != 0) {
        std::fprintf(stderr, "flakline: %s: the state differs from the recording at tick %u",
                     path.c_str(), playback.firstMismatch);
        if (replay.gameVersion != GAME_VERSION)
            std::fprintf(stderr, " (recorded by version %s, this is %s)",
                         ReplayFile::printable(replay.gameVersion).c_str(), GAME_VERSION);
        std::fputc('\n', stderr);
        return 1;
    }
    std::printf("replay ok: %u ticks, score %d\n", playback.ticksPlayed,
                menu.world->console->score);
    return 0;
}
