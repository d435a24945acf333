// The best replays: one file per game of a run that entered the table, the
// ten highest kept, other files left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "replay/BestReplayName.h"
#include "replay/BestReplays.h"
#include "replay/ReplayFile.h"
#include "support/ScratchFolder.h"

namespace {

// ScratchFolder supplies the folder and the helpers file() and names(). The check for an empty
// folder sits in SetUp because a fatal gtest assertion cannot be used in a constructor.
class BestReplaysTest : public testing::Test, public ScratchFolder {
protected:
    BestReplaysTest() : ScratchFolder("best") {}
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    // The file stays empty, so a score that BestReplays finds for it can come only from its name.
    void touch(const std::string& name) const { std::fclose(std::fopen(file(name).c_str(), "w")); }
};

// Builds a small replay of one tick with its one checksum. The summary holds one line per game,
// and its score and table fields decide what keep() writes.
ReplayFile runWith(const std::string& summary)
{
    ReplayFile r;
    r.gameVersion = "1.0";
    r.append(TickInput());
    r.checksums = {1};
    r.summary = summary;
    return r;
}

}   // namespace

// Only a name wholly of the game's own pattern is one, and it reads back as
// the same name.
TEST(BestReplayName, IsOnlyTheGamesOwnPattern)
{
    struct Case {
        const char* name;
        bool best;
        int score;
        int sequence;
    };
    for (const Case& c :
         {Case{"best-1234-20261215-173000.flr", true, 1234, 0},
          Case{"best-0-20261215-173000.flr", true, 0, 0},
          Case{"best-1234-20261215-173000-2.flr", true, 1234, 2},
          Case{"best-1234-20261215-173000-17.flr", true, 1234, 17}, Case{"last.flr", false, 0, 0},
          Case{"best-12a4-20261215-173000.flr", false, 0, 0},
          Case{"best-1234-20261215-173000.flr.tmp5", false, 0, 0},
          Case{"best--20261215-173000.flr", false, 0, 0},
          Case{"best--5-20261215-173000.flr", false, 0, 0}, Case{"best-1234-2026.flr", false, 0, 0},
          Case{"best-5000-abcdefghijklmno.flr", false, 0, 0},
          Case{"best-5000-20261215x173000.flr", false, 0, 0},
          Case{"best-0100-20261215-173000.flr", false, 0, 0},
          Case{"best-1234-20261215-173000-0.flr", false, 0, 0},
          Case{"best-1234-20261215-173000-01.flr", false, 0, 0},
          Case{"best-1234-20261215-173000-.flr", false, 0, 0},
          Case{"best-1234-20261215-173000-2-3.flr", false, 0, 0},
          Case{"best-1234567890-20261215-173000.flr", false, 0, 0}}) {
        BestReplayName parsed;
        EXPECT_EQ(BestReplayName::parse(c.name, parsed), c.best) << c.name;
        if (c.best) {
            EXPECT_EQ(parsed.score, c.score) << c.name;
            EXPECT_EQ(parsed.sequence, c.sequence) << c.name;
            EXPECT_EQ(parsed.text(), c.name);
        }
    }
    for (int sequence : {0, 1, 12}) {
        const std::string made = BestReplayName::of(987, 1765819800, sequence);
        BestReplayName parsed;
        ASSERT_TRUE(BestReplayName::parse(made, parsed)) << made;
        EXPECT_EQ(parsed.score, 987);
        EXPECT_EQ(parsed.sequence, sequence);
    }
}

TEST_F(BestReplaysTest, OnlyGamesThatEnteredTheTableAreKeptAndTheyPlay)
{
    const ReplayFile run =
        runWith("score=500 table=no\nscore=2100 table=yes\nscore=3300 table=yes\n");
    std::string problem;
    EXPECT_EQ(BestReplays::keep(run, folder, 1765819800, problem), 2);
    EXPECT_TRUE(problem.empty()) << problem;
    const std::vector<std::string> kept = names();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], BestReplayName::of(2100, 1765819800));
    EXPECT_EQ(kept[1], BestReplayName::of(3300, 1765819800));
    ReplayFile loaded;
    ASSERT_TRUE(ReplayFile::load(folder + "/" + kept[1], loaded, problem)) << problem;
    EXPECT_EQ(loaded.summary, run.summary);

    EXPECT_EQ(BestReplays::keep(runWith("score=9000 table=no\n"), folder, 1, problem), 0);
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(BestReplaysTest, TheTenHighestStayTheOlderOfEqualScoresGoesFirst)
{
    touch("last.flr");
    touch("notes.txt");
    for (int i = 0; i < 10; ++i)
        touch("best-" + std::to_string(1000 + 100 * i) + "-20260101-120000.flr");
    touch("best-1000-20250101-120000.flr");   // older, equal to the lowest
    std::string problem;
    EXPECT_EQ(BestReplays::keep(runWith("score=1050 table=yes\n"), folder, 1765819800, problem), 1);
    const std::vector<std::string> kept = names();
    int best = 0;
    std::vector<int> scores;
    for (const std::string& name : kept) {
        BestReplayName parsed;
        if (BestReplayName::parse(name, parsed)) {
            ++best;
            scores.push_back(parsed.score);
        }
    }
    EXPECT_EQ(best, BestReplays::KEPT);
    EXPECT_EQ(*std::min_element(scores.begin(), scores.end()), 1050);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "last.flr"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "notes.txt"), kept.end());
}

// In one second, the later of two equal scores was claimed later: the one
// without a sequence number is the older and goes first.
TEST_F(BestReplaysTest, InOneSecondTheHigherSequenceIsTheNewer)
{
    for (int i = 0; i < 8; ++i)
        touch("best-" + std::to_string(1200 + 100 * i) + "-20260101-120000.flr");
    touch("best-1000-20260101-120000.flr");
    touch("best-1000-20260101-120000-1.flr");
    std::string problem;
    EXPECT_EQ(BestReplays::keep(runWith("score=1050 table=yes\n"), folder, 1765819800, problem), 1);
    const std::vector<std::string> kept = names();
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(BestReplays::KEPT));
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "best-1000-20260101-120000.flr"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "best-1000-20260101-120000-1.flr"), kept.end());
}

// Two games of one score in one run keep a file each, each naming its own
// game and stamped with the time that game ended.
TEST_F(BestReplaysTest, EqualScoreGamesKeepTwoFilesEachOfItsGame)
{
    ReplayFile run = runWith("score=700 table=yes start=0 end=1 ended=1765819800\n"
                             "score=700 table=yes start=1 end=1 ended=1765820400\n");
    std::string problem;
    EXPECT_EQ(BestReplays::keep(run, folder, 1, problem), 2);
    EXPECT_TRUE(problem.empty()) << problem;
    const std::vector<std::string> want = {BestReplayName::of(700, 1765819800),
                                           BestReplayName::of(700, 1765820400)};
    ASSERT_EQ(names(), want);
    for (size_t i = 0; i < want.size(); ++i) {
        ReplayFile loaded;
        ASSERT_TRUE(ReplayFile::load(file(want[i]), loaded, problem)) << problem;
        EXPECT_EQ(loaded.watchedGame, i + 1);
        EXPECT_EQ(loaded.watchStart(), i);
        EXPECT_EQ(loaded.summary, run.summary);
    }
    // A line without its ticks (a run of an older layout) is kept whole,
    // watched from the start, under the time keep() is given.
    ASSERT_EQ(BestReplays::keep(runWith("score=900 table=yes\n"), folder, 1765819800, problem), 1);
    ReplayFile loaded;
    ASSERT_TRUE(ReplayFile::load(file(BestReplayName::of(900, 1765819800)), loaded, problem))
        << problem;
    EXPECT_EQ(loaded.watchedGame, 0);
}

// Two games of one score in one second, in one run or in two copies, keep a
// file each: a name that is taken is never replaced.
TEST_F(BestReplaysTest, EqualScoresInOneSecondEachKeepAFile)
{
    const ReplayFile twice = runWith("score=700 table=yes\nscore=700 table=yes\n");
    const ReplayFile other = runWith("score=700 table=yes\nscore=10 table=no\n");
    std::string problem;
    EXPECT_EQ(BestReplays::keep(twice, folder, 1765819800, problem), 2);
    EXPECT_EQ(BestReplays::keep(other, folder, 1765819800, problem), 1);
    EXPECT_TRUE(problem.empty()) << problem;
    const std::vector<std::string> kept = names();
    ASSERT_EQ(kept.size(), 3u);
    int fromOther = 0;
    for (const std::string& name : kept) {
        ReplayFile loaded;
        ASSERT_TRUE(ReplayFile::load(file(name), loaded, problem)) << name << ": " << problem;
        fromOther += loaded.summary == other.summary;
    }
    EXPECT_EQ(fromOther, 1);
}

// What stands in the folder under the pattern's names but is not a regular
// file, and a name that only looks like one, is neither counted among the
// ten nor removed, however high its score.
TEST_F(BestReplaysTest, OnlyRegularFilesOfTheWholePatternCount)
{
    for (int i = 0; i < 10; ++i)
        touch("best-" + std::to_string(1000 + 100 * i) + "-20260101-120000.flr");
    ASSERT_EQ(mkdir(file("best-9000-20260101-120000.flr").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(file("best-1-20260101-120000.flr").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(file("best-9100-20260101-120000.flr").c_str(), 0600), 0);
    touch("outside");
    ASSERT_EQ(symlink(file("outside").c_str(), file("best-9200-20260101-120000.flr").c_str()), 0);
    touch("best-9300-abcdefghijklmno.flr");
    const std::vector<std::string> planted = {
        "best-9000-20260101-120000.flr", "best-1-20260101-120000.flr",
        "best-9100-20260101-120000.flr", "best-9200-20260101-120000.flr",
        "best-9300-abcdefghijklmno.flr", "outside"};
    std::string problem;
    EXPECT_EQ(BestReplays::keep(runWith("score=1050 table=yes\n"), folder, 1765819800, problem), 1);
    std::vector<std::string> want = planted;
    for (int i = 1; i < 10; ++i)
        want.push_back("best-" + std::to_string(1000 + 100 * i) + "-20260101-120000.flr");
    want.push_back(BestReplayName::of(1050, 1765819800));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names(), want);
}

// Two equal scores on either side of the cut: the newer of them stays, the
// older goes with every lower one.
TEST_F(BestReplaysTest, AtTheCutTheNewerOfEqualScoresStays)
{
    for (int i = 0; i < 9; ++i)
        touch("best-" + std::to_string(2000 + 100 * i) + "-20250101-120000.flr");
    touch("best-1000-20250601-120000.flr");
    touch("best-1000-20240601-120000.flr");
    std::string problem;
    EXPECT_EQ(BestReplays::keep(runWith("score=500 table=yes\n"), folder, 1765819800, problem), 1);
    const std::vector<std::string> kept = names();
    EXPECT_EQ(kept.size(), 10u);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "best-1000-20250601-120000.flr"), kept.end());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "best-1000-20240601-120000.flr"), kept.end());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), BestReplayName::of(500, 1765819800)), kept.end());
}
