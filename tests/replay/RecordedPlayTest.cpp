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

#include "app/Menu.h"
#include "console/Console.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "replay/Player.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/ReplaySession.h"
#include "replay/StateChecksum.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int SEED = 1;
constexpr uint32_t SCRIPT_TICKS = 777;   // three full checksum intervals and a part

// The movement the scripted "mouse" hands the tick, set per tick by the script.
int scriptedX = 0;
int scriptedY = 0;

void scriptedMickeys(int* x, int* y)
{
    *x = scriptedX;
    *y = scriptedY;
}

void press(int code)
{
    key[code] = 1;
}

// One tick's input of the scripted game: steer to Start and click it, then
// fire, place every defence, load sabot, sweep the nests, pause and resume,
// and lose the focus once. The globals are set as the devices would set them.
void scriptTick(Menu& menu, uint32_t t)
{
    headless::clearInput();
    scriptedX = 0;
    scriptedY = 0;
    menu.focusLost = false;
    if (t == 0) {
        scriptedX = -5000;   // into the top-left corner, whatever the start
        scriptedY = -5000;
    } else if (t == 1) {
        scriptedX = 1800;   // (900, 180): the Start button
        scriptedY = 360;
    } else if (t < 4) {
        mouse_b = 1;
    } else if (t < 440 || t > 480) {
        scriptedX = static_cast<int>(t % 37) * 6 - 100;
        scriptedY = static_cast<int>(t % 23) * 4 - 40;
        if (t % 20 < 3)
            mouse_b |= 1;
        if (t > 300 && t < 340)
            mouse_b |= 2;
        for (const auto& k : {std::make_pair(100u, KEY_3), std::make_pair(150u, KEY_2),
                              std::make_pair(200u, KEY_1), std::make_pair(120u, KEY_SPACE)}) {
            if (t >= k.first && t < k.first + 3)
                press(k.second);
        }
    } else if (t < 443) {
        press(KEY_ESC);
    } else if (t == 450) {
        scriptedX = -5000;
        scriptedY = -5000;
    } else if (t == 451) {
        scriptedX = 1000;   // (500, 380): resume
        scriptedY = 760;
    } else if (t < 455) {
        mouse_b = 1;
    }
    if (t == 600)
        menu.focusLost = true;
}

class RecordedPlay : public testing::Test {
protected:
    void SetUp() override { headless::clearInput(); }
    void TearDown() override { headless::clearInput(); }

    static Menu& seededMenu(unsigned seed)
    {
        std::srand(seed);
        Menu& menu = headless::newMenu();
        menu.readMickeys = scriptedMickeys;
        return menu;
    }

    // Plays the script on `menu` while recording it, and reads the
    // recording back from the file it was saved to.
    static void recordScript(Menu& menu, ReplayFile& replay)
    {
        Recorder recorder(menu, "test", false);
        for (uint32_t t = 0; t < SCRIPT_TICKS; t++) {
            scriptTick(menu, t);
            menu.tick();
        }
        const std::string path = "/tmp/flakline-recorded-" + std::to_string(getpid()) + ".flr";
        std::string problem;
        ASSERT_TRUE(recorder.finish(path, problem)) << problem;
        ASSERT_TRUE(ReplayFile::load(path, replay, problem)) << problem;
        std::remove(path.c_str());
    }

    struct Playback {
        Menu* menu;
        uint32_t ticksPlayed;
        uint32_t firstMismatch;
    };

    // Plays `replay` on a fresh Menu from `seed` to its end.
    static Playback playBack(const ReplayFile& replay, unsigned seed)
    {
        Menu& menu = seededMenu(seed);
        Player player(menu, replay, false);
        while (!player.finished())
            menu.tick();
        player.checkDueChecksum();
        return Playback{&menu, player.ticksPlayed, player.firstMismatch};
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

    headless::clearInput();
    const Playback played = playBack(replay, SEED);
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

    headless::clearInput();
    const Playback played = playBack(replay, SEED);
    EXPECT_EQ(played.firstMismatch, 0u);
    EXPECT_EQ(StateChecksum::of(*played.menu), StateChecksum::of(recorded));
    EXPECT_EQ(played.menu->world->crosshair->x, recorded.world->crosshair->x);
    EXPECT_EQ(played.menu->world->crosshair->y, recorded.world->crosshair->y);

    // Without them the same input starts from speed 5 and drifts at once.
    replay.options.clear();
    headless::clearInput();
    EXPECT_EQ(playBack(replay, SEED).firstMismatch, 250u);
}

TEST_F(RecordedPlay, TheRealDevicesDoNotReachThePlaybackAndItsEndQuits)
{
    ReplayFile replay;
    TickInput held;
    held.keys = 1u << 31;   // Esc
    held.buttons = 2;
    held.mickeysX = 40;
    held.focusLost = true;
    replay.append(held);
    replay.checksums.push_back(0);

    Menu& menu = seededMenu(SEED);
    menu.world->crosshair->x = 100;
    Player player(menu, replay, false);
    key[KEY_A] = 1;
    mouse_b = 1;
    int x = 0, y = 0;
    menu.readMickeys(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(key[KEY_ESC], 1);
    EXPECT_EQ(key[KEY_A], 0);
    EXPECT_EQ(mouse_b, 2);
    EXPECT_TRUE(menu.focusLost);
    EXPECT_FALSE(menu.quitRequested);

    menu.tick();   // the tick past the end
    EXPECT_TRUE(menu.quitRequested);
    EXPECT_EQ(key[KEY_ESC], 0);
    EXPECT_EQ(mouse_b, 0);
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
        char pattern[] = "/tmp/flakline-nowrite-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        mkdir((folder + "/Menues").c_str(), 0755);
        const std::string highFile = folder + "/Menues/high.txt";
        Menu& menu = headless::newMenu();
        menu.writesFiles = writes;
        menu.world->console->score = 50000;
        std::strcpy(menu.nameBuffer, "ACE");
        {
            headless::ScopedWorkingDir inside(folder);
            menu.saveHighScores();
        }
        struct stat info;
        EXPECT_EQ(stat(highFile.c_str(), &info) == 0, writes) << "writes " << writes;
        EXPECT_EQ(menu.highScores[9], 50000);
        std::remove(highFile.c_str());
        rmdir((folder + "/Menues").c_str());
        rmdir(folder.c_str());
    }
}

// The command line: each replay option takes the next argument as its file,
// made absolute because the program moves into its own folder before it
// reads or writes it; a second mode or a missing file is refused.
TEST(ReplayOptions, TakeTheirFileAndRefuseWhatCannotWork)
{
    struct Case {
        std::vector<const char*> args;
        std::vector<int> results;   // of each takeOption call in turn
        ReplaySession::Mode mode;
        std::string path;   // empty: none taken
    };
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    const std::string here = folder;
    const Case cases[] = {
        {{"--window"}, {0}, ReplaySession::RecordLast, ""},
        {{"--record", "run.flr"}, {1}, ReplaySession::RecordTo, here + "/run.flr"},
        {{"--replay", "/abs/x.flr"}, {1}, ReplaySession::Replay, "/abs/x.flr"},
        {{"--verify", "d/y.flr"}, {1}, ReplaySession::Verify, here + "/d/y.flr"},
        {{"--replay"}, {-1}, ReplaySession::RecordLast, ""},
        {{"--record", "a.flr", "--verify", "b.flr"},
         {1, -1},
         ReplaySession::RecordTo,
         here + "/a.flr"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("flakline")};
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        ReplaySession session;
        size_t call = 0;
        for (int i = 1; i < static_cast<int>(argv.size()) && call < c.results.size(); i++)
            EXPECT_EQ(session.takeOption(static_cast<int>(argv.size()), argv.data(), i),
                      c.results[call++])
                << c.args[0];
        EXPECT_EQ(call, c.results.size()) << c.args[0];
        EXPECT_EQ(session.mode, c.mode) << c.args[0];
        EXPECT_EQ(session.path, c.path) << c.args[0];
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
    Recorder recorder(menu, "test", false);
    // Ten hours of one held input, as if played; the checksums up to there
    // are stand-ins, as only the reader's checks matter here.
    const uint32_t before = ReplayFile::MAX_TICKS - 3;
    TickInput idle;
    for (uint32_t t = 0; t < before; t++)
        recorder.replay.append(idle);
    recorder.replay.checksums.assign(before / ReplayFile::CHECKSUM_INTERVAL, 0);

    testing::internal::CaptureStderr();
    for (int t = 0; t < 6; t++)
        menu.tick();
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
    char pattern[] = "/tmp/flakline-record-XXXXXX";
    const std::string folder = mkdtemp(pattern);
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
        std::vector<char*> argv{const_cast<char*>("flakline"), const_cast<char*>("--record"),
                                const_cast<char*>(c.target.c_str())};
        {
            ReplaySession session;
            int i = 1;
            ASSERT_EQ(session.takeOption(3, argv.data(), i), 1);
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
    EXPECT_EQ(std::system(("test $(ls -A " + folder + " | wc -l) = 1").c_str()), 0);
    std::system(("rm -rf " + folder).c_str());
}

}   // namespace
