#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "app/Menu.h"
#include "env/SoundBank.h"
#include "files/Settings.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScopedEnv.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

struct Values {
    int music;
    int volume;
    bool swapped;
    int mouseSpeed;
    int crosshair;
};

// The options every run starts with.
constexpr Values START = {0, 9, true, 5, 0};

Values valuesOf(const Settings& s)
{
    return {s.music, s.volume, s.speakersSwapped, s.mouseSpeed, s.crosshair};
}

bool operator==(const Values& a, const Values& b)
{
    return a.music == b.music && a.volume == b.volume && a.swapped == b.swapped &&
           a.mouseSpeed == b.mouseSpeed && a.crosshair == b.crosshair;
}

std::ostream& operator<<(std::ostream& os, const Values& v)
{
    return os << "{music " << v.music << ", volume " << v.volume << ", swap " << v.swapped
              << ", mouse " << v.mouseSpeed << ", crosshair " << v.crosshair << "}";
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ParseCase {
    const char* name;
    const char* text;
    Values expected;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsParse : public testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParse, TakesEachValidKeyAndKeepsTheRest)
{
    Settings settings(headless::newMenu());
    ASSERT_EQ(valuesOf(settings), START);
    settings.parse(GetParam().text);
    EXPECT_EQ(valuesOf(settings), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsParse,
    testing::Values(
        ParseCase{"allKeys",
                  "music = 3\nvolume = 0\nswap_speakers = off\nmouse_speed = 11\ncrosshair = 9\n",
                  {3, 0, false, 11, 9}},
        ParseCase{"empty", "", START},
        ParseCase{"spacingCommentsAndCrLf",
                  "# mine\r\n\r\n  music=4 # loud\r\n\tvolume\t=\t2\r\nswap_speakers = yes\r\n",
                  {4, 2, true, 5, 0}},
        ParseCase{"outOfRangeKeyByKey",
                  "music = 5\nvolume = 11\nmouse_speed = 0\ncrosshair = -1\ncrosshair = 10\n"
                  "mouse_speed = 3\n",
                  {0, 9, true, 3, 0}},
        ParseCase{"notNumbers",
                  "music = two\nvolume = 5x\nmouse_speed =\ncrosshair = 99999999999999999999\n"
                  "swap_speakers = maybe\n",
                  START},
        ParseCase{"unknownKeysAndLinesWithoutEquals",
                  "Music = 2\nfullscreen = 1\nvolume 3\n= 4\nvolume = 1\n",
                  {0, 1, true, 5, 0}},
        ParseCase{"binaryJunk", "\x01\xff=\x7f\nvolume\x01= 3\n", START},
        ParseCase{"laterLineWins", "volume = 3\nvolume = 4\n", {0, 4, true, 5, 0}}));

TEST(Settings, WrittenTextReadsBackAsTheSameValues)
{
    Settings written(headless::newMenu());
    written.music = 2;
    written.volume = 10;
    written.speakersSwapped = false;
    written.mouseSpeed = 1;
    written.crosshair = 7;
    Settings read(headless::newMenu());
    read.parse(written.text());
    EXPECT_EQ(valuesOf(read), valuesOf(written));
}

// Each test gets its own settings folder through XDG_CONFIG_HOME.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/flakline-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        config = new headless::ScopedEnv("XDG_CONFIG_HOME", (root + "/config").c_str());
        path = root + "/config/flakline/settings";
        headless::clearInput();
    }
    void TearDown() override
    {
        headless::clearInput();
        delete config;
        std::system(("rm -rf " + root).c_str());
    }

    std::string root;
    std::string path;
    headless::ScopedEnv* config = nullptr;
};

TEST_F(SettingsFile, LeavingTheOptionsPageKeepsThemForTheNextRun)
{
    Menu& menu = headless::newMenu();
    menu.mouseSpeed = 8;
    menu.crosshairChoice = 4;
    menu.world->soundBank->sfxVolume = 3;
    menu.world->soundBank->speakersSwapped = false;
    menu.currentTune = 2;
    menu.screenState = Menu::Options;
    const PageLayout page(1024, 768, headless::TITLE_WIDTH);
    menu.world->crosshair->x = page.titleWidth + 10;
    menu.world->crosshair->y = page.backTop + 10;
    menu.leftButtonWasDown = true;
    menu.tick();
    ASSERT_EQ(menu.screenState, Menu::MainMenu);

    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0) << "no settings file after leaving the page";
    EXPECT_TRUE(S_ISREG(info.st_mode));

    Menu& next = headless::newMenu();
    Settings::restore(next);
    EXPECT_EQ(valuesOf(Settings(next)), (Values{2, 3, false, 8, 4}));
}

TEST_F(SettingsFile, ARecordedGameNeverWritesThem)
{
    Menu& menu = headless::newMenu();
    menu.writesFiles = false;
    menu.mouseSpeed = 8;
    Settings::store(menu);
    struct stat info;
    EXPECT_NE(stat((root + "/config").c_str(), &info), 0);
}

TEST_F(SettingsFile, MissingOrUnreadableFilesGiveTheStartValues)
{
    Menu& missing = headless::newMenu();
    Settings::restore(missing);
    EXPECT_EQ(valuesOf(Settings(missing)), START);

    // A folder in the file's place must neither be read nor stop the game.
    ASSERT_EQ(std::system(("mkdir -p " + path).c_str()), 0);
    Menu& folder = headless::newMenu();
    Settings::restore(folder);
    EXPECT_EQ(valuesOf(Settings(folder)), START);
}

TEST_F(SettingsFile, SavingReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    ASSERT_EQ(std::system(("mkdir -p " + root + "/config/flakline").c_str()), 0);
    std::ofstream(path) << "volume = 1\nsomething = long and old\n";
    Settings settings(headless::newMenu());
    ASSERT_TRUE(settings.save(path));
    EXPECT_EQ(readFile(path), settings.text());
    EXPECT_EQ(std::system(("test $(ls -A " + root + "/config/flakline | wc -l) = 1").c_str()), 0);
}

// The scale is the player's to set in the file: read before there is a
// Menu, anything but sharp or whole ignored, and kept when the Options page
// writes the other values.
TEST_F(SettingsFile, TheScaleIsReadEarlyAndKeptWhenTheOptionsAreStored)
{
    EXPECT_FALSE(Settings::keptWholeScale());
    ASSERT_EQ(std::system(("mkdir -p " + root + "/config/flakline").c_str()), 0);
    const std::pair<const char*, bool> cases[] = {
        {"scale = whole\n", true},    {"scale=sharp\n", false},
        {"scale = Whole\n", false},   {"scale = 2\n", false},
        {"# scale = whole\n", false}, {"scale = whole\nscale = x\n", true},
    };
    for (const auto& [text, whole] : cases) {
        std::ofstream(path) << text;
        EXPECT_EQ(Settings::keptWholeScale(), whole) << text;
    }

    std::ofstream(path) << "volume = 1\nscale = whole\n";
    Menu& menu = headless::newMenu();
    menu.mouseSpeed = 8;
    Settings::store(menu);
    EXPECT_TRUE(Settings::keptWholeScale());
    Settings stored(headless::newMenu());
    stored.load(path);
    EXPECT_EQ(stored.mouseSpeed, 8);
}

}   // namespace
