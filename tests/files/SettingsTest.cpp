#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/GameServices.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "display/DisplayOutput.h"
#include "display/PictureFit.h"
#include "env/MusicVolume.h"
#include "env/SoundBank.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "world/Captions.h"
#include "world/ScorePopups.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// Five options in comparable form. The pop-up switch is not among them, so its test reads it from
// Settings directly.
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
    return {s.music, s.volume, s.speakersSwapped != 0, s.mouseSpeed, s.crosshair};
}

bool operator==(const Values& a, const Values& b)
{
    return a.music == b.music && a.volume == b.volume && a.swapped == b.swapped &&
           a.mouseSpeed == b.mouseSpeed && a.crosshair == b.crosshair;
}

// Lets gtest print both sides of a failed comparison by field; it finds this operator through the
// namespace of Values.
std::ostream& operator<<(std::ostream& os, const Values& v)
{
    return os << "{music " << v.music << ", volume " << v.volume << ", swap " << v.swapped
              << ", mouse " << v.mouseSpeed << ", crosshair " << v.crosshair << "}";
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
    // Without this check, a key that parse() skipped could not be told from one that held another
    // value beforehand.
    ASSERT_EQ(valuesOf(settings), START);
    settings.parse(GetParam().text);
    EXPECT_EQ(valuesOf(settings), GetParam().expected);
}

// The rows fix the limits: music takes 4 but not 5, crosshair 9 but not 10 or -1, mouse speed
// refuses 0. A bad line is skipped by itself, so "mouse_speed = 0" followed by "mouse_speed = 3"
// gives 3. Numbers must be whole, which rules out "5x", and one too big for an int is ignored.
// Keys are case-sensitive: "Music = 2" changes nothing.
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
    // All five values differ from START, so an option that text() left out would show up as its
    // start value.
    written.music = 2;
    written.volume = 10;
    written.speakersSwapped = false;
    written.mouseSpeed = 1;
    written.crosshair = 7;
    Settings read(headless::newMenu());
    read.parse(written.text());
    EXPECT_EQ(valuesOf(read), valuesOf(written));
}

// A pad's rumble is on unless the file switches it off; a new file leaves
// the row out, as the second page's rows.
TEST(Settings, RumbleIsOnByDefaultAndTheFileCanSwitchItOff)
{
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : {Case{"", true}, Case{"rumble = off\n", false},
                          Case{"rumble = no\nrumble = on\n", true}, Case{"rumble = 2\n", true}}) {
        Menu& menu = headless::newMenu();
        EXPECT_TRUE(menu.rumble);
        Settings settings(menu);
        settings.parse(c.text);
        settings.applyTo(menu);
        EXPECT_EQ(menu.rumble, c.on) << c.text;
    }
    EXPECT_EQ(Settings(headless::newMenu()).text().find("rumble"), std::string::npos);
}

// The score pop-ups are on unless the file switches them off; the switch
// reads like swap_speakers and reaches the World's pop-ups.
TEST(Settings, PopupsAreOnByDefaultAndTheFileCanSwitchThemOff)
{
    struct Case {
        const char* text;
        bool shown;
    };
    for (const Case& c :
         {Case{"", true}, Case{"popups = off\n", false}, Case{"popups = no\npopups = on\n", true},
          Case{"popups = maybe\n", true}, Case{"Popups = off\n", true}}) {
        Menu& menu = headless::newMenu();
        Settings settings(menu);
        settings.parse(c.text);
        EXPECT_EQ(settings.popups, c.shown) << c.text;
        settings.applyTo(menu);
        EXPECT_EQ(menu.world->popups->shown, c.shown) << c.text;
        Settings reread(menu);
        // Begins from the opposite value, so the test passes only if text() writes the switch in
        // both states and parse() sets it.
        reread.popups = !c.shown;
        reread.parse(settings.text());
        EXPECT_EQ(reread.popups, c.shown) << settings.text();
    }
}

// The renderer that draws on the CPU, as the file reads its word.
int softRenderer()
{
    int soft = -1;
    Settings::read(Settings::RendererRow, "soft", soft);
    return soft;
}

// Each test gets its own settings folder through XDG_CONFIG_HOME.
class SettingsOnDisk : public testing::Test, public ScratchFolder {
protected:
    SettingsOnDisk()
        : ScratchFolder("settings"), root(folder),
          config("XDG_CONFIG_HOME", (root + "/config").c_str()),
          paths(Paths::of(headless::gameDataFolder())), path(root + "/config/flakline/settings")
    {}
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    // A new Menu that has read the settings file, as a run starts; `run`
    // is that run's services.
    Menu& restoredMenu()
    {
        run = std::make_unique<GameServices>(paths);
        Menu& menu = headless::newMenu();
        run->restoreSettings(menu);
        return menu;
    }
    void makeFolder() { ASSERT_TRUE(UserFolders::create(root + "/config/flakline")); }

    const std::string root;
    const headless::ScopedEnv config;
    const Paths paths;
    const std::string path;
    std::unique_ptr<GameServices> run;
};

// The page only marks the change; the file is written after the frame.
TEST_F(SettingsOnDisk, LeavingTheOptionsPageKeepsThemForTheNextRun)
{
    Menu& menu = restoredMenu();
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
    menu.tick(TickInput());
    ASSERT_EQ(menu.screenState, Menu::MainMenu);

    struct stat info;
    EXPECT_NE(stat(path.c_str(), &info), 0) << "written inside the tick";
    run->afterFrame(menu);
    EXPECT_FALSE(menu.optionsToKeep);
    ASSERT_EQ(stat(path.c_str(), &info), 0) << "no settings file after leaving the page";
    EXPECT_TRUE(S_ISREG(info.st_mode));

    Menu& next = restoredMenu();
    EXPECT_EQ(valuesOf(Settings(next)), (Values{2, 3, false, 8, 4}));
}

// Two copies of the game for one player: each writes only what it changed,
// into the file as the other left it, and a run that changed nothing does
// not write at all.
TEST_F(SettingsOnDisk, EachRunWritesOnlyWhatItChangedAndKeepsUnknownLines)
{
    makeFolder();
    const std::string newer = "# mine\nvolume = 9\nfuture_key = sharp\nvolume = 7\n";
    std::ofstream(path) << newer;
    const Settings start(restoredMenu());
    std::string problem;

    Settings first = start;
    first.volume = 2;
    ASSERT_TRUE(first.save(path, first.differences(start), problem)) << problem;
    EXPECT_EQ(readFile(path), "# mine\nvolume = 2\nfuture_key = sharp\n");

    Settings second = start;
    second.mouseSpeed = 10;
    ASSERT_TRUE(second.save(path, second.differences(start), problem)) << problem;
    EXPECT_EQ(readFile(path), "# mine\nvolume = 2\nfuture_key = sharp\nmouse_speed = 10\n");

    Menu& idle = restoredMenu();
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    run->storeSettings(idle);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged run replaced the file";
    EXPECT_EQ(valuesOf(Settings(restoredMenu())), (Values{0, 2, true, 10, 0}));
}

// Each store of a run writes what differs from the file as the run last
// wrote it, so a value set back to where the run started is written too.
TEST_F(SettingsOnDisk, AValueSetBackWithinARunIsStoredToo)
{
    Menu& menu = restoredMenu();
    const int start = menu.world->soundBank->sfxVolume;
    const int other = start == 3 ? 4 : 3;
    Settings written(headless::newMenu());
    menu.world->soundBank->sfxVolume = other;
    run->storeSettings(menu);
    ASSERT_TRUE(written.load(path));
    EXPECT_EQ(written.volume, other);
    menu.world->soundBank->sfxVolume = start;
    run->storeSettings(menu);
    ASSERT_TRUE(written.load(path));
    EXPECT_EQ(written.volume, start);
}

TEST_F(SettingsOnDisk, ARunThatChangesNothingMakesNoFile)
{
    Menu& menu = restoredMenu();
    run->storeSettings(menu);
    struct stat info;
    EXPECT_NE(stat((root + "/config").c_str(), &info), 0);
}

struct SettingsKeptCase {
    const char* name;
    mode_t mode;
    std::string content;
};

class SettingsKept : public SettingsOnDisk, public testing::WithParamInterface<SettingsKeptCase> {};

// A file the game could not read in full, or may not write, is never
// replaced: the run says so on one line and keeps its options in memory.
TEST_P(SettingsKept, IsNeverReplaced)
{
    makeFolder();
    std::ofstream(path) << GetParam().content;
    ASSERT_EQ(chmod(path.c_str(), GetParam().mode), 0);
    testing::internal::CaptureStderr();
    Menu& menu = restoredMenu();
    menu.mouseSpeed = 2;
    run->storeSettings(menu);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    chmod(path.c_str(), 0600);
    EXPECT_EQ(readFile(path), GetParam().content);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(menu.mouseSpeed, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsKept,
                         testing::Values(SettingsKeptCase{"unreadable", 0000, "volume = 1\n"},
                                         SettingsKeptCase{"readOnly", 0444, "volume = 1\n"},
                                         SettingsKeptCase{
                                             "pastTheReadLimit", 0600,
                                             std::string(SettingsFile::MAX_FILE_BYTES, '#') +
                                                 "\nvolume = 1\n"}),
                         [](const testing::TestParamInfo<SettingsKeptCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SettingsOnDisk, TheFirstBytesOfAnOversizedFileStillCount)
{
    makeFolder();
    std::ofstream(path) << "volume = 4\n"
                        << std::string(SettingsFile::MAX_FILE_BYTES, '#') << "\nmouse_speed = 2\n";
    testing::internal::CaptureStderr();
    Menu& menu = restoredMenu();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(valuesOf(Settings(menu)), (Values{0, 4, true, 5, 0}));
}

TEST_F(SettingsOnDisk, ARecordedGameNeverWritesThem)
{
    Menu& menu = headless::newMenu();
    menu.writesFiles = false;
    menu.mouseSpeed = 8;
    GameServices(paths).storeSettings(menu);
    struct stat info;
    EXPECT_NE(stat((root + "/config").c_str(), &info), 0);
}

TEST_F(SettingsOnDisk, MissingOrUnreadableFilesGiveTheStartValues)
{
    EXPECT_EQ(valuesOf(Settings(restoredMenu())), START);

    // A folder in the file's place must neither be read nor stop the game.
    ASSERT_EQ(std::system(("mkdir -p " + path).c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(valuesOf(Settings(restoredMenu())), START);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
}

struct MergeCase {
    const char* name;
    std::string old;
    unsigned changed;
    std::string expected;
};

class SettingsMerge : public testing::TestWithParam<MergeCase> {};

// The written values: music 2, volume 3, swap off, mouse 8, crosshair 4, popups off.
TEST_P(SettingsMerge, ChangesOnlyTheChangedOptionsLines)
{
    Settings values(headless::newMenu());
    values.parse("music = 2\nvolume = 3\nswap_speakers = off\nmouse_speed = 8\ncrosshair = "
                 "4\npopups = off\n");
    EXPECT_EQ(values.mergedInto(GetParam().old, GetParam().changed), GetParam().expected);
}

// These must match the bits that Settings uses. They follow the order of the written options
// counted from 0: music, volume, swap, mouse, crosshair.
constexpr unsigned VOLUME_BIT = 1u << 1;
constexpr unsigned SWAP_BIT = 1u << 2;
constexpr unsigned CROSSHAIR_BIT = 1u << 4;

// With an empty old text all options are written, although just one bit is set. Otherwise a
// changed key's first line is replaced, its trailing comment included, and later lines with that
// key go; "music = 1" stays although the value held is 2, because its bit is not set. A last line
// without a newline gets one before anything is appended, and CRLF lines keep their endings.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsMerge,
    testing::Values(
        MergeCase{"newFileGetsEveryOption", "", VOLUME_BIT,
                  "# Flak Line settings, written by the game when its Options page is left.\n"
                  "music = 2\nvolume = 3\nswap_speakers = off\nmouse_speed = 8\ncrosshair = 4\n"
                  "popups = off\n"},
        MergeCase{"duplicatesOfAChangedKeyGo", "volume=1 # quiet\nvolume = 9\nmusic = 1\n",
                  VOLUME_BIT, "volume = 3\nmusic = 1\n"},
        MergeCase{"missingKeysAreAppended", "music = 1", SWAP_BIT | CROSSHAIR_BIT,
                  "music = 1\nswap_speakers = off\ncrosshair = 4\n"},
        MergeCase{"otherLinesStayAsTheyAre", "\tmouse_speed\t= 1\r\n# note\r\nscale = whole\r\n",
                  VOLUME_BIT, "\tmouse_speed\t= 1\r\n# note\r\nscale = whole\r\nvolume = 3\n"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Without HOME the message names the variable instead of an empty file name.
TEST_F(SettingsOnDisk, NoSettingsFolderIsExplainedOnce)
{
    headless::ScopedEnv home("HOME", nullptr);
    headless::ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    const Paths homeless = Paths::of(headless::gameDataFolder());
    GameServices services(homeless);
    Menu& menu = headless::newMenu();
    services.restoreSettings(menu);
    menu.mouseSpeed = 2;
    testing::internal::CaptureStderr();
    services.storeSettings(menu);
    services.storeSettings(menu);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "flakline: no settings folder (HOME is not set); the options are kept for this "
              "run only\n");
}

// The display's options are the player's to set in the file: read before
// there is a Menu, anything but their words ignored, and kept when the
// Options page writes the other values.
TEST_F(SettingsOnDisk, TheDisplaysOptionsAreReadEarlyAndKeptWhenTheOptionsAreStored)
{
    GameServices services(paths);
    EXPECT_EQ(services.displaySettings().scale, PictureFit::Sharp);
    ASSERT_EQ(std::system(("mkdir -p " + root + "/config/flakline").c_str()), 0);
    const std::pair<const char*, bool> cases[] = {
        {"scale = whole\n", true},
        {"scale=sharp\n", false},
        {"scale = Whole\n", false},
        {"scale = 2\n", false},
        {"# scale = whole\n", false},
        {"scale = whole\nscale = x\n", true},
        {"scale = whole\nscale = sharp\n", false},
    };
    for (const auto& [text, whole] : cases) {
        std::ofstream(path) << text;
        EXPECT_EQ(services.displaySettings().scale == PictureFit::Whole, whole) << text;
    }
    std::ofstream(path) << "renderer = soft\nwindow_multiple = 3\nrenderer = vulkan\n";
    const Settings display = services.displaySettings();
    EXPECT_EQ(display.renderer, softRenderer());
    EXPECT_EQ(display.windowMultiple, 3);
    EXPECT_EQ(display.scale, PictureFit::Sharp);

    std::ofstream(path) << "volume = 1\nscale = whole\n";
    Menu& menu = restoredMenu();
    menu.mouseSpeed = 8;
    run->storeSettings(menu);
    EXPECT_EQ(services.displaySettings().scale, PictureFit::Whole);
    Settings stored(headless::newMenu());
    stored.load(path);
    EXPECT_EQ(stored.mouseSpeed, 8);
}

// A renderer the display fell back from is written as the one that draws,
// and only that line changes; a new file holds the display's options only
// once a run changed one.
TEST_F(SettingsOnDisk, TheRendererAFallbackChoseIsKeptForTheNextRun)
{
    for (const std::string before : {"", "# mine\nrenderer = gl\nvolume = 1\n"}) {
        SCOPED_TRACE(before);
        makeFolder();
        if (!before.empty())
            std::ofstream(path) << before;
        Menu& menu = restoredMenu();
        run->keepRenderer(softRenderer());
        run->storeSettings(menu);
        std::string expected = before;
        if (before.empty()) {
            Settings soft(menu);
            soft.renderer = softRenderer();
            expected = soft.text() + "renderer = soft\n";
        } else {
            expected = "# mine\nrenderer = soft\nvolume = 1\n";
        }
        EXPECT_EQ(readFile(path), expected);
        EXPECT_EQ(GameServices(paths).displaySettings().renderer, softRenderer());
        std::remove(path.c_str());
    }
}

// The second options page writes the keys the display already reads: a
// window, whole-pixel scaling and no pop-ups come back in the next run.
TEST_F(SettingsOnDisk, TheSecondPagesRowsComeBackInTheNextRun)
{
    Menu& menu = restoredMenu();
    menu.screenState = Menu::MoreOptions;
    const PageLayout page(1024, 768, headless::TITLE_WIDTH);
    // Window, whole, pop-ups off, captions on, music a step down, the title
    // page's demo off, back.
    for (const float y : {198.0f, 248.0f, 298.0f, 348.0f, -398.0f, 448.0f, 620.0f}) {
        menu.world->crosshair->x = page.centreX + (y > 600 ? 0.0f : y < 0 ? -90.0f : 90.0f);
        menu.world->crosshair->y = y < 0 ? -y : y;
        menu.leftButtonWasDown = true;
        menu.tick(TickInput());
    }
    ASSERT_EQ(menu.screenState, Menu::Options);
    const int music = MusicVolume::START - 1;
    run->afterFrame(menu);
    const std::string text = readFile(path);
    const std::string musicLine = "music_volume = " + std::to_string(music) + "\n";
    for (const std::string& line :
         {std::string("scale = whole\n"), std::string("popups = off\n"),
          std::string("fullscreen = off\n"), std::string("captions = on\n"), musicLine,
          std::string("attract = off\n")})
        EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;

    EXPECT_EQ(GameServices(paths).displaySettings().fullscreen, 0);
    Menu& next = restoredMenu();
    EXPECT_FALSE(next.fullscreen);
    EXPECT_EQ(next.scaleMode, PictureFit::Whole);
    EXPECT_FALSE(next.world->popups->shown);
    EXPECT_TRUE(next.world->captions->shown);
    EXPECT_EQ(next.world->soundBank->musicVolume, music);
    EXPECT_FALSE(next.attract);
}

// What the command line chose for a run is shown on the page, and kept only
// once the player changes it there.
TEST_F(SettingsOnDisk, TheCommandLinesDisplayIsShownButNotKept)
{
    DisplayOutput display(true, 0, PictureFit::Whole, DisplayOutput::Chosen, false);
    Menu& menu = restoredMenu();
    run->display = &display;
    run->adoptDisplay(menu);
    EXPECT_FALSE(menu.fullscreen);
    EXPECT_EQ(menu.scaleMode, PictureFit::Whole);
    menu.mouseSpeed = 8;
    run->storeSettings(menu);
    const std::string text = readFile(path);
    EXPECT_EQ(text.find("fullscreen"), std::string::npos) << text;
    EXPECT_EQ(text.find("scale"), std::string::npos) << text;

    menu.fullscreen = true;
    run->storeSettings(menu);
    EXPECT_NE(readFile(path).find("fullscreen = on\n"), std::string::npos) << readFile(path);
    run->display = nullptr;
}

}   // namespace
