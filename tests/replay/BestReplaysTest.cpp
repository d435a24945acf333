// The best replays: one file per game of a run that entered the table, the
// ten highest kept, other files left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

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

TEST(BestReplays, NamesCarryTheScoreAndTheDate)
{
    struct Case {
        const char* name;
        bool best;
        int score;
    };
    // The refused names each break one part of the pattern: a letter in the score, text after the
    // extension, no score at all, or a date cut short. A score of 0 is still valid.
    for (const Case& c :
         {Case{"best-1234-20261215-173000.flr", true, 1234},
          Case{"best-0-20261215-173000.flr", true, 0}, Case{"last.flr", false, 0},
          Case{"best-12a4-20261215-173000.flr", false, 0},
          Case{"best-1234-20261215-173000.flr.tmp5", false, 0},
          Case{"best--20261215-173000.flr", false, 0}, Case{"best-1234-2026.flr", false, 0}}) {
        // Starting at -1 shows that scoreOf really stored the value, even where the expected score
        // is 0.
        int score = -1;
        EXPECT_EQ(BestReplays::scoreOf(c.name, score), c.best) << c.name;
        if (c.best) {
            EXPECT_EQ(score, c.score) << c.name;
        }
    }
    const std::string made = BestReplays::fileName(987, 1765819800);
    int score = 0;
    ASSERT_TRUE(BestReplays::scoreOf(made, score)) << made;
    EXPECT_EQ(score, 987);
}

TEST_F(BestReplaysTest, OnlyGamesThatEnteredTheTableAreKeptAndTheyPlay)
{
    // Three games, two of them with table=yes, so keep() returns 2. Both files get the same time
    // and differ only in the score in their names.
    const ReplayFile run =
        runWith("score=500 table=no\nscore=2100 table=yes\nscore=3300 table=yes\n");
    std::string problem;
    EXPECT_EQ(BestReplays::keep(run, folder, 1765819800, problem), 2);
    EXPECT_TRUE(problem.empty()) << problem;
    const std::vector<std::string> kept = names();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], BestReplays::fileName(2100, 1765819800));
    EXPECT_EQ(kept[1], BestReplays::fileName(3300, 1765819800));
    ReplayFile loaded;
    ASSERT_TRUE(ReplayFile::load(folder + "/" + kept[1], loaded, problem)) << problem;
    // Each kept file holds the whole run, so the file named for 3300 still carries all three
    // summary lines.
    EXPECT_EQ(loaded.summary, run.summary);

    // With no game in the table, keep() returns 0 and the two earlier files remain.
    EXPECT_EQ(BestReplays::keep(runWith("score=9000 table=no\n"), folder, 1, problem), 0);
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(BestReplaysTest, TheTenHighestStayTheOlderOfEqualScoresGoesFirst)
{
    touch("last.flr");
    touch("notes.txt");
    // Scores 1000 to 1900 in steps of 100. With the older 1000 below and the new 1050 there are
    // twelve candidates for ten places, so both files of 1000 go and 1050 becomes the lowest.
    for (int i = 0; i < 10; ++i)
        touch("best-" + std::to_string(1000 + 100 * i) + "-20260101-120000.flr");
    touch("best-1000-20250101-120000.flr");   // older, equal to the lowest
    std::string problem;
    // The result counts the files written, here one, and not the older ones removed to make room.
    EXPECT_EQ(BestReplays::keep(runWith("score=1050 table=yes\n"), folder, 1765819800, problem), 1);
    const std::vector<std::string> kept = names();
    int best = 0;
    std::vector<int> scores;
    for (const std::string& name : kept) {
        int score = 0;
        if (BestReplays::scoreOf(name, score)) {
            ++best;
            scores.push_back(score);
        }
    }
    EXPECT_EQ(best, BestReplays::KEPT);
    EXPECT_EQ(*std::min_element(scores.begin(), scores.end()), 1050);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "last.flr"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "notes.txt"), kept.end());
}
