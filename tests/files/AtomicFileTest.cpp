// The one file writer and the one bounded reader: what they refuse, what
// they leave behind when something fails, and which stray temporary files
// the start-up sweep removes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/AtomicFile.h"
#include "files/PlainFile.h"
#include "support/ScratchFolder.h"

namespace {

// The tests name it by its old short name.
class Scratch : public ScratchFolder {
public:
    Scratch() : ScratchFolder("atomic") {}
};

// Sets a file's times `seconds` into the past, without following a link.
void age(const std::string& path, int seconds)
{
    const timespec then[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), then, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(AtomicFile, ReplaceWritesTheBytesWithTheModeAndLeavesOnlyTheTarget)
{
    Scratch scratch;
    const std::string path = scratch.file("settings");
    writeFile(path, "old and longer than the new\n");
    std::string problem;
    ASSERT_TRUE(AtomicFile::replace(path, "new\n", 0640, problem)) << problem;
    EXPECT_EQ(readFile(path), "new\n");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"settings"});
    EXPECT_EQ(AtomicFile::modeFor(path), 0640u);
}

// A link at the target is replaced, as rename does, and what it pointed at
// is never written.
TEST(AtomicFile, ALinkAtTheTargetIsReplacedNotWrittenThrough)
{
    Scratch scratch;
    writeFile(scratch.file("outside"), "keep me\n");
    ASSERT_EQ(symlink(scratch.file("outside").c_str(), scratch.file("r.flr").c_str()), 0);
    std::string problem;
    ASSERT_TRUE(AtomicFile::replace(scratch.file("r.flr"), "replay", 0600, problem)) << problem;
    EXPECT_EQ(readFile(scratch.file("outside")), "keep me\n");
    struct stat info;
    ASSERT_EQ(lstat(scratch.file("r.flr").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

struct Refusal {
    const char* name;
    // Makes what stands at `path`; returns the path to write.
    std::string (*make)(const Scratch& scratch);
    const char* problem;
};

class AtomicFileRefuses : public testing::TestWithParam<Refusal> {};

// Refused when the temporary file is made, before a byte is written, and
// whatever stands there stays as it was.
TEST_P(AtomicFileRefuses, BeforeWritingAndLeavesNothingBehind)
{
    Scratch scratch;
    const std::string path = GetParam().make(scratch);
    const std::vector<std::string> before = scratch.names();
    AtomicFile file;
    std::string problem;
    EXPECT_FALSE(file.open(path, problem));
    EXPECT_EQ(problem, GetParam().problem);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(scratch.names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AtomicFileRefuses,
    testing::Values(Refusal{"missingFolder", [](const Scratch& s) { return s.file("typo/r.flr"); },
                            "No such file or directory"},
                    Refusal{"fifo",
                            [](const Scratch& s) {
                                mkfifo(s.file("pipe").c_str(), 0600);
                                return s.file("pipe");
                            },
                            "it exists and is not a regular file"},
                    Refusal{"folder",
                            [](const Scratch& s) {
                                mkdir(s.file("dir").c_str(), 0700);
                                return s.file("dir");
                            },
                            "it exists and is not a regular file"},
                    Refusal{"device", [](const Scratch&) { return std::string("/dev/null"); },
                            "it exists and is not a regular file"},
                    Refusal{"linkToFifo",
                            [](const Scratch& s) {
                                mkfifo(s.file("pipe").c_str(), 0600);
                                symlink(s.file("pipe").c_str(), s.file("r.flr").c_str());
                                return s.file("r.flr");
                            },
                            "it exists and is not a regular file"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The folder a file's lock is taken on and whose entry list is synced after
// the rename: a file at the top has the root, a bare name the working folder.
TEST(AtomicFile, TheFolderOfAPathHoldsItsEntry)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/p/.config/flakline/settings", "/home/p/.config/flakline"},
        {"/settings", "/"},
        {"high.txt", "."},
        {"Menues/high.txt", "Menues"},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(AtomicFile::folderOf(path), folder) << path;
}

// The temporary file exists from open() on, so a recording can be refused
// at start; dropped unused or failing at the rename, it goes again.
TEST(AtomicFile, TheTemporaryFileGoesWhenDroppedOrWhenTheRenameFails)
{
    Scratch scratch;
    const std::string path = scratch.file("r.flr");
    std::string problem;
    {
        AtomicFile file;
        ASSERT_TRUE(file.open(path, problem)) << problem;
        EXPECT_EQ(scratch.names().size(), 1u);
    }
    EXPECT_TRUE(scratch.names().empty());

    AtomicFile file;
    ASSERT_TRUE(file.open(path, problem)) << problem;
    // A folder put in the target's place meanwhile makes the rename fail.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_FALSE(file.commit("bytes", 0600, problem));
    EXPECT_EQ(problem, "Is a directory");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"r.flr"});
}

TEST(AtomicFile, TheSweepRemovesOnlyStaleTemporaryFilesOfItsTargets)
{
    Scratch scratch;
    const std::string target = scratch.file("settings");
    const std::string stale = target + ".flaktmp-a1B2c3";
    const std::string fresh = target + ".flaktmp-d4E5f6";
    writeFile(stale, "x");
    age(stale, 120);
    writeFile(fresh, "x");
    // Names that only look alike, and the target itself, stay.
    for (const char* name :
         {"settings", "settings.backup", "settings.flaktmp-abc", "settings.flaktmp-abcdefg",
          "settings.flaktmp-ab_def", "other.flaktmp-ABCDEF"}) {
        writeFile(scratch.file(name), "x");
        age(scratch.file(name), 120);
    }
    // A link by the pattern is neither followed nor removed.
    writeFile(scratch.file("outside"), "keep");
    const std::string link = target + ".flaktmp-LINK00";
    ASSERT_EQ(symlink(scratch.file("outside").c_str(), link.c_str()), 0);
    age(link, 120);
    // One that a live writer holds, however old, stays too.
    const std::vector<std::string> before = scratch.names();
    AtomicFile live;
    std::string problem;
    ASSERT_TRUE(live.open(target, problem)) << problem;
    std::string held;
    for (const std::string& name : scratch.names())
        if (std::find(before.begin(), before.end(), name) == before.end())
            held = scratch.file(name);
    ASSERT_FALSE(held.empty());
    age(held, 120);

    EXPECT_EQ(AtomicFile::removeLeftovers({target, scratch.file("missing/last.flr"), ""}), 1);
    struct stat info;
    EXPECT_NE(lstat(stale.c_str(), &info), 0);
    for (const std::string& kept :
         {fresh, link, held, scratch.file("settings.backup"), scratch.file("settings.flaktmp-abc"),
          scratch.file("other.flaktmp-ABCDEF")})
        EXPECT_EQ(lstat(kept.c_str(), &info), 0) << kept;
    EXPECT_EQ(readFile(scratch.file("outside")), "keep");
}

// A file that never replaces another takes the first name nothing holds,
// whatever holds the others: a file, a folder, a FIFO, a link (even one to
// nowhere) all stay as they were and nothing is written through them.
TEST(AtomicFile, ANewFileTakesTheFirstFreeNameAndReplacesNothing)
{
    Scratch scratch;
    writeFile(scratch.file("shot"), "taken\n");
    ASSERT_EQ(mkdir(scratch.file("shot-1").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(scratch.file("shot-2").c_str(), 0600), 0);
    ASSERT_EQ(symlink(scratch.file("shot").c_str(), scratch.file("shot-3").c_str()), 0);
    ASSERT_EQ(symlink(scratch.file("nowhere").c_str(), scratch.file("shot-4").c_str()), 0);
    const auto nameFor = [&](int n) {
        return scratch.file(n == 0 ? "shot" : "shot-" + std::to_string(n));
    };
    AtomicFile file;
    std::string problem;
    std::string claimed;
    ASSERT_TRUE(file.openNew(scratch.file("shot"), problem)) << problem;
    ASSERT_TRUE(file.commitNew("new\n", 0640, nameFor, claimed, problem)) << problem;
    EXPECT_EQ(claimed, scratch.file("shot-5"));
    EXPECT_EQ(readFile(claimed), "new\n");
    EXPECT_EQ(readFile(scratch.file("shot")), "taken\n");
    struct stat info;
    EXPECT_TRUE(lstat(scratch.file("shot-1").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    EXPECT_TRUE(lstat(scratch.file("shot-2").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(lstat(scratch.file("shot-3").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_TRUE(lstat(scratch.file("shot-4").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_EQ(scratch.names(),
              (std::vector<std::string>{"shot", "shot-1", "shot-2", "shot-3", "shot-4", "shot-5"}));

    // When every name is taken the file goes again.
    AtomicFile full;
    ASSERT_TRUE(full.openNew(scratch.file("shot"), problem)) << problem;
    EXPECT_FALSE(full.commitNew(
        "x", 0600, [&](int) { return scratch.file("shot"); }, claimed, problem));
    EXPECT_EQ(problem, "every name is taken");
    EXPECT_EQ(scratch.names().size(), 6u);
}

// The sweep of a folder of varying names takes the stale temporary files of
// the names it is given, never a folder or a link by such a name, nor a file
// of another name.
TEST(AtomicFile, TheSweepOfAFolderTakesOnlyStaleRegularTemporariesOfItsNames)
{
    Scratch scratch;
    const std::vector<std::string> stale = {"best-1-a.flaktmp-a1B2c3", "best-2-b.flaktmp-ZZZZZZ"};
    const std::vector<std::string> kept = {
        "best-3-c.flaktmp-d4E5f6", "other.flaktmp-a1B2c3",    "best-4-d",
        "best-5-e.flaktmp-FOLDER", "best-6-f.flaktmp-LINK00", "best-7-g.flaktmp-fresh1"};
    for (const std::string& name : stale)
        writeFile(scratch.file(name), "");
    writeFile(scratch.file("best-3-c.flaktmp-d4E5f6"), "");
    writeFile(scratch.file("other.flaktmp-a1B2c3"), "");
    writeFile(scratch.file("best-4-d"), "");
    ASSERT_EQ(mkdir(scratch.file("best-5-e.flaktmp-FOLDER").c_str(), 0700), 0);
    ASSERT_EQ(
        symlink(scratch.file("best-4-d").c_str(), scratch.file("best-6-f.flaktmp-LINK00").c_str()),
        0);
    for (const std::string& name : stale)
        age(scratch.file(name), 120);
    for (const std::string& name : kept)
        if (name != "best-7-g.flaktmp-fresh1")
            age(scratch.file(name), 120);
    writeFile(scratch.file("best-7-g.flaktmp-fresh1"), "");
    const auto ours = [](const std::string& target) {
        return target.rfind("best-", 0) == 0 && target != "best-3-c";
    };
    EXPECT_EQ(AtomicFile::removeLeftoversIn(scratch.folder, ours), 2);
    std::vector<std::string> want = kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(scratch.names(), want);
    EXPECT_EQ(AtomicFile::removeLeftoversIn("", ours), 0);
    EXPECT_EQ(AtomicFile::removeLeftoversIn(scratch.file("missing"), ours), 0);
}

struct ReadCase {
    const char* name;
    std::string (*make)(const Scratch& scratch);
    PlainFile::Status status;
    const char* bytes;
};

class PlainFileReadAll : public testing::TestWithParam<ReadCase> {};

// Nothing here may block: a FIFO without a writer is refused at once.
TEST_P(PlainFileReadAll, ReadsRegularFilesUpToTheLimitOnly)
{
    Scratch scratch;
    std::string bytes = "stale";
    EXPECT_EQ(PlainFile::readAll(GetParam().make(scratch), 8, bytes), GetParam().status);
    EXPECT_EQ(bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainFileReadAll,
    testing::Values(ReadCase{"small",
                             [](const Scratch& s) {
                                 writeFile(s.file("f"), "abc");
                                 return s.file("f");
                             },
                             PlainFile::Read, "abc"},
                    ReadCase{"empty",
                             [](const Scratch& s) {
                                 writeFile(s.file("f"), "");
                                 return s.file("f");
                             },
                             PlainFile::Read, ""},
                    ReadCase{"atTheLimit",
                             [](const Scratch& s) {
                                 writeFile(s.file("f"), "12345678");
                                 return s.file("f");
                             },
                             PlainFile::Read, "12345678"},
                    ReadCase{"pastTheLimit",
                             [](const Scratch& s) {
                                 writeFile(s.file("f"), "123456789");
                                 return s.file("f");
                             },
                             PlainFile::TooLarge, ""},
                    ReadCase{"missing", [](const Scratch& s) { return s.file("none"); },
                             PlainFile::CannotOpen, ""},
                    ReadCase{"fifo",
                             [](const Scratch& s) {
                                 mkfifo(s.file("pipe").c_str(), 0600);
                                 return s.file("pipe");
                             },
                             PlainFile::NotRegular, ""},
                    ReadCase{"folder", [](const Scratch& s) { return s.folder; },
                             PlainFile::NotRegular, ""},
                    ReadCase{"device", [](const Scratch&) { return std::string("/dev/zero"); },
                             PlainFile::NotRegular, ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}   // namespace
