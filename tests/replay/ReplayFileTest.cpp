// The replay file: what goes in comes out, and whatever bytes a file holds,
// reading either gives a consistent replay or one line naming the problem.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "replay/ReplayFile.h"
#include "support/ScratchFolder.h"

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
    // The ticks go through append(), which merges equal neighbours: the first two make run 0 of
    // length 2, the third stands alone as run 1, and the last two make run 2. The tests below rely
    // on these 3 runs and 5 ticks.
    ReplayFile r;
    r.gameVersion = "1.0";
    r.options = "music = 2\nmouse_speed = 9\n";
    r.append(input(0, 0, 0, 0, false));
    r.append(input(0, 0, 0, 0, false));
    r.append(input(-32767, 3, 7, 0x80000001u, true));
    r.append(input(5, -1, 2, 0xFFFFFFFFu, false));
    r.append(input(5, -1, 2, 0xFFFFFFFFu, false));
    // Five ticks end before the first checksum interval, so exactly one checksum belongs here, the
    // one after the last tick. Decoding refuses any other number.
    r.checksums = {0xDEADBEEFu};
    r.summary = "score=1200 table=yes\nscore=80 table=no\n";
    return r;
}

// For tests that care only about the verdict: the decoded replay is dropped, and the reason for a
// refusal stays in `problem`.
bool decode(const std::vector<uint8_t>& bytes, std::string& problem)
{
    ReplayFile out;
    return ReplayFile::decode(bytes.data(), bytes.size(), out, problem);
}

class Scratch : public ScratchFolder {
public:
    Scratch() : ScratchFolder("replayfile") {}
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
    // This has to stop the test on a mismatch, because the loop below indexes three runs.
    ASSERT_EQ(copy.runs.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(copy.runs[i].length, original.runs[i].length);
        EXPECT_EQ(copy.runs[i].input, original.runs[i].input) << "run " << i;
    }
    EXPECT_EQ(copy.checksums, original.checksums);
    EXPECT_EQ(copy.summary, original.summary);
}

// Version 2 ended with the checksums: the same run in that layout still
// reads, with an empty summary.
TEST(ReplayFile, AVersionTwoFileWithoutASummaryStillReads)
{
    ReplayFile r = sample();
    r.formatVersion = 3;   // version 3's layout ends with the summary
    r.summary.clear();
    std::vector<uint8_t> bytes = r.encode();
    bytes.resize(bytes.size() - 6);   // the CRC and the summary's empty length
    bytes[8] = 2;
    const uint32_t size = static_cast<uint32_t>(bytes.size() + 4);
    for (int i = 0; i < 4; i++)
        bytes[10 + i] = static_cast<uint8_t>(size >> (8 * i));
    const uint32_t crc = ReplayFile::crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    ReplayFile copy;
    std::string problem;
    ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), copy, problem)) << problem;
    EXPECT_EQ(copy.tickCount, 5u);
    EXPECT_EQ(copy.options, r.options);
    EXPECT_TRUE(copy.summary.empty());
}

// A summary beyond the limit loses whole games from its end.
TEST(ReplayFile, AnOverlongSummaryIsCutAtALineEnd)
{
    ReplayFile r = sample();
    const std::string line = std::string(99, 'x') + "\n";
    r.summary.clear();
    while (r.summary.size() <= ReplayFile::MAX_SUMMARY_LENGTH)
        r.summary += line;
    const std::vector<uint8_t> bytes = r.encode();
    ReplayFile copy;
    std::string problem;
    ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), copy, problem)) << problem;
    EXPECT_EQ(copy.summary.size(), ReplayFile::MAX_SUMMARY_LENGTH / 100 * 100);
    EXPECT_EQ(copy.summary.back(), '\n');

    // A best replay of a game whose line was cut no longer names it.
    r.watchedGame = static_cast<uint16_t>(r.summary.size() / line.size());
    const std::vector<uint8_t> unnamed = r.encode();
    ASSERT_TRUE(ReplayFile::decode(unnamed.data(), unnamed.size(), copy, problem)) << problem;
    EXPECT_EQ(copy.watchedGame, 0);

    // A line whose end is the first byte past the limit goes whole.
    r.summary = "first\n" + std::string(ReplayFile::MAX_SUMMARY_LENGTH - 6, 'y') + "\n";
    const std::vector<uint8_t> cut = r.encode();
    ASSERT_TRUE(ReplayFile::decode(cut.data(), cut.size(), copy, problem)) << problem;
    EXPECT_EQ(copy.summary, "first\n");
}

// A best replay names one game of its run's summary, whose line says where
// its battle began and when it was over: watching starts and ends there. A
// whole run starts at its first battle, and a file older than version 4,
// which says neither, at its first tick.
TEST(ReplayFile, TheWatchedGameAndItsTicksSurviveTheBytes)
{
    struct Case {
        uint16_t version;
        uint16_t watched;
        uint32_t start;
        uint32_t end;
    };
    for (const Case& c : {Case{4, 2, 3, 4}, Case{4, 1, 0, 2}, Case{4, 0, 1, 5}, Case{3, 0, 0, 5}}) {
        ReplayFile r = sample();
        r.formatVersion = c.version;
        r.summary = "score=1200 table=yes start=0 end=2 ended=1767519000\n"
                    "score=80 table=yes start=3 end=4 ended=1767519200\n";
        r.watchedGame = c.watched;
        r.firstBattle = 1;
        const std::vector<uint8_t> bytes = r.encode();
        ReplayFile copy;
        std::string problem;
        ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), copy, problem)) << problem;
        EXPECT_EQ(copy.formatVersion, c.version);
        EXPECT_EQ(copy.summary, r.summary);
        EXPECT_EQ(copy.watchedGame, c.watched);
        EXPECT_EQ(copy.watchStart(), c.start) << "version " << c.version << ", game " << c.watched;
        EXPECT_EQ(copy.watchEnd(), c.end) << "version " << c.version << ", game " << c.watched;
        std::string line;
        EXPECT_EQ(copy.watchedLine(line), c.watched > 0);
    }
}

TEST(ReplayFile, ChecksumsFallEveryIntervalAndAfterTheLastTick)
{
    struct Case {
        uint32_t ticks;
        std::vector<uint32_t> at;
    };
    // The cases sit on both sides of the interval of 250. At 250 ticks the interval and the last
    // tick coincide and give one checksum, not two; at 251 the last tick adds its own, giving 250
    // and 251.
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{249, {249}}, Case{250, {250}},
                          Case{251, {250, 251}}, Case{750, {250, 500, 750}}}) {
        ASSERT_EQ(ReplayFile::checksumCount(c.ticks), c.at.size()) << c.ticks;
        for (size_t i = 0; i < c.at.size(); i++)
            EXPECT_EQ(ReplayFile::checksumTick(i, c.ticks), c.at[i]) << c.ticks;
    }
}

// One broken file and the complaint it must draw. `bytes` is a function, so the file is built
// inside the running test rather than when the case is listed.
struct DamageCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* problem;   // a part of the message
};

// GoogleTest finds this overload by argument lookup and uses it to show the parameter; without it
// the output would be a dump of the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Changes the replay before it is encoded, so the size and CRC written match the bad content.
// damaged() works the other way round: it changes finished bytes and leaves the CRC as it was.
std::vector<uint8_t> encoded(const std::function<void(ReplayFile&)>& change)
{
    ReplayFile r = sample();
    change(r);
    return r.encode();
}

// Rewrites the closing CRC, so only the consistency checks see a change.
void withNewCrc(std::vector<uint8_t>& bytes)
{
    // The last four bytes are the CRC itself and stay out of the sum. The buffer must hold at
    // least those four, or the subtraction wraps round.
    const uint32_t crc = ReplayFile::crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; i++)
        bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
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
    // Only a part of the message is compared, so a case can leave out details such as the
    // surrounding wording. The full text is printed on a mismatch.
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
                   [] { return damaged([](std::vector<uint8_t>& b) { b[8] = 5; }); },
                   "format version 5, this game reads versions 1 to 4"},
        DamageCase{"lastByteCut",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.pop_back(); }); },
                   "truncated"},
        DamageCase{"halfCut",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }); },
                   "truncated"},
        DamageCase{"trailingByte",
                   [] { return damaged([](std::vector<uint8_t>& b) { b.push_back(0); }); },
                   "the size in the header does not match"},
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
                   "bad checksum list"},
        DamageCase{"summaryLongerThanTheFile",
                   [] {
                       return damaged([](std::vector<uint8_t>& b) {
                           // Before the CRC, the watched game and the first battle.
                           const size_t at = b.size() - 4 - 6 - sample().summary.size() - 2;
                           b[at] += 1;
                           withNewCrc(b);
                       });
                   },
                   "bad summary"},
        DamageCase{"watchedGameNotInTheSummary",
                   [] {
                       return damaged([](std::vector<uint8_t>& b) {
                           b[b.size() - 10] = 3;   // the watched game's low byte
                           withNewCrc(b);
                       });
                   },
                   "the game it shows is not one of the run's"},
        DamageCase{"watchedGameWithoutItsTicks",
                   [] { return encoded([](ReplayFile& r) { r.watchedGame = 1; }); },
                   "the game it shows is not one of the run's"},
        DamageCase{"watchedGameEndingPastTheRun",
                   [] {
                       return encoded([](ReplayFile& r) {
                           r.summary = "score=5 table=yes start=2 end=6\n";
                           r.watchedGame = 1;
                       });
                   },
                   "the game it shows is not one of the run's"},
        DamageCase{"firstBattlePastTheRun",
                   [] {
                       return damaged([](std::vector<uint8_t>& b) {
                           b[b.size() - 8] = 6;   // the first battle's low byte
                           withNewCrc(b);
                       });
                   },
                   "the first battle lies past the run's end"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ReplayFile, LoadNamesWhatIsWrongWithTheFile)
{
    ReplayFile r;
    std::string problem;
    EXPECT_FALSE(ReplayFile::load("/nonexistent/flakline.flr", r, problem));
    EXPECT_EQ(problem, "No such file or directory");
    // A folder, a device or a FIFO without a writer is refused at once;
    // opening the FIFO used to wait for a writer forever.
    Scratch scratch;
    const std::string fifo = scratch.folder + "/pipe.flr";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& odd : {std::string("/tmp"), std::string("/dev/zero"), fifo}) {
        EXPECT_FALSE(ReplayFile::load(odd, r, problem)) << odd;
        EXPECT_EQ(problem, "not a regular file") << odd;
    }
    const std::string huge = scratch.folder + "/huge.flr";
    FILE* file = std::fopen(huge.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Extending the empty file sets its size to one byte over the limit without writing that much
    // data.
    ASSERT_EQ(ftruncate(fileno(file), ReplayFile::MAX_FILE_BYTES + 1), 0);
    std::fclose(file);
    EXPECT_FALSE(ReplayFile::load(huge, r, problem));
    EXPECT_EQ(problem, "too large to be a replay");
}

// The old writer opened `<target>.tmp<pid>` with fopen, following a link
// planted there: an outside file got the replay bytes and the target became
// the link.
TEST(ReplayFile, SavingNeverWritesThroughALinkBesideTheTarget)
{
    Scratch scratch;
    const std::string path = scratch.folder + "/last.flr";
    const std::string victim = scratch.folder + "/victim";
    FILE* out = std::fopen(victim.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("precious", out);
    std::fclose(out);
    // save() runs in this same process, so getpid() gives the very name the old writer would have
    // used.
    const std::string planted = path + ".tmp" + std::to_string(getpid());
    ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);

    std::string problem;
    // The occupied name must not make saving fail either: the replay still has to arrive at the
    // target.
    ASSERT_TRUE(sample().save(path, problem)) << problem;
    // Reading at most 15 bytes into a zeroed buffer keeps the text terminated. It also leaves room
    // beyond the 8 letters of "precious", so anything appended to them would show.
    char text[16] = {};
    FILE* in = std::fopen(victim.c_str(), "r");
    ASSERT_NE(in, nullptr);
    std::fread(text, 1, sizeof text - 1, in);
    std::fclose(in);
    EXPECT_STREQ(text, "precious");
    struct stat info;
    // lstat() looks at the path itself. stat() would follow a link to the victim and report a
    // regular file even if the target had become that link.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    ReplayFile loaded;
    EXPECT_TRUE(ReplayFile::load(path, loaded, problem)) << problem;
}

// A device reports at most 16 bits of motion per tick; more comes only from
// a crafted file, and would overflow the crosshair's arithmetic.
TEST(ReplayFile, MotionBeyondWhatADeviceReportsIsRefused)
{
    // The accepted range is symmetric, so -32768 is refused although it fits in 16 bits. INT32_MIN
    // is worth its own case because it has no positive counterpart: a check that negates the value
    // would overflow.
    const struct {
        int x;
        int y;
        bool kept;
    } cases[] = {{32767, -32767, true}, {-32767, 32767, true}, {32768, 0, false},
                 {0, -32768, false},    {INT32_MAX, 0, false}, {0, INT32_MIN, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ReplayFile r;
        r.append(input(c.x, c.y, 0, 0, false));
        // One tick needs exactly one checksum; without it even the permitted motions would be
        // refused, for a bad checksum list.
        r.checksums = {0};
        std::string problem;
        EXPECT_EQ(decode(r.encode(), problem), c.kept) << problem;
        if (!c.kept) {
            EXPECT_EQ(problem,
                      "corrupt: input run 0 moves the mouse further than a device reports");
        }
    }
}

// File-provided text never reaches the terminal raw: escapes, a second line
// or a byte that some terminals take as a control code are all spelt out.
TEST(ReplayFile, PrintableTextIsOneLineWithoutControlCharacters)
{
    // The string with a zero byte is given its length, since the plain constructor would stop at
    // the zero. A backslash is spelt out as well, so a literal "\x1B" in the text cannot be
    // mistaken for an escaped control byte.
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {{"1.0", "1.0"},
                 {"\x1b[2J\x1b]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
                 {"1.0\nreplay ok: 5 ticks\r", "1.0\\x0Areplay ok: 5 ticks\\x0D"},
                 {std::string("a\0b", 3), "a\\x00b"},
                 {"\x9b\x7f\\", "\\x9B\\x7F\\x5C"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplayFile::printable(c.text), c.printed);
}

// The recording stops at the reader's limit and the file stays one that the
// reader takes.
TEST(ReplayFile, ARecordingAtTheTickLimitIsStillReadable)
{
    ReplayFile r;
    // Starting at 1 records MAX_TICKS - 1 equal ticks, leaving room for exactly one more.
    for (uint32_t tick = 1; tick < ReplayFile::MAX_TICKS; ++tick)
        ASSERT_TRUE(r.append(input(0, 0, 0, 0, false)));
    ASSERT_TRUE(r.append(input(1, 0, 0, 0, false)));
    // This tick differs from the one before, so if it slipped in despite the refusal, the last run
    // would show a motion of 5 instead of 1.
    EXPECT_FALSE(r.append(input(5, 5, 0, 0, false)));
    EXPECT_EQ(r.tickCount, ReplayFile::MAX_TICKS);
    EXPECT_EQ(r.runs.back().input.mickeysX, 1);
    // The values are arbitrary: decoding checks how many checksums there are, and does not replay
    // the game to compare them.
    r.checksums.assign(ReplayFile::checksumCount(r.tickCount), 7);
    const std::vector<uint8_t> bytes = r.encode();
    ASSERT_LE(bytes.size(), ReplayFile::MAX_FILE_BYTES);
    ReplayFile read;
    std::string problem;
    ASSERT_TRUE(ReplayFile::decode(bytes.data(), bytes.size(), read, problem)) << problem;
    EXPECT_EQ(read.tickCount, ReplayFile::MAX_TICKS);
}

TEST(ReplayFile, SavingReplacesTheOldFileWholeAndLeavesNothingElse)
{
    Scratch scratch;
    const std::string path = scratch.folder + "/last.flr";
    std::string problem;
    ReplayFile first = sample();
    ASSERT_TRUE(first.save(path, problem)) << problem;
    ReplayFile second = sample();
    // The sixth tick tells the two replays apart: loading 6 ticks proves the second save took
    // effect.
    second.append(input(1, 1, 1, 1, false));
    ASSERT_TRUE(second.save(path, problem)) << problem;

    ReplayFile loaded;
    ASSERT_TRUE(ReplayFile::load(path, loaded, problem)) << problem;
    EXPECT_EQ(loaded.tickCount, 6u);
    // The folder's complete listing is compared, so a leftover temporary file would fail here too.
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"last.flr"});

    // A folder that cannot be written keeps its replay as it was.
    ASSERT_EQ(chmod(scratch.folder.c_str(), 0500), 0);
    // The result is kept and the permissions are restored before anything is checked, so a failed
    // assertion cannot leave behind a folder that is still write-protected.
    const bool saved = first.save(path, problem);
    chmod(scratch.folder.c_str(), 0700);
    // Root is not held back by permission bits, so for root the save may succeed and these
    // expectations would not apply.
    if (geteuid() != 0) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(problem, "Permission denied");
        ASSERT_TRUE(ReplayFile::load(path, loaded, problem)) << problem;
        // `first` holds 5 ticks, so 6 shows that the refused save left the earlier file in place.
        EXPECT_EQ(loaded.tickCount, 6u);
    }
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"last.flr"});
}

}   // namespace
