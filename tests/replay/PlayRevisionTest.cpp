// The play revision a replay carries after the game version: a file without
// one is of revision 1 (every file recorded before revisions were kept), and
// a file of another revision is refused before it plays, naming both.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "replay/PlayRevision.h"
#include "replay/ReplayFile.h"
#include "replay/ReplaySession.h"

namespace {

TEST(PlayRevision, ReadsTheNumberAfterTheVersion)
{
    struct Case {
        std::string field;
        int revision;
        std::string version;
    };
    const Case cases[] = {
        {"1.0", 1, "1.0"},
        {"1.0 r1", 1, "1.0"},
        {"2.3 r17", 17, "2.3"},
        {"", 1, ""},
        {"1.0 r", -1, "1.0"},
        {"1.0 r2x", -1, "1.0"},
        {"1.0 r-3", -1, "1.0"},
        {"1.0 r9999999", -1, "1.0"},
        // The mark is the last " r": a version may hold one of its own.
        {"2.0 rc1 r7", 7, "2.0 rc1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayRevision::of(c.field), c.revision) << c.field;
        EXPECT_EQ(PlayRevision::versionOf(c.field), c.version) << c.field;
    }
    EXPECT_EQ(PlayRevision::stamp("1.0", 4), "1.0 r4");
    EXPECT_EQ(PlayRevision::of(PlayRevision::stamp("1.0", PlayRevision::CURRENT)),
              PlayRevision::CURRENT);
}

TEST(PlayRevision, AReplayOfAnotherRevisionIsRefusedNamingBoth)
{
    const std::string other = std::to_string(PlayRevision::CURRENT + 1);
    const std::string older = std::to_string(PlayRevision::CURRENT - 1);
    struct Case {
        std::string field;
        std::string problem;   // empty: the file plays
    };
    const Case cases[] = {
        {"1.0", ""},
        {PlayRevision::stamp("1.0", PlayRevision::CURRENT), ""},
        {"1.0 r" + other, "recorded by revision " + other + ", this game plays revision " +
                              std::to_string(PlayRevision::CURRENT)},
        {"1.0 r" + older, "recorded by revision " + older + ", this game plays revision " +
                              std::to_string(PlayRevision::CURRENT)},
        {"1.0 rx", "corrupt: bad play revision"},
    };
    const std::string path = "/tmp/flakline-revision-" + std::to_string(getpid()) + ".flr";
    for (const Case& c : cases) {
        ReplayFile replay;
        replay.gameVersion = c.field;
        replay.append(TickInput());
        replay.checksums.push_back(0);
        std::string problem;
        ASSERT_TRUE(replay.save(path, problem)) << problem;
        ReplaySession session(ReplaySession::Verify, path);
        testing::internal::CaptureStderr();
        const bool plays = session.loadReplay();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(plays, c.problem.empty()) << c.field;
        EXPECT_EQ(said, c.problem.empty() ? "" : "flakline: " + path + ": " + c.problem + "\n")
            << c.field;
    }
    std::remove(path.c_str());
}

}   // namespace
