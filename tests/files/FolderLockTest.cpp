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
     [](const Menu& menu) { return menu.mouseSpeed == LOCKED_MOUSE_SPEED; }},
    {"highScores",
     [](Menu& menu) {
         menu.world->console->score = LOCKED_SCORE;
         std::strcpy(menu.nameBuffer, "LOCKED");
         menu.enterScore();
     },
     "Menues", "Menues/high.txt",
     [](const Menu& menu) {
         return menu.highScores[9] == LOCKED_SCORE && !std::strcmp(menu.highNames[9], "LOCKED");
     }},
};

class LockedSave : public testing::TestWithParam<LockedSaveCase> {};

// Another program holds the folder's lock for longer than a save may wait:
// the save after the frame gives up with the one line the game says for a
// file it cannot write, the file stays as it was, and the run keeps what it
// asked to save.
TEST_P(LockedSave, GivesUpWithItsMessageAndKeepsTheRunsValue)
{
    const LockedSaveCase& c = GetParam();
    const ScratchFolder dir("locked");
    ASSERT_FALSE(dir.folder.empty());
    const headless::ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").c_str());
    const headless::ScopedWorkingDir inside(dir.folder);
    ASSERT_TRUE(UserFolders::create(dir.file(c.folder)));
    const std::string before = "# as another copy left it\n";
    writeFile(dir.file(c.file), before);

    const Paths paths = Paths::of(dir.folder);
    GameServices services(paths);
    Menu& menu = headless::newMenu();
    services.restoreSettings(menu);
    c.ask(menu);
    {
        const LockHolder other(dir.file(c.folder));
        ASSERT_TRUE(other.holding);
        testing::internal::CaptureStderr();
        services.afterFrame(menu);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot write "), std::string::npos) << said;
        EXPECT_NE(said.find(c.file), std::string::npos) << said;
        EXPECT_NE(said.find("lock"), std::string::npos) << said;
        EXPECT_NE(said.find("kept for this run only"), std::string::npos) << said;
    }
    EXPECT_EQ(readFile(dir.file(c.file)), before);
    EXPECT_TRUE(c.keptForTheRun(menu));
    EXPECT_FALSE(menu.optionsToKeep);
    EXPECT_FALSE(menu.scoreToKeep);
}

INSTANTIATE_TEST_SUITE_P(Files, LockedSave, testing::ValuesIn(LOCKED_SAVES),
                         [](const testing::TestParamInfo<LockedSaveCase>& info) {
                             return std::string(info.param.name);
                         });

}   // namespace
