#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameServices.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "world/World.h"

namespace {

// Longer than any save may wait for a lock: a save that waits until the
// holder lets go finds the lock free and writes, which the tests below catch.
constexpr int LOCK_HELD_MS = 5000;

// Another process holding the lock on `folder`, as another program would:
// a child that takes it, says so, and keeps it until the parent lets it go
// or LOCK_HELD_MS have passed.
class LockHolder {
public:
    explicit LockHolder(const std::string& folder) : child(-1), release(-1)
    {
        int taken[2];
        int letGo[2];
        if (pipe(taken) != 0 || pipe(letGo) != 0)
            return;
        child = fork();
        if (child == 0) {
            close(taken[0]);
            close(letGo[1]);
            const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const bool held = fd >= 0 && flock(fd, LOCK_EX) == 0;
            const char said = held ? 'y' : 'n';
            if (write(taken[1], &said, 1) != 1 || !held)
                _exit(1);
            pollfd wait = {letGo[0], POLLIN, 0};
            poll(&wait, 1, LOCK_HELD_MS);
            _exit(0);
        }
        close(taken[1]);
        close(letGo[0]);
        release = letGo[1];
        char said = 'n';
        holding = child > 0 && read(taken[0], &said, 1) == 1 && said == 'y';
        close(taken[0]);
    }
    ~LockHolder()
    {
        if (release >= 0)
            close(release);
        if (child > 0)
            waitpid(child, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding = false;

private:
    pid_t child;
    int release;
};

struct LockedSaveCase {
    const char* name;
    // Marks a save for after the frame, as the tick that asks for it does.
    void (*ask)(Menu& menu);
    // The folder the save locks and the file it would write, relative to the
    // scratch folder, which is also the working folder (the portable layout).
    const char* folder;
    const char* file;
    // What the run keeps in memory whatever the disk says.
    bool (*keptForTheRun)(const Menu& menu);
    // What the file holds once the save is made.
    const char* written;
    // What the player may do before a later try: the score's row must be
    // the game's that asked for it, not the next game's.
    void (*playOn)(Menu& menu);
};

constexpr int LOCKED_SCORE = 5000;   // enters the default table at the top
constexpr int LOCKED_MOUSE_SPEED = 8;

const LockedSaveCase LOCKED_SAVES[] = {
    {"settings",
     [](Menu& menu) {
         menu.mouseSpeed = LOCKED_MOUSE_SPEED;
         menu.optionsToKeep = true;
     },
     "config/flakline", "config/flakline/settings",
     [](const Menu& menu) { return menu.mouseSpeed == LOCKED_MOUSE_SPEED; }, "mouse_speed = 8\n",
     [](Menu&) {}},
    {"highScores",
     [](Menu& menu) {
         menu.world->console->score = LOCKED_SCORE;
         std::strcpy(menu.nameBuffer, "LOCKED");
         menu.enterScore();
     },
     "Menues", "Menues/high.txt",
     [](const Menu& menu) {
         return menu.highScores[9] == LOCKED_SCORE && !std::strcmp(menu.highNames[9], "LOCKED");
     },
     "LOCKED 5000\n",
     [](Menu& menu) {
         menu.world->console->score = 0;
         std::strcpy(menu.nameBuffer, "NEXT");
     }},
};

constexpr long long BOUND_MS = AtomicFile::FolderLock::WAIT_MS;
constexpr long long FRAME_MS = 40;   // one tick: two frames apart at the game's pace

// A run in a scratch folder whose save of one case is asked for, with the
// clock of the saves' bound in the test's hands.
struct LockedRun {
    explicit LockedRun(const LockedSaveCase& c)
        : c(c), dir("locked"), config("XDG_CONFIG_HOME", dir.file("config").c_str()),
          inside(dir.folder), prepared(prepare(dir, c)), paths(Paths::of(dir.folder)),
          services(paths), menu(headless::newMenu()), nowMs(0)
    {
        services.clockMs = [this] { return nowMs; };
        services.restoreSettings(menu);
        c.ask(menu);
    }

    // What the run said on stderr in the frame at `atMs` (the end of the
    // run, after the last frame, with `last`).
    std::string frameAt(long long atMs, bool last = false)
    {
        nowMs = atMs;
        testing::internal::CaptureStderr();
        if (last)
            services.afterRun(menu);
        else
            services.afterFrame(menu);
        return testing::internal::GetCapturedStderr();
    }
    std::string onDisk() const { return readFile(dir.file(c.file)); }
    // Before the paths are worked out: they look at which folders exist.
    static bool prepare(const ScratchFolder& dir, const LockedSaveCase& c)
    {
        if (dir.folder.empty() || !UserFolders::create(dir.file(c.folder)))
            return false;
        writeFile(dir.file(c.file), BEFORE);
        return true;
    }

    static constexpr const char* BEFORE = "# as another copy left it\n";
    const LockedSaveCase& c;
    const ScratchFolder dir;
    const headless::ScopedEnv config;
    const headless::ScopedWorkingDir inside;
    const bool prepared;
    const Paths paths;
    GameServices services;
    Menu& menu;
    long long nowMs;
};

class LockedSave : public testing::TestWithParam<LockedSaveCase> {};

// Another program holds the folder's lock for good. No frame waits for it:
// the save tries it once a frame, saying nothing, until the bound has passed
// since its first try; then it gives up with the one line the game says for
// a file it cannot write, the file stays as it was, and the run keeps what it
// asked to save.
TEST_P(LockedSave, TriesOnceAFrameThenGivesUpWithItsMessageAndKeepsTheRunsValue)
{
    const LockedSaveCase& c = GetParam();
    LockedRun run(c);
    ASSERT_TRUE(run.prepared);
    const LockHolder other(run.dir.file(c.folder));
    ASSERT_TRUE(other.holding);

    EXPECT_EQ(run.frameAt(0), "") << "the first frame waited for the lock";
    EXPECT_EQ(run.frameAt(BOUND_MS - 1), "") << "gave up before the bound";
    EXPECT_EQ(run.onDisk(), LockedRun::BEFORE);

    const std::string said = run.frameAt(BOUND_MS);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot write "), std::string::npos) << said;
    EXPECT_NE(said.find(c.file), std::string::npos) << said;
    EXPECT_NE(said.find("lock"), std::string::npos) << said;
    EXPECT_NE(said.find("kept for this run only"), std::string::npos) << said;
    EXPECT_EQ(run.frameAt(BOUND_MS + FRAME_MS), "") << "tried again after giving up";

    EXPECT_EQ(run.onDisk(), LockedRun::BEFORE);
    EXPECT_TRUE(c.keptForTheRun(run.menu));
    EXPECT_FALSE(run.menu.optionsToKeep);
    EXPECT_FALSE(run.menu.scoreToKeep);
}

// A save the lock held back is made, without a word, by the first try after
// the holder lets go: on a later frame, or after the last frame (the window's
// close button keeps a score in the run's very last frame).
TEST_P(LockedSave, IsWrittenByALaterTryOnceTheLockIsFree)
{
    const LockedSaveCase& c = GetParam();
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "after the last frame" : "on a later frame");
        LockedRun run(c);
        ASSERT_TRUE(run.prepared);
        {
            const LockHolder other(run.dir.file(c.folder));
            ASSERT_TRUE(other.holding);
            EXPECT_EQ(run.frameAt(0), "");
        }
        EXPECT_EQ(run.onDisk(), LockedRun::BEFORE);
        c.playOn(run.menu);
        EXPECT_EQ(run.frameAt(FRAME_MS, atTheEnd), "");
        const std::string kept = run.onDisk();
        EXPECT_NE(kept.find(c.written), std::string::npos) << kept;
        EXPECT_TRUE(c.keptForTheRun(run.menu));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LockedSave, testing::ValuesIn(LOCKED_SAVES),
                         [](const testing::TestParamInfo<LockedSaveCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
