/*
 * Tests a ten-row score table three ways: by inserting scores into the default rows, by reading
 * made-up file text, and by writing real files and comparing what ends up on disk. Table holds the
 * arrays that the object under test works on, so a test can inspect or plant rows directly. The
 * insert and read checks each run one test body over a list of cases. The file checks get a
 * private folder from ScratchDir and use slurp to see what was left in it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "screens/HighScoreTable.h"

namespace {

// A table with its own storage, filled with the defaults.
struct Table {
    int scores[HighScoreTable::ROWS];
    char names[HighScoreTable::ROWS][HighScoreTable::NAME_SIZE];
    // Works directly on the two arrays above, so tests look in scores and names after a call and
    // may also plant a value there before a write.
    HighScoreTable table{scores, names};

    Table()
    {
        std::memset(names, 'x', sizeof names);   // no stray terminators to hide faults
        table.setDefaults();
    }

    // Passes the text through a real FILE*, as read() expects one. The length comes from
    // content.size(), so zero bytes inside the text reach the file too. The ASSERT leaves only
    // this helper, not the calling test.
    void read(const std::string& content)
    {
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        // The stream stands at its end after the write; without the rewind the table would see an
        // empty file.
        std::rewind(file);
        table.read(file);
        std::fclose(file);
    }

    // Lets EXPECT_EQ compare whole tables. Names are compared up to their terminator, because the
    // bytes after it may differ between equal tables.
    bool operator==(const Table& other) const
    {
        for (int i = 0; i < HighScoreTable::ROWS; ++i) {
            if (scores[i] != other.scores[i] || std::strcmp(names[i], other.names[i]) != 0)
                return false;
        }
        return true;
    }
};

// GoogleTest finds this overload by argument type and prints the rows when a comparison of two
// tables fails.
void PrintTo(const Table& t, std::ostream* os)
{
    for (int i = 0; i < HighScoreTable::ROWS; ++i)
        *os << "\n  " << t.names[i] << " " << t.scores[i];
}

// A scratch folder under the system's temporary folder, removed afterwards.
struct ScratchDir {
    std::string path;
    ScratchDir()
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/flakline-scores-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ScratchDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const char* name) const { return path + "/" + name; }
};

// Returns the file's exact bytes, or the marker "<missing>" when it cannot be opened, so a test
// can check for an absent file with the same EXPECT_EQ it uses for content.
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

// One score tried on a fresh default table. When qualifies is false the test stops after that
// check, so row and droppedLowest are not looked at.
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
        // Rows below the new score hold what used to be one row higher, and rows above it are
        // untouched. With 300 landing in row 1, row 0 must hold the old 300 (100 + 200 * 1) and
        // row 2 still 500.
        const int expected = i < c.row ? 100 + 200 * (i + 1) : 100 + 200 * i;
        EXPECT_EQ(t.scores[i], expected) << "row " << i;
        EXPECT_STREQ(t.names[i], "Aldous_Pennick") << "row " << i;
    }
}

// The ties matter here. A score equal to the lowest, 100, does not qualify, while one equal to a
// higher row lands above it: 1900 goes to row 9 and pushes the old 1900 to row 8. Each accepted
// score drops the old 100, so row 0 becomes 300 unless the new score itself lands there, as 150
// does.
INSTANTIATE_TEST_SUITE_P(
    Scores, HighScoreInsert,
    testing::Values(InsertCase{150, true, 0, 150}, InsertCase{1900, true, 9, 300},
                    InsertCase{2000, true, 9, 300}, InsertCase{300, true, 1, 300},
                    InsertCase{100, false, 0, 100}, InsertCase{-5, false, 0, 100}));

// A written row is a name, a space and a score, so white space inside a name would break the row
// apart when read back. Each score here beats the one before, which keeps the newest name in row
// 9.
TEST(HighScoreTable, InsertedNamesAreOneWordOfAtMost49Characters)
{
    Table t;
    t.table.insert(5000, "");
    EXPECT_STREQ(t.names[9], "_");
    t.table.insert(6000, "TWO WORDS\tHERE");
    EXPECT_STREQ(t.names[9], "TWO_WORDS_HERE");
    const std::string longName(60, 'Q');
    t.table.insert(7000, longName.c_str());
    EXPECT_EQ(std::string(t.names[9]), std::string(49, 'Q'));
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

// Runs the body below once for each ReadCase.
class HighScoreRead : public testing::TestWithParam<ReadCase> {};

// Reading does not sort: rows must come out in file order, whatever their scores. Rows the file
// does not reach keep their defaults.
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
        // Holds for every row, read or default: a name has to end within 49 characters, leaving
        // room for its terminator.
        EXPECT_LT(std::strlen(t.names[i]), 50u);
    }
}

// Builds "P0 0", "P1 7" up to "P9 63" with the given line ending; tenRowsRead gives the rows this
// must turn into.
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

// A score that cannot be parsed leaves the row's default, and reading goes on from there: in "abc
// def ghi 5" the word def fails as a number, so abc keeps 100, then def is taken as the next name.
// In "C - D 1" the lone minus is used up, so C keeps 500 and D is the next name. Zero bytes vanish
// from names, and a name of nothing else becomes "_". The explicit length 16 keeps those zeros in
// the string. GoogleTest uses the names in its test names, so they must be unique and free of
// spaces.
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
                 {{std::string(49, 'N'), 123}, {"B", 5}}},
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
    ScratchDir dir;
    Table t;
    t.table.insert(150, "ABC");
    // The second insert pushes ABC out again: 150 sat in row 0, so the table now starts at 300 and
    // ends with the largest int.
    t.table.insert(INT_MAX, std::string(49, 'Z').c_str());
    // Planted by hand, since a score this low would not qualify for insert. It makes the round
    // trip cover both ends of the int range and an unsorted row.
    t.scores[3] = INT_MIN;
    const std::string path = dir.file("high.txt");
    ASSERT_TRUE(t.table.write(path.c_str()));

    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += std::string(t.names[i]) + " " + std::to_string(t.scores[i]) + "\n";
    EXPECT_EQ(slurp(path), expected);
    // The temporary file next to the target must be gone after a successful write.
    EXPECT_EQ(slurp(path + ".tmp"), "<missing>");

    Table back;
    back.table.insert(77777, "OTHER");   // the read must replace every row
    FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    back.table.read(file);
    std::fclose(file);
    EXPECT_EQ(back, t);
}

// Pins the exact file text: 150 replaces the lowest default, 100, and the other nine rows stay as
// they were.
TEST(HighScoreTable, ExampleFileAfterAFirstGame)
{
    ScratchDir dir;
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
    ScratchDir dir;
    const std::string notAFolder = dir.file("plain");
    FILE* plain = std::fopen(notAFolder.c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);

    Table t;
    t.table.insert(150, "ABC");
    // The path runs through a regular file, so nothing can be created there. write must report
    // that by returning false and leave the rows alone.
    EXPECT_FALSE(t.table.write((notAFolder + "/high.txt").c_str()));
    EXPECT_EQ(t.scores[0], 150);
    EXPECT_STREQ(t.names[0], "ABC");
}

// When the new file cannot be put in place, the old one stays whole and no
// temporary file is left behind.
TEST(HighScoreTable, FailedReplaceKeepsTheOldFile)
{
    ScratchDir dir;
    const std::string path = dir.file("high.txt");
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);   // a folder where the file should be
    Table t;
    EXPECT_FALSE(t.table.write(path.c_str()));
    EXPECT_EQ(slurp(path + ".tmp"), "<missing>");
    struct stat info;
    // The folder must still be there and still be a folder, so the failed write did not remove it
    // to make room.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(HighScoreTable, WriteReplacesAnOldFile)
{
    ScratchDir dir;
    const std::string path = dir.file("high.txt");
    FILE* old = std::fopen(path.c_str(), "w");
    ASSERT_NE(old, nullptr);
    std::fputs("OLD 1\nOLD 2\nOLD 3\nOLD 4\nOLD 5\nOLD 6\nOLD 7\nOLD 8\nOLD 9\nOLD 10\n"
               "trailing rows of a longer old file\n",
               old);
    std::fclose(old);
    Table t;
    ASSERT_TRUE(t.table.write(path.c_str()));
    // The first row is 19 characters long: 14 for the name, a space, three digits and the line
    // feed. The two searches after it prove that no old text survives anywhere in the file.
    EXPECT_EQ(slurp(path).substr(0, 19), "Aldous_Pennick 100\n");
    EXPECT_EQ(slurp(path).find("OLD"), std::string::npos);
    EXPECT_EQ(slurp(path).find("trailing"), std::string::npos);
}

}   // namespace
