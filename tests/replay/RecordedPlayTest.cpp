// Recording and playing back through the Menu's own tick, on stand-in data:
// a scripted game is recorded, then played back on a fresh Menu from the same
// seed. The recording must carry everything the ticks read (keys, buttons,
// movement, focus), so the playback meets every checksum; a playback that
// starts from another state must be caught at the first checksum after the
// difference. Also: the checksum notices the state it claims to cover, and a
// Menu that must not write files leaves the high-score file alone.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/FrameLoop.h"
#include "app/GameServices.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "files/Paths.h"
#include "input/ScriptedInput.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/ReplaySession.h"
#include "replay/StateChecksum.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScratchFolder.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int SEED = 1;
constexpr uint32_t SCRIPT_TICKS = 777;   // three full checksum intervals and a part

// One tick's input of the scripted game: steer to Start and click it, then
// fire, place every defence, load sabot, sweep the nests, pause and resume,
// and lose the focus once.
TickInput scriptTick(uint32_t t)
{
    TickInput input;
    if (t == 0) {
        input.mickeysX = -5000;   // into the top-left corner, whatever the start
        input.mickeysY = -5000;
    } else if (t == 1) {
        input.mickeysX = 1800;   // (900, 180): the Start button
        input.mickeysY = 360;
    } else if (t < 4) {
        input.buttons = 1;
    } else if (t < 440 || t > 480) {
        input.mickeysX = static_cast<int>(t % 37) * 6 - 100;
        input.mickeysY = static_cast<int>(t % 23) * 4 - 40;
        if (t % 20 < 3)
            input.buttons |= 1;
        if (t > 300 && t < 340)
            input.buttons |= 2;
        for (const auto& k : {std::make_pair(100u, KEY_3), std::make_pair(150u, KEY_2),
                              std::make_pair(200u, KEY_1), std::make_pair(120u, KEY_SPACE)}) {
            if (t >= k.first && t < k.first + 3)
                input.press(k.second);
        }
    } else if (t < 443) {
        input.press(KEY_ESC);
    } else if (t == 450) {
        input.mickeysX = -5000;
        input.mickeysY = -5000;
    } else if (t == 451) {
        input.mickeysX = 1000;   // (500, 380): resume
        input.mickeysY = 760;
    } else if (t < 455) {
        input.buttons = 1;
    }
    if (t == 600)
        input.focusLost = true;
    return input;
}

std::vector<TickInput> script()
{
    std::vector<TickInput> inputs;
    for (uint32_t t = 0; t < SCRIPT_TICKS; t++)
        inputs.push_back(scriptTick(t));
    return inputs;
}

class RecordedPlay : public testing::Test {
protected:
    static Menu& seededMenu(unsigned seed)
    {
        std::srand(seed);
        return headless::newMenu();
    }

    // Plays the script on `menu` while recording it, and reads the
    // recording back from the file it was saved to.
    static void recordScript(Menu& menu, ReplayFile& replay)
    {
        Recorder recorder(menu, "test");
        ScriptedInput scripted(script());
        FrameLoop(menu, scripted, &recorder).runUnpaced();
        const std::string path = "/tmp/flakline-recorded-" + std::to_string(getpid()) + ".flr";
        std::string problem;
        ASSERT_TRUE(recorder.finish(path, problem)) << problem;
        ASSERT_TRUE(ReplayFile::load(path, replay, problem)) << problem;
        std::remove(path.c_str());
    }

    struct PlayedRun {
        Menu* menu;
        uint32_t ticksPlayed;
        uint32_t firstMismatch;
    };

    // Plays `replay` on a fresh Menu from `seed` to its end, as --verify does.
    static PlayedRun playBack(const ReplayFile& replay, unsigned seed)
    {
        Menu& menu = seededMenu(seed);
        Playback playback(menu, replay);
        FrameLoop(menu, playback, nullptr).runUnpaced();
        return PlayedRun{&menu, playback.ticksPlayed, playback.firstMismatch};
    }
};

TEST_F(RecordedPlay, PlaybackMeetsEveryChecksumOfTheRecording)
{
    Menu& recorded = seededMenu(SEED);
    ReplayFile replay;
    ASSERT_NO_FATAL_FAILURE(recordScript(recorded, replay));

    // The script reached the battle and came back from its pause, which
    // holds the battle still for a few ticks (a recording without the keys
    // would not meet the later checksums); the focus it lost at tick 600
    // paused the battle again.
    EXPECT_EQ(recorded.screenState, Menu::Paused);
    EXPECT_EQ(replay.tickCount, SCRIPT_TICKS);
    EXPECT_EQ(replay.checksums.size(), 4u);
    EXPECT_LT(replay.runs.size(), SCRIPT_TICKS);

    const PlayedRun played = playBack(replay, SEED);
    EXPECT_EQ(played.firstMismatch, 0u);
    EXPECT_EQ(played.ticksPlayed, SCRIPT_TICKS);
    EXPECT_EQ(StateChecksum::of(*played.menu), StateChecksum::of(recorded));
    EXPECT_EQ(played.menu->world->console->score, recorded.world->console->score);

    // A replay whose state differs is caught at the first checksum after the
    // difference: another seed changes the planes from the start, a changed
    // stored checksum only at its own tick.
    EXPECT_EQ(playBack(replay, SEED + 1).firstMismatch, 250u);
    replay.checksums[2] ^= 1;
    EXPECT_EQ(playBack(replay, SEED).firstMismatch, 750u);
    replay.checksums[2] ^= 1;
    replay.checksums[3] ^= 1;
    EXPECT_EQ(playBack(replay, SEED).firstMismatch, SCRIPT_TICKS);
}

// A watched playback (--replay) does not stop where the state leaves the
// recording: it plays to the end, and the tick it names is the first at
// which a checksum failed, not the last.
TEST_F(RecordedPlay, AWatchedPlaybackGoesOnAndNamesTheFirstDrift)
{
    ReplayFile replay;
    ASSERT_NO_FATAL_FAILURE(recordScript(seededMenu(SEED), replay));
    ASSERT_EQ(replay.checksums.size(), 4u);
    replay.checksums[1] ^= 1;
    replay.checksums[3] ^= 1;
    Menu& menu = seededMenu(SEED);
    Playback playback(menu, replay);
    FrameLoop loop(menu, playback, nullptr);
    while (!playback.finished())
        loop.runTick();
    playback.checkState();
    EXPECT_EQ(playback.ticksPlayed, SCRIPT_TICKS);
    EXPECT_EQ(playback.firstMismatch, 500u);
}

// A player's kept options are set before the first tick; the recording
// carries them, so a playback on a Menu with the start values still follows
// every movement as it was made.
TEST_F(RecordedPlay, ThePlaybackStartsFromTheRecordedOptions)
{
    Menu& recorded = seededMenu(SEED);
    recorded.mouseSpeed = 9;
    recorded.crosshairChoice = 3;
    ReplayFile replay;
    ASSERT_NO_FATAL_FAILURE(recordScript(recorded, replay));

    const PlayedRun played = playBack(replay, SEED);
    EXPECT_EQ(played.firstMismatch, 0u);
    EXPECT_EQ(StateChecksum::of(*played.menu), StateChecksum::of(recorded));
    EXPECT_EQ(played.menu->world->crosshair->x, recorded.world->crosshair->x);
    EXPECT_EQ(played.menu->world->crosshair->y, recorded.world->crosshair->y);

    // Without them the same input starts from speed 5 and drifts at once.
    replay.options.clear();
    EXPECT_EQ(playBack(replay, SEED).firstMismatch, 250u);
}

// The playback hands out the recorded input tick by tick; past the end it has
// none, and the loop's tick past the end runs on nothing and quits.
TEST_F(RecordedPlay, ThePlaybackGivesTheRecordedInputAndItsEndQuits)
{
    ReplayFile replay;
    TickInput held;
    held.keys = 1u << 31;   // Esc
    held.buttons = 2;
    held.mickeysX = 40;
    held.focusLost = true;
    replay.append(held);
    replay.append(held);
    replay.checksums.push_back(0);

    Menu& menu = seededMenu(SEED);
    menu.world->crosshair->x = 100;
    Playback playback(menu, replay);
    TickInput input;
    for (int t = 0; t < 2; t++) {
        ASSERT_TRUE(playback.next(input));
        EXPECT_TRUE(input == held);
        EXPECT_TRUE(input.keyDown(KEY_ESC));
    }
    EXPECT_TRUE(playback.finished());
    EXPECT_FALSE(playback.next(input));
    EXPECT_TRUE(input == TickInput());

    FrameLoop(menu, playback, nullptr).runTick();
    EXPECT_TRUE(menu.quitRequested);
    EXPECT_EQ(menu.world->crosshair->x, 100);
}

struct StateChange {
    const char* name;
    std::function<void(Menu&)> change;
};

void PrintTo(const StateChange& c, std::ostream* os)
{
    *os << c.name;
}

class ChecksumCoverage : public testing::TestWithParam<StateChange> {};

TEST_P(ChecksumCoverage, NoticesTheChange)
{
    std::srand(SEED);
    Menu& menu = headless::newMenu();
    const uint32_t before = StateChecksum::of(menu);
    EXPECT_EQ(StateChecksum::of(menu), before);
    GetParam().change(menu);
    EXPECT_NE(StateChecksum::of(menu), before);
}

INSTANTIATE_TEST_SUITE_P(
    RecordedPlay, ChecksumCoverage,
    testing::Values(StateChange{"score", [](Menu& m) { m.world->console->score += 1; }},
                    StateChange{"threat", [](Menu& m) { m.world->console->threat += 1; }},
                    StateChange{"sabotRounds", [](Menu& m) { m.world->console->sabotRounds += 1; }},
                    StateChange{"crosshair", [](Menu& m) { m.world->crosshair->y += 0.5f; }},
                    StateChange{"screen", [](Menu& m) { m.screenState = Menu::Options; }},
                    StateChange{"lastOrk", [](Menu& m) { m.world->orks[199]->position.x += 1; }},
                    StateChange{"planeState", [](Menu& m) { m.world->planes[49]->state ^= 1; }},
                    StateChange{"shellActive", [](Menu& m) { m.world->shells[3]->active ^= true; }},
                    StateChange{"mouseSpeed", [](Menu& m) { m.mouseSpeed += 1; }}),
    [](const testing::TestParamInfo<StateChange>& info) { return std::string(info.param.name); });

// A run that must not write files still takes the new row into the table it
// shows, but the file stays as it was.
TEST_F(RecordedPlay, HighScoresAreWrittenOnlyWhenTheMenuMayWriteFiles)
{
    for (const bool writes : {true, false}) {
        const ScratchFolder scratch("nowrite");
        mkdir(scratch.file("Menues").c_str(), 0755);
        Menu& menu = headless::newMenu();
        menu.writesFiles = writes;
        menu.world->console->score = 50000;
        std::strcpy(menu.nameBuffer, "ACE");
        {
            headless::ScopedWorkingDir inside(scratch.folder);
            menu.enterScore();
            const Paths paths = Paths::of(scratch.folder);
            GameServices(paths).afterFrame(menu);
        }
        struct stat info;
        EXPECT_EQ(stat(scratch.file("Menues/high.txt").c_str(), &info) == 0, writes)
            << "writes " << writes;
        EXPECT_EQ(menu.highScores[9], 50000);
    }
}

}   // namespace

namespace {

// A run longer than the reader takes: the recording stops at the limit with
// one line on stderr, and the file it writes is one the reader accepts (it
// used to hold every tick and be refused for its tick count).
TEST_F(RecordedPlay, ARecordingStopsAtTheReadersLimitAndStaysReadable)
{
    Menu& menu = seededMenu(SEED);
    Recorder recorder(menu, "test");
    // Ten hours of one held input, as if played; the checksums up to there
    // are stand-ins, as only the reader's checks matter here.
    const uint32_t before = ReplayFile::MAX_TICKS - 3;
    TickInput idle;
    for (uint32_t t = 0; t < before; t++)
        recorder.replay.append(idle);
    recorder.replay.checksums.assign(before / ReplayFile::CHECKSUM_INTERVAL, 0);

    testing::internal::CaptureStderr();
    for (int t = 0; t < 6; t++) {
        recorder.append(idle);
        menu.tick(idle);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("900000"), std::string::npos) << said;
    EXPECT_EQ(recorder.replay.tickCount, ReplayFile::MAX_TICKS);

    const std::string path = "/tmp/flakline-limit-" + std::to_string(getpid()) + ".flr";
    std::string problem;
    ASSERT_TRUE(recorder.finish(path, problem)) << problem;
    ReplayFile read;
    EXPECT_TRUE(ReplayFile::load(path, read, problem)) << problem;
    EXPECT_EQ(read.tickCount, ReplayFile::MAX_TICKS);
    std::remove(path.c_str());
}

// --record makes its file's temporary at start: a mistyped folder, or a
// target that is not a plain file, is refused before the game is played
// (it used to be found out at the end, losing the game), and a FIFO or
// device is never replaced by a plain file.
TEST(ReplayOptions, RecordRefusesABadTargetBeforeTheRunStarts)
{
    const ScratchFolder scratch("record");
    const std::string& folder = scratch.folder;
    const std::string fifo = folder + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string target;
        bool taken;
    } cases[] = {{folder + "/typo/run.flr", false},
                 {fifo, false},
                 {"/dev/null", false},
                 {folder, false},
                 {folder + "/run.flr", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        {
            ReplaySession session(ReplaySession::RecordTo, c.target);
            testing::internal::CaptureStderr();
            EXPECT_EQ(session.loadReplay(), c.taken);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.taken ? 0 : 1) << said;
            struct stat info;
            ASSERT_EQ(stat(fifo.c_str(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
            if (c.taken) {
                DIR* dir = opendir(folder.c_str());
                int temporaries = 0;
                while (const dirent* entry = readdir(dir))
                    temporaries += std::strncmp(entry->d_name, "run.flr.flaktmp-", 16) == 0;
                closedir(dir);
                EXPECT_EQ(temporaries, 1);
            }
        }
    }
    // A run that ends without writing (here: the session dropped) leaves nothing.
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"pipe"});
}

}   // namespace
