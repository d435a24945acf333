#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/GameServices.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "files/Paths.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScratchFolder.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

using headless::TW;
const PageLayout PAGE(1024, 768, TW);

// A working folder of its own with an empty Menues folder, so the game's
// high-score file is written where the test can read it.
class InScratchFolder : public ScratchFolder {
public:
    InScratchFolder() : ScratchFolder("screens")
    {
        mkdir((folder + "/Menues").c_str(), 0755);
        inside = new headless::ScopedWorkingDir(folder);
    }
    ~InScratchFolder() { delete inside; }
    std::string highFile() const { return file("Menues/high.txt"); }

private:
    headless::ScopedWorkingDir* inside;
};

class ScreenTest : public testing::Test {
protected:
    // One tick with the left button released at (x, y) after being held.
    static void releaseAt(Menu& menu, float x, float y)
    {
        menu.world->crosshair->x = x;
        menu.world->crosshair->y = y;
        menu.leftButtonWasDown = true;
        menu.tick(TickInput());
    }

    // The game-over screen after a game that scored `score`.
    static Menu& afterGame(int score)
    {
        Menu& menu = headless::newMenu();
        menu.world->console->score = score;
        menu.screenState = Menu::Paused;
        releaseAt(menu, 512, 350);   // the end-game button
        return menu;
    }
};

// Pause: the end button at 412..612 x 339..369, resume at 412..612 x 369..399.
struct PauseCase {
    const char* where;
    float x, y;
    int state;
};

void PrintTo(const PauseCase& c, std::ostream* os)
{
    *os << c.where;
}

class PauseRelease : public ScreenTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(PauseRelease, ButtonsAreStrictOnEverySide)
{
    const PauseCase& c = GetParam();
    Menu& menu = headless::newMenu();
    menu.screenState = Menu::Paused;
    releaseAt(menu, c.x, c.y);
    EXPECT_EQ(menu.screenState, c.state);
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseRelease,
                         testing::Values(PauseCase{"end", 500, 350, Menu::GameOver},
                                         PauseCase{"resume", 500, 380, Menu::Playing},
                                         PauseCase{"sharedLine", 500, 369, Menu::Paused},
                                         PauseCase{"endTopEdge", 500, 339, Menu::Paused},
                                         PauseCase{"leftEdge", 412, 350, Menu::Paused},
                                         PauseCase{"rightEdge", 612, 380, Menu::Paused},
                                         PauseCase{"justInside", 412.5f, 398.5f, Menu::Playing},
                                         PauseCase{"below", 500, 399, Menu::Paused}),
                         [](const testing::TestParamInfo<PauseCase>& info) {
                             return std::string(info.param.where);
                         });

TEST_F(ScreenTest, PauseIgnoresAHeldButtonAndEscape)
{
    Menu& menu = headless::newMenu();
    menu.screenState = Menu::Paused;
    menu.world->crosshair->x = 500;
    menu.world->crosshair->y = 350;
    TickInput held;
    held.buttons = TickInput::LEFT_BUTTON;
    held.press(KEY_ESC);
    menu.tick(held);
    menu.tick(held);
    EXPECT_EQ(menu.screenState, Menu::Paused);
}

// Ending from the pause screen prepares the name and sounds the fanfare only
// for a score that beats the lowest row.
TEST_F(ScreenTest, EndingAGamePreparesTheNameAndSoundsOnlyForATableScore)
{
    for (const int score : {0, 100, 101}) {
        Menu& menu = headless::newMenu();
        SoundEntry& fanfare = *menu.world->soundBank->sounds[24];
        const int before = fanfare.startCount;
        menu.nameLength = 7;
        std::strcpy(menu.nameBuffer, "LEFTOVER");
        menu.world->console->score = score;
        menu.screenState = Menu::Paused;
        releaseAt(menu, 512, 350);
        EXPECT_EQ(menu.screenState, Menu::GameOver);
        EXPECT_EQ(menu.nameLength, 0);
        EXPECT_EQ(std::memcmp(menu.nameBuffer, "__\0\0\0\0\0\0\0", 9), 0);
        EXPECT_EQ(fanfare.startCount - before, score > 100 ? 1 : 0) << "score " << score;
    }
}

// Name entry: each step is the set of keys held during one tick.
using Keys = std::vector<int>;
struct NameCase {
    const char* name;
    std::vector<Keys> steps;
    std::string visible;   // nameBuffer up to its first zero
    int length;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<Keys> typed(const char* letters)
{
    std::vector<Keys> steps;
    for (const char* c = letters; *c; ++c) {
        steps.push_back({*c == ' ' ? KEY_SPACE : KEY_A + (*c - 'A')});
        steps.push_back({});
    }
    return steps;
}

std::vector<Keys> operator+(std::vector<Keys> a, const std::vector<Keys>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class NameEntry : public ScreenTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameEntry, TypesOnKeyDownOnly)
{
    const NameCase& c = GetParam();
    Menu& menu = afterGame(0);
    for (const Keys& held : c.steps) {
        TickInput input;
        for (int code : held)
            input.press(code);
        menu.tick(input);
    }
    EXPECT_EQ(std::string(menu.nameBuffer), c.visible);
    EXPECT_EQ(menu.nameLength, c.length);
    EXPECT_EQ(menu.screenState, Menu::GameOver);
}

const std::string FORTY_FIVE = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS";

INSTANTIATE_TEST_SUITE_P(
    GameOver, NameEntry,
    testing::Values(NameCase{"untouched", {}, "__", 0},
                    NameCase{"oneLetterKeepsAnUnderscore", typed("A"), "A_", 1},
                    NameCase{"twoLettersReplaceThePlaceholder", typed("AB"), "AB", 2},
                    // The scores page's name column shows 30 characters.
                    NameCase{"fortyFiveLettersKeepThirty", typed(FORTY_FIVE.c_str()),
                             FORTY_FIVE.substr(0, 30), 30},
                    NameCase{"spaceIsAnUnderscore", typed("A B"), "A_B", 3},
                    NameCase{"heldKeyTypesOnce", {{KEY_Q}, {KEY_Q}, {KEY_Q}, {}}, "Q_", 1},
                    NameCase{"pressedAgainTypesAgain", {{KEY_Q}, {}, {KEY_Q}}, "QQ", 2},
                    NameCase{"backspaceOnEmpty", {{KEY_BACKSPACE}, {}, {KEY_BACKSPACE}}, "__", 0},
                    NameCase{"backspaceEndsTheName",
                             typed("ABC") + std::vector<Keys>{{KEY_BACKSPACE}}, "AB", 2},
                    NameCase{"backspaceHeldRemovesOne",
                             typed("ABC") + std::vector<Keys>{{KEY_BACKSPACE}, {KEY_BACKSPACE}},
                             "AB", 2},
                    NameCase{"lettersOfOneTickAlphabetical", {{KEY_C, KEY_A}}, "AC", 2}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, NamesLongerThanTheirSpaceNeverRunPastTheBuffer)
{
    Menu& menu = afterGame(0);
    for (int i = 0; i < 60; ++i) {
        menu.tick(TickInput().press(KEY_SPACE));
        menu.tick(TickInput());
    }
    EXPECT_EQ(menu.nameLength, 30);
    EXPECT_EQ(std::string(menu.nameBuffer), std::string(30, '_'));
    for (size_t i = 30; i < sizeof menu.nameBuffer; ++i)
        EXPECT_EQ(menu.nameBuffer[i], '\0');
}

// The continue button stores a qualifying score under the typed name and
// opens the scores page; the file is written after the frame, outside the
// tick. A score equal to the lowest kept one does not qualify, and then
// neither the table nor the file changes.
TEST_F(ScreenTest, ContinueStoresOnlyAQualifyingScore)
{
    const struct {
        int score;
        int key;
        const char* lowestName;   // entry 0 of the table afterwards
        int lowestScore;
        bool fileWritten;
    } cases[] = {
        {150, KEY_A, "A_", 150, true},
        {100, KEY_Z, "Aldous_Pennick", 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        InScratchFolder scratch;
        Menu& menu = afterGame(c.score);
        menu.tick(TickInput().press(c.key));
        releaseAt(menu, TW + 10, PAGE.backTop + 5);
        EXPECT_EQ(menu.screenState, Menu::Scores);
        EXPECT_STREQ(menu.highNames[0], c.lowestName);
        EXPECT_EQ(menu.highScores[0], c.lowestScore);
        EXPECT_EQ(menu.highScores[1], 300) << "the next row stays";
        struct stat info;
        EXPECT_NE(stat(scratch.highFile().c_str(), &info), 0) << "written inside the tick";
        const Paths paths = Paths::of(scratch.folder);
        GameServices services(paths);
        services.afterFrame(menu);
        EXPECT_FALSE(menu.scoreToKeep);

        FILE* file = std::fopen(scratch.highFile().c_str(), "r");
        ASSERT_EQ(file != nullptr, c.fileWritten);
        if (!file)
            continue;
        char name[64] = {};
        int score = 0;
        EXPECT_EQ(std::fscanf(file, "%63s %d", name, &score), 2);
        std::fclose(file);
        EXPECT_STREQ(name, c.lowestName);
        EXPECT_EQ(score, c.score);
    }
}

TEST_F(ScreenTest, ContinueOnlyOnTheButton)
{
    Menu& menu = afterGame(0);
    for (const float y : {static_cast<float>(PAGE.backTop), PAGE.backTop + 109.0f}) {
        releaseAt(menu, TW + 10, y);
        EXPECT_EQ(menu.screenState, Menu::GameOver) << y;
    }
    releaseAt(menu, TW, PAGE.backTop + 5);
    EXPECT_EQ(menu.screenState, Menu::GameOver);
}

TEST_F(ScreenTest, BackButtonOfScoresAndCredits)
{
    for (const int page : {Menu::Scores, Menu::Credits}) {
        Menu& menu = headless::newMenu();
        menu.screenState = page;
        releaseAt(menu, TW + 10, PAGE.backTop);
        EXPECT_EQ(menu.screenState, page);
        releaseAt(menu, TW + 500, PAGE.backTop + 108.5f);
        EXPECT_EQ(menu.screenState, Menu::MainMenu);
    }
}

// Rows of text: whether any pixel of `colour` lies in the band of lines.
bool anyInLines(BITMAP* b, int colour, int x0, int x1, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (getpixel(b, x, y) == colour)
                return true;
    return false;
}

TEST_F(ScreenTest, GameOverPromptsOnlyForATableScoreAndKeepsTheTallyInPlace)
{
    const int yellow = makecol(255, 255, 0);
    const int x0 = TW + 100;
    for (const int score : {100, 101}) {
        Menu& menu = afterGame(score);
        menu.world->console->planesDowned[3] = 7;
        menu.world->crosshair->x = 0;
        menu.world->crosshair->y = 0;
        menu.drawGameOver();
        BITMAP* b = menu.world->backBuffer;
        // The prompt line at 157 and the name at 182.
        EXPECT_EQ(anyInLines(b, yellow, TW, 1024, 157, 165), score > 100) << score;
        EXPECT_EQ(anyInLines(b, yellow, TW, 1024, 182, 190), score > 100) << score;
        // The score line at 119, the buss row at 432 with its count 35 lower.
        EXPECT_TRUE(anyInLines(b, yellow, x0 + 150, x0 + 160, 119, 127));
        EXPECT_TRUE(anyInLines(b, yellow, x0 + 150, x0 + 160, 467, 475));
        EXPECT_FALSE(anyInLines(b, yellow, x0 + 150, x0 + 160, 440, 467));
        // Each tally picture ends at x0 + 120 with its top on its row (the
        // stand-in pictures are opaque, each in a colour of its own).
        EXPECT_NE(getpixel(b, x0 + 119, 432), makecol(0, 0, 0));
        EXPECT_EQ(getpixel(b, x0 + 120, 432), makecol(0, 0, 0));
        EXPECT_EQ(getpixel(b, x0 + 119, 431), makecol(0, 0, 0));
        EXPECT_NE(getpixel(b, x0 + 119, 202), makecol(0, 0, 0));
        EXPECT_NE(getpixel(b, x0 + 119, 527), makecol(0, 0, 0));
    }
}

// The leftmost column from x0 on with `colour` in rows y0..y1, or -1.
int leftmostIn(BITMAP* b, int colour, int x0, int y0, int y1)
{
    for (int x = x0; x < b->w; ++x)
        for (int y = y0; y < y1; ++y)
            if (getpixel(b, x, y) == colour)
                return x;
    return -1;
}

// The typed name is centred 130 pixels right of x0: "WW" is 16 pixels wide,
// so its cell starts at x0 + 122, and its first lit column is where the
// font's own "W" starts lighting in its cell.
TEST_F(ScreenTest, GameOverCentresTheTypedName)
{
    const int yellow = makecol(255, 255, 0);
    BITMAP* cell = create_bitmap(16, 8);
    clear_to_color(cell, makecol(0, 0, 0));
    textout_ex(cell, font, "WW", 0, 0, yellow, 0);
    const int glyphLeft = leftmostIn(cell, yellow, 0, 0, 8);
    destroy_bitmap(cell);
    ASSERT_GE(glyphLeft, 0);

    Menu& menu = afterGame(101);
    std::strcpy(menu.nameBuffer, "WW");
    menu.world->crosshair->x = 0;
    menu.world->crosshair->y = 0;
    menu.drawGameOver();
    EXPECT_EQ(leftmostIn(menu.world->backBuffer, yellow, TW, 182, 190), TW + 100 + 122 + glyphLeft);
}

TEST_F(ScreenTest, ScoresPageShowsTheHighestOnTop)
{
    Menu& menu = headless::newMenu();
    std::strcpy(menu.highNames[9], "TOP");
    std::strcpy(menu.highNames[0], "BOTTOM_ROW_WITH_A_LONGER_NAME");
    menu.world->crosshair->x = 0;
    menu.world->crosshair->y = 0;
    menu.drawScores();
    BITMAP* b = menu.world->backBuffer;
    const int green = makecol(55, 255, 55);
    // Row 9 at 205, row 0 at 475; nothing between two rows.
    EXPECT_TRUE(anyInLines(b, green, TW + 50, TW + 80, 205, 213));
    EXPECT_TRUE(anyInLines(b, green, TW + 300, TW + 340, 205, 213));
    EXPECT_TRUE(anyInLines(b, green, TW + 50, TW + 80, 475, 483));
    EXPECT_FALSE(anyInLines(b, green, TW, 1024, 213, 235));
    EXPECT_FALSE(anyInLines(b, green, TW, 1024, 483, 605));
    // "TOP" is three glyphs wide; the long name reaches further right.
    EXPECT_FALSE(anyInLines(b, green, TW + 50 + 24, TW + 50 + 100, 205, 213));
    EXPECT_TRUE(anyInLines(b, green, TW + 50 + 24, TW + 50 + 100, 475, 483));
}

TEST_F(ScreenTest, CreditsLinesRunFrom178To433)
{
    Menu& menu = headless::newMenu();
    menu.world->crosshair->x = 0;
    menu.world->crosshair->y = 0;
    menu.drawCredits();
    BITMAP* b = menu.world->backBuffer;
    const int green = makecol(55, 255, 55);
    EXPECT_TRUE(anyInLines(b, green, TW, 1024, 178, 186));
    EXPECT_TRUE(anyInLines(b, green, TW, 1024, 433, 441));
    EXPECT_FALSE(anyInLines(b, green, TW, 1024, 441, 605));
    EXPECT_FALSE(anyInLines(b, green, TW, 1024, 150, 178));
}

}   // namespace
