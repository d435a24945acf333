// A best replay is its own game: a run of two games is recorded through the
// Menu's own tick, each game that entered the table is kept as a file that
// names it, and a playback of that file stands at the game's battle after
// playing the run before it unpaced, where the recording stood then; a
// verification checks that the game ended where its line says, with its
// score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "input/InputSource.h"
#include "replay/BestReplayName.h"
#include "replay/BestReplays.h"
#include "replay/KeptReplays.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "replay/ReplaySession.h"
#include "replay/StateChecksum.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/ScratchFolder.h"
#include "world/GameFigures.h"
#include "world/World.h"

namespace {

constexpr unsigned WATCH_SEED = 1;
constexpr int MICKEYS_PER_PIXEL = 2;       // at the start mouse speed
constexpr uint32_t LONGEST_WAIT = 20000;   // ticks: an idle battle is lost well before

// The next tick's input, set by the test between ticks.
class NextInput : public InputSource {
public:
    TickInput input;
    bool next(TickInput& out) override
    {
        out = input;
        input = TickInput();
        return true;
    }
};

// Where each game of the recorded run began and ended, and the state the
// recording had at its battle's start.
struct RecordedGame {
    uint32_t start;
    uint32_t end;
    uint32_t checksumAtStart;
    int score;
};

class WatchedGame : public testing::Test, public ScratchFolder {
protected:
    WatchedGame() : ScratchFolder("watched") {}

    // A Menu as a run starts it, with a table every score enters.
    static Menu& freshMenu()
    {
        std::srand(WATCH_SEED);
        Menu& menu = headless::newMenu();
        menu.writesFiles = false;
        std::fill(std::begin(menu.highScores), std::end(menu.highScores), 0);
        return menu;
    }

    // Two battles left to themselves from the main menu, each to its game
    // over, with the pages between them clicked through.
    void recordTwoGames()
    {
        Menu& menu = freshMenu();
        Recorder recorder(menu, "1.0 r1");
        NextInput feed;
        FrameLoop loop(menu, feed, &recorder);
        const PageLayout page(menu.titleBitmap);
        const auto click = [&](int x, int y) {
            feed.input.mickeysX = feed.input.mickeysY = -5000;
            loop.runTick();
            feed.input.mickeysX = x * MICKEYS_PER_PIXEL;
            feed.input.mickeysY = y * MICKEYS_PER_PIXEL;
            loop.runTick();
            feed.input.buttons = TickInput::LEFT_BUTTON;
            loop.runTick();
            loop.runTick();
        };
        for (int game = 0; game < 2; ++game) {
            click(900, 180);   // Start
            ASSERT_EQ(menu.screenState, Menu::Playing);
            RecordedGame played{recorder.replay.tickCount, 0, StateChecksum::of(menu), 0};
            for (uint32_t t = 0; t < LONGEST_WAIT && menu.screenState != Menu::GameOver; ++t)
                loop.runTick();
            ASSERT_EQ(menu.screenState, Menu::GameOver);
            played.end = recorder.replay.tickCount;
            played.score = menu.world->console->score;
            games.push_back(played);
            click(page.titleWidth + 10, page.backTop + 5);   // Continue, to the scores
            click(page.titleWidth + 10, page.backTop + 5);   // Back, to the main menu
            ASSERT_EQ(menu.screenState, Menu::MainMenu);
        }
        std::string problem;
        ASSERT_TRUE(recorder.finish(file("run.flr"), problem)) << problem;
        ASSERT_TRUE(ReplayFile::load(file("run.flr"), run, problem)) << problem;
    }

    std::vector<RecordedGame> games;
    ReplayFile run;
};

TEST_F(WatchedGame, EachKeptGameIsWatchedFromItsOwnBattle)
{
    const std::time_t before = std::time(nullptr);
    ASSERT_NO_FATAL_FAILURE(recordTwoGames());
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(games.size(), 2u);

    // The run's summary says where each battle began and when it was over,
    // and the run as a whole is watched from its first battle.
    EXPECT_EQ(run.formatVersion, ReplayFile::FORMAT_VERSION);
    EXPECT_EQ(run.watchedGame, 0);
    EXPECT_EQ(run.watchStart(), games[0].start);
    EXPECT_EQ(run.watchEnd(), run.tickCount);
    std::vector<std::string> lines;
    for (size_t at = 0; at < run.summary.size();) {
        const size_t end = run.summary.find('\n', at);
        lines.push_back(run.summary.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        int value = 0;
        std::time_t ended = 0;
        EXPECT_TRUE(GameFigures::valueIn(lines[i], "start", value) &&
                    value == static_cast<int>(games[i].start))
            << lines[i];
        EXPECT_TRUE(GameFigures::valueIn(lines[i], "end", value) &&
                    value == static_cast<int>(games[i].end))
            << lines[i];
        EXPECT_TRUE(GameFigures::valueIn(lines[i], "score", value) && value == games[i].score)
            << lines[i];
        EXPECT_TRUE(GameFigures::timeIn(lines[i], "ended", ended) && ended >= before &&
                    ended <= after)
            << lines[i];
    }

    // Both entered the table: a file each, naming its own game.
    std::string problem;
    ASSERT_EQ(BestReplays::keep(run, folder, 1, problem), 2) << problem;
    const std::vector<KeptReplays::Entry> kept = KeptReplays::list(folder);
    ASSERT_EQ(kept.size(), 3u);   // last.flr (missing here) and the two
    EXPECT_EQ(kept[0].state, KeptReplays::Missing);
    for (size_t i = 1; i < kept.size(); ++i) {
        SCOPED_TRACE(kept[i].name);
        ReplayFile best;
        const KeptReplays::Entry entry = KeptReplays::inspect(kept[i].path, &best);
        ASSERT_EQ(entry.state, KeptReplays::Ok) << entry.reason;
        ASSERT_GE(best.watchedGame, 1);
        ASSERT_LE(best.watchedGame, 2);
        const RecordedGame& game = games[best.watchedGame - 1u];
        EXPECT_EQ(entry.score, game.score);
        EXPECT_EQ(entry.watchStart, game.start);
        EXPECT_EQ(entry.watchEnd, game.end);
        // Stamped with the time its own game ended, not the one keep() had.
        std::string line;
        std::time_t ended = 0;
        BestReplayName name;
        BestReplayName stamp;
        ASSERT_TRUE(best.watchedLine(line) && GameFigures::timeIn(line, "ended", ended));
        ASSERT_TRUE(BestReplayName::parse(kept[i].name, name));
        ASSERT_TRUE(BestReplayName::parse(BestReplayName::of(game.score, ended), stamp));
        EXPECT_EQ(name.date, stamp.date);

        // A playback of the run up to the game's battle stands where the
        // recording stood: the battle reset and not yet ticked.
        Menu& menu = freshMenu();
        Playback playback(menu, best);
        playback.playUnpacedTo(best.watchStart());
        EXPECT_EQ(playback.ticksPlayed, game.start);
        EXPECT_EQ(menu.screenState, Menu::Playing);
        EXPECT_EQ(menu.world->console->ticks, 0);
        EXPECT_EQ(StateChecksum::of(menu), game.checksumAtStart);
        FrameLoop(menu, playback, nullptr).runUnpaced();
        EXPECT_EQ(playback.firstMismatch, 0u);
        EXPECT_EQ(playback.watchedEndScreen, Menu::GameOver);
        EXPECT_EQ(playback.watchedEndScore, game.score);
    }
}

// --verify of a best replay checks its game: it must end at the tick its line
// names with the score it names, and the line printed says which game it was.
TEST_F(WatchedGame, VerifyingABestReplayChecksItsGame)
{
    ASSERT_NO_FATAL_FAILURE(recordTwoGames());
    ReplayFile best = run;
    best.watchedGame = 2;
    const std::string line = "score=" + std::to_string(games[1].score);
    const size_t second = best.summary.find('\n') + 1;
    std::string problem;
    ASSERT_TRUE(best.save(file("best.flr"), problem)) << problem;

    // The same file with the game's score changed in its line.
    ReplayFile wrong = best;
    wrong.summary.replace(second, line.size(), "score=" + std::to_string(games[1].score + 10));
    ASSERT_TRUE(wrong.save(file("wrong.flr"), problem)) << problem;

    struct Case {
        const char* name;
        int exitCode;
        std::string said;
    };
    const std::string span = " (game 2 of the run, ticks " + std::to_string(games[1].start) +
                             " to " + std::to_string(games[1].end) + ")";
    for (const Case& c :
         {Case{"best.flr", 0,
               "replay ok: " + std::to_string(run.tickCount) + " ticks, score " +
                   std::to_string(games[1].score) + span + "\n"},
          Case{"wrong.flr", 1, "did not end at tick " + std::to_string(games[1].end)}}) {
        SCOPED_TRACE(c.name);
        ReplaySession session(ReplaySession::Verify, file(c.name));
        ASSERT_TRUE(session.loadReplay());
        Menu& menu = freshMenu();
        session.attach(menu);
        FrameLoop(menu, *session.playback, nullptr).runUnpaced();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(session.reportVerified(menu), c.exitCode);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.exitCode == 0)
            EXPECT_EQ(out, c.said);
        else
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
    }
}

}   // namespace
