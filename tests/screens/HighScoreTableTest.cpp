#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "screens/HighScoreTable.h"
#include "support/ScratchFolder.h"

namespace {

// A table with its own storage, filled with the defaults.
struct Table {
    int scores[HighScoreTable::ROWS];
    char names[HighScoreTable::ROWS][HighScoreTable::NAME_SIZE];
    HighScoreTable table{scores, names};

    Table()
    {
        std::memset(names, 'x', sizeof names);   // no stray terminators to hide faults
        table.setDefaults();
    }

    void read(const std::string& content)
    {
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::rewind(file);
        table.read(file);
        std::fclose(file);
    }

    bool operator==(const Table& other) const
    {
        for (int i = 0; i < HighScoreTable::ROWS; ++i) {
            if (scores[i] != other.scores[i] || std::strcmp(names[i], other.names[i]) != 0)
                return false;
        }
        return true;
    }
};

void PrintTo(const Table& t, std::ostream* os)
{
    for (int i = 0; i < HighScoreTable::ROWS; ++i)
        *os << "\n  " << t.names[i] << " " << t.scores[i];
}

void writeText(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string slurp(const std::string& path)
{
    std::string content;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "<missing>";
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    std::fclose(file);
    return content;
}

TEST(HighScoreTable, DefaultsRunFrom100To1900)
{
    Table t;
    for (int i = 0; i < HighScoreTable::ROWS; ++i) {
        EXPECT_EQ(t.scores[i], 100 + 200 * i);
        EXPECT_STREQ(t.names[i], "Aldous_Pennick");
    }
}

struct InsertCase {
    int score;
    bool qualifies;
    int row;             // where the new score lands
    int droppedLowest;   // score now in row 0
};

void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << c.score;
}

class HighScoreInsert : public testing::TestWithParam<InsertCase> {};

TEST_P(HighScoreInsert, AgainstTheDefaultTable)
{
    const InsertCase& c = GetParam();
    Table t;
    EXPECT_EQ(t.table.qualifies(c.score), c.qualifies);
    if (!c.qualifies)
        return;
    t.table.insert(c.score, "ABC");
    EXPECT_EQ(t.scores[c.row], c.score);
    EXPECT_STREQ(t.names[c.row], "ABC");
    EXPECT_EQ(t.scores[0], c.droppedLowest);
    // Every other row is the default table shifted down past the new one.
    for (int i = 0; i < HighScoreTable::ROWS; ++i) {
        if (i == c.row)
            continue;
        const int expected = i < c.row ? 100 + 200 * (i + 1) : 100 + 200 * i;
        EXPECT_EQ(t.scores[i], expected) << "row " << i;
        EXPECT_STREQ(t.names[i], "Aldous_Pennick") << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scores, HighScoreInsert,
    testing::Values(InsertCase{150, true, 0, 150}, InsertCase{1900, true, 9, 300},
                    InsertCase{2000, true, 9, 300}, InsertCase{300, true, 1, 300},
                    InsertCase{100, false, 0, 100}, InsertCase{-5, false, 0, 100}));

TEST(HighScoreTable, InsertedNamesAreOneWordOfAtMost30Characters)
{
    Table t;
    t.table.insert(5000, "");
    EXPECT_STREQ(t.names[9], "_");
    t.table.insert(6000, "TWO WORDS\tHERE");
    EXPECT_STREQ(t.names[9], "TWO_WORDS_HERE");
    const std::string longName(60, 'Q');
    t.table.insert(7000, longName.c_str());
    EXPECT_EQ(std::string(t.names[9]), std::string(30, 'Q'));
}

// A file's content and the rows it must give, over the default table.
struct ReadCase {
    const char* name;
    std::string content;
    std::vector<std::pair<std::string, int>> rows;   // rows 0.. as read; the rest default
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class HighScoreRead : public testing::TestWithParam<ReadCase> {};

TEST_P(HighScoreRead, TakesRowsAsWrittenOverTheDefaults)
{
    const ReadCase& c = GetParam();
    Table t;
    t.read(c.content);
    for (size_t i = 0; i < HighScoreTable::ROWS; ++i) {
        if (i < c.rows.size()) {
            EXPECT_EQ(std::string(t.names[i]), c.rows[i].first) << "row " << i;
            EXPECT_EQ(t.scores[i], c.rows[i].second) << "row " << i;
        } else {
            EXPECT_STREQ(t.names[i], "Aldous_Pennick") << "row " << i;
            EXPECT_EQ(t.scores[i], 100 + 200 * static_cast<int>(i)) << "row " << i;
        }
        EXPECT_LT(std::strlen(t.names[i]), 50u);
    }
}

std::string tenRows(const char* lineEnd)
{
    std::string s;
    for (int i = 0; i < 10; ++i)
        s += "P" + std::to_string(i) + " " + std::to_string(i * 7) + lineEnd;
    return s;
}

std::vector<std::pair<std::string, int>> tenRowsRead()
{
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({"P" + std::to_string(i), i * 7});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HighScoreRead,
    testing::Values(
        ReadCase{"empty", "", {}}, ReadCase{"onlyWhiteSpace", " \n\r\n\t ", {}},
        ReadCase{
            "threeRows", "ABC 150\nDEF 250\nGHI 350\n", {{"ABC", 150}, {"DEF", 250}, {"GHI", 350}}},
        ReadCase{"unsortedTakenAsWritten", "HI 9000\nLO -4\n", {{"HI", 9000}, {"LO", -4}}},
        ReadCase{"tenRowsLf", tenRows("\n"), tenRowsRead()},
        ReadCase{"tenRowsCrLf", tenRows("\r\n"), tenRowsRead()},
        ReadCase{"elevenRowsStopAtTen", tenRows("\n") + "EXTRA 1\n", tenRowsRead()},
        ReadCase{"sixtyCharacterName",
                 std::string(60, 'N') + " 123\nB 5\n",
                 {{std::string(30, 'N'), 123}, {"B", 5}}},
        ReadCase{"nameWithoutScoreAtEnd", "ABC 1\nLONELY", {{"ABC", 1}, {"LONELY", 300}}},
        ReadCase{"missingNumberShiftsLikeScanf",
                 "abc def ghi 5\n",
                 {{"abc", 100}, {"def", 300}, {"ghi", 5}}},
        ReadCase{"signs", "A +7 B -0 C - D 1", {{"A", 7}, {"B", 0}, {"C", 500}, {"D", 1}}},
        ReadCase{"hugeNumbersClamp",
                 "BIG 99999999999999999999999 SMALL -99999999999999999999 EDGE 2147483647 "
                 "NEDGE -2147483648 OVER 2147483648\n",
                 {{"BIG", INT_MAX},
                  {"SMALL", INT_MIN},
                  {"EDGE", INT_MAX},
                  {"NEDGE", INT_MIN},
                  {"OVER", INT_MAX}}},
        ReadCase{"binaryBytes",
                 std::string("\x01\xff\xfe 12\n\0\0X 3\n\0 4", 16),
                 {{"\x01\xff\xfe", 12}, {"X", 3}, {"_", 4}}},
        ReadCase{"numberGluedToName", "A 12B 3", {{"A", 12}, {"B", 3}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(HighScoreTable, WrittenFileReadsBackAsTheTable)
{
    const ScratchFolder dir("scores");
    Table t;
    t.table.insert(150, "ABC");
    t.table.insert(INT_MAX, std::string(49, 'Z').c_str());
    t.scores[3] = INT_MIN;
    const std::string path = dir.file("high.txt");
    ASSERT_TRUE(t.table.write(path.c_str()));

    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += std::string(t.names[i]) + " " + std::to_string(t.scores[i]) + "\n";
    EXPECT_EQ(slurp(path), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"high.txt"});

    Table back;
    back.table.insert(77777, "OTHER");   // the read must replace every row
    FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    back.table.read(file);
    std::fclose(file);
    EXPECT_EQ(back, t);
}

TEST(HighScoreTable, ExampleFileAfterAFirstGame)
{
    const ScratchFolder dir("scores");
    Table t;
    t.table.insert(150, "ABC");
    const std::string path = dir.file("high.txt");
    ASSERT_TRUE(t.table.write(path.c_str()));
    std::string expected = "ABC 150\n";
    for (int i = 1; i < 10; ++i)
        expected += "Aldous_Pennick " + std::to_string(100 + 200 * i) + "\n";
    EXPECT_EQ(slurp(path), expected);
}

// Root ignores permission bits, so the unwritable folder is a path whose
// parent is a regular file.
TEST(HighScoreTable, UnwritableFolderKeepsTheTableInMemory)
{
    const ScratchFolder dir("scores");
    const std::string notAFolder = dir.file("plain");
    FILE* plain = std::fopen(notAFolder.c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);

    Table t;
    t.table.insert(150, "ABC");
    EXPECT_FALSE(t.table.write((notAFolder + "/high.txt").c_str()));
    EXPECT_EQ(t.scores[0], 150);
    EXPECT_STREQ(t.names[0], "ABC");
}

// When the new file cannot be put in place, or something other than a plain
// file stands there, the old one stays whole, with a line on stderr, and no
// temporary file is left behind.
TEST(HighScoreTable, FailedReplaceKeepsTheOldFile)
{
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        const ScratchFolder dir("scores");
        const std::string path = dir.file("high.txt");
        ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0644) : mkdir(path.c_str(), 0755), 0);
        Table t;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(t.table.write(path.c_str()));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("high.txt"), std::string::npos);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"high.txt"});
        struct stat info;
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
    }
}

TEST(HighScoreTable, WriteReplacesAnOldFile)
{
    const ScratchFolder dir("scores");
    const std::string path = dir.file("high.txt");
    FILE* old = std::fopen(path.c_str(), "w");
    ASSERT_NE(old, nullptr);
    std::fputs("OLD 1\nOLD 2\nOLD 3\nOLD 4\nOLD 5\nOLD 6\nOLD 7\nOLD 8\nOLD 9\nOLD 10\n"
               "trailing rows of a longer old file\n",
               old);
    std::fclose(old);
    Table t;
    ASSERT_TRUE(t.table.write(path.c_str()));
    EXPECT_EQ(slurp(path).substr(0, 19), "Aldous_Pennick 100\n");
    EXPECT_EQ(slurp(path).find("OLD"), std::string::npos);
    EXPECT_EQ(slurp(path).find("trailing"), std::string::npos);
}

// What may stand where the score file should be, and what loading it gives.
struct OddFileCase {
    const char* name;
    void (*make)(const std::string& path);
    bool read;               // what load() answers
    const char* message;     // on stderr, or nullptr for none
    const char* firstName;   // row 0 after loading
};

void PrintTo(const OddFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HighScoreOddFile : public testing::TestWithParam<OddFileCase> {};

// Each finishes at once: nothing here waits for a writer, reads a device, or
// reads past the first 64 KiB.
TEST_P(HighScoreOddFile, LoadsAtOnceAndFallsBackToTheDefaults)
{
    const OddFileCase& c = GetParam();
    const ScratchFolder dir("scores");
    const std::string path = dir.file("high.txt");
    c.make(path);
    Table t;
    testing::internal::CaptureStderr();
    EXPECT_EQ(t.table.load(path.c_str()), c.read);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.message)
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    else
        EXPECT_EQ(said, "");
    EXPECT_STREQ(t.names[0], c.firstName);
    for (int i = 1; i < HighScoreTable::ROWS; ++i)
        EXPECT_EQ(t.scores[i], 100 + 200 * i) << "row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HighScoreOddFile,
    testing::Values(
        OddFileCase{"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                    false, "not a plain file", "Aldous_Pennick"},
        OddFileCase{"deviceLink",
                    [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
                    false, "not a plain file", "Aldous_Pennick"},
        OddFileCase{"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); },
                    false, "not a plain file", "Aldous_Pennick"},
        OddFileCase{"missing", [](const std::string&) {}, false, nullptr, "Aldous_Pennick"},
        // Two gigabytes of nothing after one row: the row, then the end of
        // the first 64 KiB as the end of the file.
        OddFileCase{"sparse2GB",
                    [](const std::string& p) {
                        writeText(p, "FIRST 100\n");
                        ASSERT_EQ(truncate(p.c_str(), 2LL << 30), 0);
                    },
                    true, nullptr, "FIRST"}),
    [](const testing::TestParamInfo<OddFileCase>& info) { return std::string(info.param.name); });

// Only the first 64 KiB count: a row beyond them is never read.
TEST(HighScoreTable, LoadStopsAtTheBound)
{
    const ScratchFolder dir("scores");
    const std::string path = dir.file("high.txt");
    std::string text = "A 1\n";
    text += std::string(HighScoreTable::MAX_FILE_BYTES - text.size(), ' ');
    writeText(path, text + "B 2\n");
    Table t;
    EXPECT_TRUE(t.table.load(path.c_str()));
    EXPECT_STREQ(t.names[0], "A");
    EXPECT_STREQ(t.names[1], "Aldous_Pennick");
    writeText(path, text.substr(1) + "B 2\n");
    EXPECT_TRUE(t.table.load(path.c_str()));
    EXPECT_STREQ(t.names[1], "B");
}

// A leftover under the temporary name of an older save: whatever it is, a
// save stores the score, goes nowhere near it, and leaves the outside file
// byte for byte as it was.
TEST(HighScoreTable, SaveNeverGoesThroughALeftoverTemporaryPath)
{
    const char* kinds[] = {"symlink", "hardlink", "fifo", "folder"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const ScratchFolder game("scores");
        const ScratchFolder outside("scores");
        const std::string victim = outside.file("precious.txt");
        const std::string precious = "the player's own file\n";
        writeText(victim, precious);
        const std::string path = game.file("high.txt");
        const std::string leftover = path + ".tmp";
        const std::string k = kind;
        if (k == "symlink")
            ASSERT_EQ(symlink(victim.c_str(), leftover.c_str()), 0);
        else if (k == "hardlink")
            ASSERT_EQ(link(victim.c_str(), leftover.c_str()), 0);
        else if (k == "fifo")
            ASSERT_EQ(mkfifo(leftover.c_str(), 0644), 0);
        else
            ASSERT_EQ(mkdir(leftover.c_str(), 0755), 0);

        Table t;
        t.table.insert(5000, "WINNER");
        ASSERT_TRUE(t.table.write(path.c_str()));
        EXPECT_EQ(slurp(victim), precious);
        EXPECT_NE(slurp(path).find("WINNER 5000\n"), std::string::npos);
        EXPECT_EQ(game.names(), (std::vector<std::string>{"high.txt", "high.txt.tmp"}));
    }
}

// A table the player cannot read or has made read-only is never replaced; the
// new row lives in memory only.
TEST(HighScoreTable, SaveLeavesAFileThePlayerMayNotReplace)
{
    for (const mode_t mode : {0444, 0000, 0200}) {
        SCOPED_TRACE(mode);
        const ScratchFolder dir("scores");
        const std::string path = dir.file("high.txt");
        writeText(path, "OLD 7\n");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        Table t;
        t.table.insert(5000, "NEW");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(t.table.write(path.c_str()));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("high.txt"), std::string::npos);
        EXPECT_STREQ(t.names[9], "NEW");
        chmod(path.c_str(), 0644);
        EXPECT_EQ(slurp(path), "OLD 7\n");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"high.txt"});
    }
}

// A write that fails half way (here: a file size limit, as a full disk would)
// removes its temporary file and leaves the old table whole.
TEST(HighScoreTable, FailedWriteKeepsTheOldFile)
{
    const ScratchFolder dir("scores");
    const std::string path = dir.file("high.txt");
    writeText(path, "OLD 7\n");
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 20;   // bytes: less than ten rows
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Table t;
    const bool written = t.table.write(path.c_str());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(slurp(path), "OLD 7\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"high.txt"});
}

// A new file gets what the umask gives; a replaced one keeps its mode.
TEST(HighScoreTable, SavedFileKeepsItsPermissions)
{
    const ScratchFolder dir("scores");
    const std::string path = dir.file("high.txt");
    const mode_t mask = umask(022);
    Table t;
    ASSERT_TRUE(t.table.write(path.c_str()));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ASSERT_EQ(chmod(path.c_str(), 0660), 0);
    ASSERT_TRUE(t.table.write(path.c_str()));
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0660u);
    umask(mask);
}

}   // namespace

namespace {

// Two copies of the game read the table at start and finish a qualifying
// game at the same moment (a barrier releases both at once): each enters its
// row into the file as the other left it, so both rows are kept. Run a few
// rounds, since without the lock the loss depends on the timing.
TEST(HighScoreTable, TwoCopiesSavingAtOnceKeepBothRows)
{
    constexpr int ROUNDS = 5;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(round);
        const ScratchFolder dir("scores");
        const std::string path = dir.file("high.txt");
        Table start;
        ASSERT_TRUE(start.table.write(path.c_str()));

        int barrier[2];
        ASSERT_EQ(pipe(barrier), 0);
        pid_t children[2];
        const int scores[2] = {5000, 6000};
        const char* names[2] = {"FIRST", "SECOND"};
        for (int copy = 0; copy < 2; ++copy) {
            children[copy] = fork();
            ASSERT_GE(children[copy], 0);
            if (children[copy] == 0) {
                // Read at start, long before the other copy saved.
                Table mine;
                mine.table.load(path.c_str());
                close(barrier[1]);
                char go;
                const bool released = read(barrier[0], &go, 1) == 0;
                mine.table.insert(scores[copy], names[copy]);
                const bool saved = mine.table.update(path.c_str(), "/nonexistent", scores[copy],
                                                     names[copy]) == AtomicFile::SaveResult::Done;
                _exit(released && saved ? 0 : 1);
            }
        }
        close(barrier[0]);
        // Closing the write end wakes both children at once.
        close(barrier[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string kept = slurp(path);
        EXPECT_NE(kept.find("FIRST 5000\n"), std::string::npos) << kept;
        EXPECT_NE(kept.find("SECOND 6000\n"), std::string::npos) << kept;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"high.txt"});
    }
}

// The rows in place become the file's: a row another copy saved meanwhile
// shows on this copy's page, and a row that no longer beats the file's
// lowest is not entered.
TEST(HighScoreTable, UpdateEntersTheRowIntoTheFileAsItIsNow)
{
    const ScratchFolder dir("scores");
    const std::string path = dir.file("high.txt");
    Table other;
    other.table.insert(7000, "OTHER");
    ASSERT_TRUE(other.table.write(path.c_str()));

    Table mine;
    ASSERT_EQ(mine.table.update(path.c_str(), "/nonexistent", 400, "MINE"),
              AtomicFile::SaveResult::Done);
    EXPECT_STREQ(mine.names[9], "OTHER");
    EXPECT_STREQ(mine.names[0], "MINE");
    EXPECT_EQ(mine.scores[0], 400);
    EXPECT_EQ(mine.scores[1], 500);

    Table late;
    ASSERT_EQ(late.table.update(path.c_str(), "/nonexistent", 150, "LATE"),
              AtomicFile::SaveResult::Done);
    EXPECT_EQ(slurp(path).find("LATE"), std::string::npos);
    EXPECT_EQ(late, mine);
}

// A player's first save starts from the game's own table.
TEST(HighScoreTable, UpdateSeedsAMissingFileFromTheGamesTable)
{
    const ScratchFolder dir("scores");
    const std::string seed = dir.file("seed.txt");
    writeText(seed, "LOW 100\nSEEDED 150\n");
    const std::string path = dir.file("high.txt");
    Table t;
    ASSERT_EQ(t.table.update(path.c_str(), seed.c_str(), 2500, "ME"), AtomicFile::SaveResult::Done);
    const std::string kept = slurp(path);
    EXPECT_NE(kept.find("SEEDED 150\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("ME 2500\n"), std::string::npos) << kept;
}

}   // namespace
