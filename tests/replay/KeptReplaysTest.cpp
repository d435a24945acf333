// The replays the scores page lists: last.flr first, then the best replays in
// their kept order, each marked with whether it plays and why not in one
// line. A damaged file, one of another revision or of a newer format, and
// one that vanished are listed as such; nothing is removed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "replay/KeptReplays.h"
#include "replay/ReplayFile.h"
#include "support/ScratchFolder.h"

namespace {

class KeptReplaysTest : public testing::Test, public ScratchFolder {
protected:
    KeptReplaysTest() : ScratchFolder("kept") {}
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    // A replay of this game's revision: three ticks, one game of `score`
    // whose battle began after the first tick, shown when `watched`.
    static ReplayFile game(int score, bool watched)
    {
        ReplayFile r;
        r.gameVersion = "1.0 r1";
        for (int t = 0; t < 3; ++t)
            r.append(TickInput());
        r.checksums = {7};
        r.summary = "score=" + std::to_string(score) + " table=yes start=1 end=3 ended=1\n";
        r.watchedGame = watched ? 1 : 0;
        r.firstBattle = 1;
        return r;
    }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        FILE* out = std::fopen(file(name).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
};

struct KeptCase {
    const char* name;
    KeptReplays::State state;
    int score;
    const char* reason;   // a part of it
};

TEST_F(KeptReplaysTest, EveryFileIsListedWithItsStateAndNothingIsFatal)
{
    std::string problem;
    ASSERT_TRUE(game(300, false).save(file("last.flr"), problem)) << problem;
    ASSERT_TRUE(game(5000, true).save(file("best-5000-20260101-120000.flr"), problem)) << problem;
    std::vector<uint8_t> cut = game(4000, true).encode();
    cut.resize(cut.size() / 2);
    write("best-4000-20260101-120000.flr", cut);
    ReplayFile other = game(3000, true);
    other.gameVersion = "1.0 r2";
    ASSERT_TRUE(other.save(file("best-3000-20260101-120000.flr"), problem)) << problem;
    std::vector<uint8_t> newer = game(2000, true).encode();
    newer[8] = ReplayFile::FORMAT_VERSION + 1;
    write("best-2000-20260101-120000.flr", newer);
    write("best-1000-20260101-120000.flr", {'n', 'o', 't', 'e', 's'});
    ReplayFile badRevision = game(900, true);
    badRevision.gameVersion = "1.0 rX";
    ASSERT_TRUE(badRevision.save(file("best-900-20260101-120000.flr"), problem)) << problem;
    // Neither a folder nor a link under a best replay's name is one.
    ASSERT_EQ(mkdir(file("best-9000-20260101-120000.flr").c_str(), 0700), 0);
    ASSERT_EQ(symlink(file("last.flr").c_str(), file("best-9100-20260101-120000.flr").c_str()), 0);

    const std::vector<KeptCase> want = {
        {"last.flr", KeptReplays::Ok, 300, ""},
        {"best-5000-20260101-120000.flr", KeptReplays::Ok, 5000, ""},
        {"best-4000-20260101-120000.flr", KeptReplays::Damaged, 4000, "truncated"},
        {"best-3000-20260101-120000.flr", KeptReplays::OtherRevision, 3000,
         "recorded by revision 2, this game plays revision 1"},
        {"best-2000-20260101-120000.flr", KeptReplays::OtherRevision, 2000,
         "this game reads versions 1 to"},
        {"best-1000-20260101-120000.flr", KeptReplays::Damaged, 1000, "not a Flak Line replay"},
        {"best-900-20260101-120000.flr", KeptReplays::Damaged, 900, "bad play revision"},
    };
    const std::vector<std::string> before = names();
    const std::vector<KeptReplays::Entry> listed = KeptReplays::list(folder);
    ASSERT_EQ(listed.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(listed[i].name, want[i].name);
        EXPECT_EQ(listed[i].path, file(want[i].name));
        EXPECT_EQ(listed[i].state, want[i].state) << listed[i].reason;
        EXPECT_EQ(listed[i].score, want[i].score);
        EXPECT_NE(listed[i].reason.find(want[i].reason), std::string::npos) << listed[i].reason;
        EXPECT_EQ(listed[i].reason.find('\n'), std::string::npos);
        EXPECT_EQ(listed[i].reason.empty(), want[i].state == KeptReplays::Ok);
        // A whole run is watched from its first battle, a best replay from
        // its own game's; neither is known of a file that does not play.
        EXPECT_EQ(listed[i].watchStart, want[i].state == KeptReplays::Ok ? 1u : 0u);
    }
    EXPECT_EQ(names(), before);

    // A file gone since the listing, and a folder without last.flr.
    ASSERT_EQ(std::remove(file("last.flr").c_str()), 0);
    const KeptReplays::Entry gone = KeptReplays::inspect(file("best-5000-20260101-120001.flr"));
    EXPECT_EQ(gone.state, KeptReplays::Missing);
    EXPECT_EQ(gone.score, 5000);
    EXPECT_FALSE(gone.reason.empty());
    EXPECT_EQ(KeptReplays::list(folder).front().state, KeptReplays::Missing);
    EXPECT_TRUE(KeptReplays::list("").empty());
}

}   // namespace
