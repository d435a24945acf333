// The replay file: what goes in comes out, and whatever bytes a file holds,
// reading either gives a consistent replay or one line naming the problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "replay/ReplayFile.h"

namespace {

TickInput input(int mx, int my, int buttons, uint32_t keys, bool focusLost)
{
    TickInput in;
    in.mickeysX = mx;
    in.mickeysY = my;
    in.buttons = buttons;
    in.keys = keys;
    in.focusLost = focusLost;
    return in;
}

// Five ticks in three runs, with every field at an awkward value.
ReplayFile sample()
{
    ReplayFile r;
    r.gameVersion = "1.0";
    r.options = "music = 2\nmouse_speed = 9\n";
    r.append(input(0, 0, 0, 0, false));
    r.append(input(0, 0, 0, 0, false));
    r.append(input(-70000, 3, 7, 0x80000001u, true));
    r.append(input(5, -1, 2, 0xFFFFFFFFu, false));
    r.append(input(5, -1, 2, 0xFFFFFFFFu, false));
    r.checksums = {0xDEADBEEFu};
    return r;
}

bool decode(const std::vector<uint8_t>& bytes, std::string& problem)
{
    ReplayFile out;
    return ReplayFile::decode(bytes.data(), bytes.size(), out, problem);
}

// A scratch folder removed with everything in it.
class Scratch {
public:
    Scratch()
    {
        char pattern[] = "/tmp/flakline-replayfile-XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~Scratch()
    {
        for (const std::string& name : names())
            std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        DIR* dir = opendir(folder.c_str());
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                found.push_back(name);
        }
        closedir(dir);
        return found;
    }
    std::string folder;
};

TEST(ReplayFile, RepeatedTicksShareARunAndEverythingSurvivesTheBytes)
{
    const ReplayFile original = sample();
    ASSERT_EQ(original.tickCount, 5u);
    ASSERT_EQ(original.runs.size(), 3u);
    EXPECT_EQ(original.runs[0].length, 2u);
    EXPECT_EQ(original.runs[2].length, 2u);

    const std::vector<uint8_t> bytes = original.encode();
    ReplayFile copy;
    std::string problem;
    ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), copy, problem)) << problem;
    EXPECT_EQ(copy.gameVersion, "1.0");
    EXPECT_EQ(copy.options, original.options);
    EXPECT_EQ(copy.tickCount, 5u);
    ASSERT_EQ(copy.runs.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(copy.runs[i].length, original.runs[i].length);
        EXPECT_EQ(copy.runs[i].input, original.runs[i].input) << "run " << i;
    }
    EXPECT_EQ(copy.checksums, original.checksums);
}

TEST(ReplayFile, ChecksumsFallEveryIntervalAndAfterTheLastTick)
{
    struct Case {
        uint32_t ticks;
        std::vector<uint32_t> at;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{249, {249}}, Case{250, {250}},
                          Case{251, {250, 251}}, Case{750, {250, 500, 750}}}) {
        ASSERT_EQ(ReplayFile::checksumCount(c.ticks), c.at.size()) << c.ticks;
        for (size_t i = 0; i < c.at.size(); i++)
            EXPECT_EQ(ReplayFile::checksumTick(i, c.ticks), c.at[i]) << c.ticks;
    }
}

struct DamageCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* problem;   // a part of the message
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<uint8_t> encoded(const std::function<void(ReplayFile&)>& change)
{
    ReplayFile r = sample();
    change(r);
    return r.encode();
}

std::vector<uint8_t> damaged(const std::function<void(std::vector<uint8_t>&)>& change)
{
    std::vector<uint8_t> bytes = sample().encode();
    change(bytes);
    return bytes;
}

class DamagedReplay : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedReplay, IsRefusedWithItsProblem)
{
    std::string problem;
    EXPECT_FALSE(decode(GetParam().bytes(), problem));
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// The cases past the CRC are written by the encoder itself, so their CRC is
// right and only the consistency checks can catch them.
INSTANTIATE_TEST_SUITE_P(
    ReplayFile, DamagedReplay,
    testing::Values(
        DamageCase{"empty", [] { return std::vector<uint8_t>(); }, "not a Flak Line replay"},
        DamageCase{"text", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n', 0, 0}; },
                   "not a Flak Line replay"},
        DamageCase{"headerCut",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.resize(11); }); },
                   "truncated"},
        DamageCase{"otherVersion",
                   [] { return damaged([](std::vector<uint8_t>& b) { b[8] = 4; }); },
                   "format version 4, this game reads versions 1 to 3"},
        DamageCase{"lastByteCut",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.pop_back(); }); },
                   "truncated"},
        DamageCase{"halfCut",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }); },
                   "truncated"},
        DamageCase{"trailingByte",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.push_back(0); }); },
                   "corrupt"},
        DamageCase{"flippedBit",
                   [] { return damaged([](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 4; }); },
                   "CRC"},
        DamageCase{"emptyRun", [] { return encoded([](ReplayFile& r) { r.runs[1].length = 0; }); },
                   "bad input run 1"},
        DamageCase{"unknownButtonBit",
                   [] { return encoded([](ReplayFile& r) { r.runs[0].input.buttons = 8; }); },
                   "bad input run 0"},
        DamageCase{"runsShortOfTicks",
                   [] { return encoded([](ReplayFile& r) { r.tickCount = 4; }); }, "do not add up"},
        DamageCase{"moreRunsThanTicks",
                   [] { return encoded([](ReplayFile& r) { r.tickCount = 2; }); }, "bad run count"},
        DamageCase{"tooManyTicks",
                   [] {
                       return encoded([](ReplayFile& r) {
                           r.runs[0].length = ReplayFile::MAX_TICKS;
                           r.tickCount = ReplayFile::MAX_TICKS + 3;
                       });
                   },
                   "bad tick count"},
        DamageCase{"missingChecksum",
                   [] { return encoded([](ReplayFile& r) { r.checksums.clear(); }); },
                   "bad checksum list"},
        DamageCase{"extraChecksum",
                   [] { return encoded([](ReplayFile& r) { r.checksums.push_back(1); }); },
                   "bad checksum list"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ReplayFile, LoadNamesWhatIsWrongWithTheFile)
{
    ReplayFile r;
    std::string problem;
    EXPECT_FALSE(ReplayFile::load("/nonexistent/flakline.flr", r, problem));
    EXPECT_EQ(problem, "No such file or directory");
    EXPECT_FALSE(ReplayFile::load("/tmp", r, problem));
    EXPECT_EQ(problem, "cannot be read");
    // An endless source is cut off at the size limit instead of filling memory.
    EXPECT_FALSE(ReplayFile::load("/dev/zero", r, problem));
    EXPECT_EQ(problem, "too large to be a replay");
}

TEST(ReplayFile, SavingReplacesTheOldFileWholeAndLeavesNothingElse)
{
    Scratch scratch;
    const std::string path = scratch.folder + "/last.flr";
    std::string problem;
    ReplayFile first = sample();
    ASSERT_TRUE(first.save(path, problem)) << problem;
    ReplayFile second = sample();
    second.append(input(1, 1, 1, 1, false));
    ASSERT_TRUE(second.save(path, problem)) << problem;

    ReplayFile loaded;
    ASSERT_TRUE(ReplayFile::load(path, loaded, problem)) << problem;
    EXPECT_EQ(loaded.tickCount, 6u);
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"last.flr"});

    // A folder that cannot be written keeps its replay as it was.
    ASSERT_EQ(chmod(scratch.folder.c_str(), 0500), 0);
    const bool saved = first.save(path, problem);
    chmod(scratch.folder.c_str(), 0700);
    if (geteuid() != 0) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(problem, "Permission denied");
        ASSERT_TRUE(ReplayFile::load(path, loaded, problem)) << problem;
        EXPECT_EQ(loaded.tickCount, 6u);
    }
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"last.flr"});
}

}   // namespace
