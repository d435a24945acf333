/*
 * Clicks through the first options page on a headless menu and compares every setting before and
 * after. The case table holds one click per row, for the arrows, the space between them and the
 * exact edges of the hit areas, and counts how often the test sound starts. Other tests check the
 * speaker test's sound position, the mapping from music choice to tune, and that the drawn arrows,
 * knobs and swap box agree with the places that take clicks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Menu.h"
#include "console/Console.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "screens/PageLayout.h"
#include "screens/TuneChoice.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

const int CX = PageLayout(1024, 768, headless::TITLE_WIDTH).centreX;

// Clicks on the options page: where, the settings before, the settings after.
struct Settings {
    // Runs from 0 to 4 and wraps at both ends; it is a choice, not an index into the menu's four
    // tunes.
    int tune;
    // Held within 0 and 10, where further clicks change nothing but still play the test sound.
    int volume;
    bool swapped;
    // Held within 1 and 11, so the lowest setting is not 0.
    int mouseSpeed;
    // Runs from 0 to 9 and wraps at both ends.
    int crosshair;
    int state;
};

struct OptionsCase {
    const char* name;
    float dx;   // from the centre line
    float y;
    Settings before;
    Settings after;
    int testSounds;   // starts of sound 10
};

void PrintTo(const OptionsCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr Settings START = {0, 9, true, 5, 0, Menu::Options};

// Works on its own copy, so START stays as it is: with(START, &Settings::tune, 4) differs from it
// in the tune alone. The pointer takes int fields only, which is why the swapBox case spells out
// all its values to change the bool.
Settings with(Settings s, int Settings::*field, int value)
{
    s.*field = value;
    return s;
}

class OptionsClick : public testing::TestWithParam<OptionsCase> {
protected:
    // In Allegro, playing a null MIDI stops the music, so no tune can run on into the next test.
    void TearDown() override { play_midi(nullptr, 1); }
};

TEST_P(OptionsClick, ChangesWhatItShould)
{
    const OptionsCase& c = GetParam();
    Menu& menu = headless::newMenu();
    SoundBank& bank = *menu.world->soundBank;
    menu.screenState = Menu::Options;
    menu.currentTune = c.before.tune;
    bank.sfxVolume = c.before.volume;
    bank.speakersSwapped = c.before.swapped;
    menu.mouseSpeed = c.before.mouseSpeed;
    menu.crosshairChoice = c.before.crosshair;
    // The count is taken before the click and subtracted later, so starts from the menu's setup do
    // not matter.
    const int starts = bank.sounds[10]->startCount;
    // Without the library's timer a real tune cannot start; the tunes each
    // choice plays are checked through TuneChoice.
    MIDI* tunes[4];
    for (int i = 0; i < 4; ++i) {
        tunes[i] = menu.tunes[i];
        menu.tunes[i] = nullptr;
    }

    menu.world->crosshair->x = CX + c.dx;
    menu.world->crosshair->y = c.y;
    // The click is the release of the button: down in the tick before, not held in the default
    // input.
    menu.leftButtonWasDown = true;
    menu.tick(TickInput());
    // The real tunes go back before any check runs, so the menu is left with its own pointers
    // whatever the checks find.
    for (int i = 0; i < 4; ++i)
        menu.tunes[i] = tunes[i];

    EXPECT_EQ(menu.currentTune, c.after.tune);
    EXPECT_EQ(bank.sfxVolume, c.after.volume);
    EXPECT_EQ(bank.speakersSwapped, c.after.swapped);
    EXPECT_EQ(menu.mouseSpeed, c.after.mouseSpeed);
    EXPECT_EQ(menu.crosshairChoice, c.after.crosshair);
    EXPECT_EQ(menu.screenState, c.after.state);
    EXPECT_EQ(bank.sounds[10]->startCount - starts, c.testSounds);
}

// Both offsets lie inside the drawn arrows, which reach from 81 to 99 pixels off the centre line.
constexpr float LEFT = -90.0f;
constexpr float RIGHT = 90.0f;

// A click between the arrows means something different in each row: the music keeps its choice,
// the volume only plays the test sound, and the crosshair goes back to 0. The musicArrowEdge case
// shows that an offset of -80 no longer hits the arrow. Hit areas leave out their edges sideways
// as well: the swap box takes 39 but not 40, the button to the second page 59 but not 60.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsClick,
    testing::Values(
        OptionsCase{"musicLeftWraps", LEFT, 318, START, with(START, &Settings::tune, 4), 0},
        OptionsCase{"musicRightWraps", RIGHT, 318, with(START, &Settings::tune, 4), START, 0},
        OptionsCase{"musicBetweenKeeps", 0, 318, with(START, &Settings::tune, 2),
                    with(START, &Settings::tune, 2), 0},
        OptionsCase{"musicArrowEdge", -80, 318, START, START, 0},
        OptionsCase{"musicRowEdge", RIGHT, 328, START, START, 0},
        OptionsCase{"volumeDown", LEFT, 368, START, with(START, &Settings::volume, 8), 1},
        OptionsCase{"volumeUp", RIGHT, 368, START, with(START, &Settings::volume, 10), 1},
        OptionsCase{"volumeStopsAt10", RIGHT, 368, with(START, &Settings::volume, 10),
                    with(START, &Settings::volume, 10), 1},
        OptionsCase{"volumeStopsAt0", LEFT, 368, with(START, &Settings::volume, 0),
                    with(START, &Settings::volume, 0), 1},
        OptionsCase{"volumeBetweenTestsOnly", 0, 368, START, START, 1},
        OptionsCase{"swapBox", 39, 420, START, {0, 9, false, 5, 0, Menu::Options}, 1},
        OptionsCase{"swapBesideTheBox", 40, 420, START, START, 0},
        OptionsCase{"mouseSlower", LEFT, 468, START, with(START, &Settings::mouseSpeed, 4), 0},
        OptionsCase{"mouseStopsAt1", LEFT, 468, with(START, &Settings::mouseSpeed, 1),
                    with(START, &Settings::mouseSpeed, 1), 0},
        OptionsCase{"mouseStopsAt11", RIGHT, 468, with(START, &Settings::mouseSpeed, 11),
                    with(START, &Settings::mouseSpeed, 11), 0},
        OptionsCase{"crosshairLeftWraps", LEFT, 518, START, with(START, &Settings::crosshair, 9),
                    0},
        OptionsCase{"crosshairRightWraps", RIGHT, 518, with(START, &Settings::crosshair, 9), START,
                    0},
        OptionsCase{"crosshairBetweenResets", 0, 518, with(START, &Settings::crosshair, 6), START,
                    0},
        // The button to the second page, in the free space under the rows.
        OptionsCase{"moreOptions", 59, 560, START, with(START, &Settings::state, Menu::MoreOptions),
                    0},
        OptionsCase{"besideMoreOptions", 60, 560, START, START, 0},
        OptionsCase{"underMoreOptions", 0, 573, START, START, 0},
        // Each row holds strictly between its edges: half a pixel inside
        // either edge counts, the edge itself does not.
        OptionsCase{"musicRowTopInside", RIGHT, 308.5f, START, with(START, &Settings::tune, 1), 0},
        OptionsCase{"musicRowBottomInside", RIGHT, 327.5f, START, with(START, &Settings::tune, 1),
                    0},
        OptionsCase{"musicRowTop", RIGHT, 308, START, START, 0},
        OptionsCase{"volumeRowTopInside", RIGHT, 358.5f, START, with(START, &Settings::volume, 10),
                    1},
        OptionsCase{"volumeRowBottomInside", RIGHT, 377.5f, START,
                    with(START, &Settings::volume, 10), 1},
        OptionsCase{"volumeRowBottom", RIGHT, 378, START, START, 0},
        OptionsCase{"mouseRowTopInside", LEFT, 458.5f, START, with(START, &Settings::mouseSpeed, 4),
                    0},
        OptionsCase{"mouseRowBottomInside", LEFT, 477.5f, START,
                    with(START, &Settings::mouseSpeed, 4), 0},
        OptionsCase{"mouseRowTop", LEFT, 458, START, START, 0},
        OptionsCase{"crosshairRowTopInside", RIGHT, 508.5f, START,
                    with(START, &Settings::crosshair, 1), 0},
        OptionsCase{"crosshairRowBottomInside", RIGHT, 527.5f, START,
                    with(START, &Settings::crosshair, 1), 0},
        OptionsCase{"crosshairRowBottom", RIGHT, 528, START, START, 0},
        OptionsCase{"back", 0, 610, START, with(START, &Settings::state, Menu::MainMenu), 0},
        OptionsCase{"nowhere", 0, 590, START, START, 0}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

// The pan belongs to the sound as it was started and the position is read after the tick, so the
// two together show that the console was moved only after the sound had begun.
TEST(OptionsPage, SpeakerTestSoundsAtTheLeftEdgeThenTheConsoleMovesToTheMiddle)
{
    Menu& menu = headless::newMenu();
    SoundBank& bank = *menu.world->soundBank;
    Console& console = *menu.world->console;
    menu.screenState = Menu::Options;
    menu.world->crosshair->x = CX;
    menu.world->crosshair->y = 420;
    menu.leftButtonWasDown = true;
    menu.tick(TickInput());
    // Swapped off now: a sound at the left edge pans fully left (255).
    EXPECT_EQ(bank.sounds[10]->pan, 255);
    // The middle of the bottom edge on a page of 1024 by 768.
    EXPECT_EQ(console.soundPosition.x, 512.0f);
    EXPECT_EQ(console.soundPosition.y, 768.0f);
}

TEST(TuneChoice, NamesAndTunesOfTheFiveChoices)
{
    MIDI* tunes[4];
    // Only the addresses of these are compared, so their contents are never filled in.
    MIDI fake[4];
    for (int i = 0; i < 4; ++i)
        tunes[i] = &fake[i];
    const char* names[] = {"None", "It's Raining Men", "O Fortuna", "Mars God of War",
                           "Infernal Dance"};
    // The first two tunes are crossed: choice 1 takes tunes[1] and choice 2 takes tunes[0], while
    // 3 and 4 take the entry one below their number. Choice 0 is silence.
    MIDI* expected[] = {nullptr, &fake[1], &fake[0], &fake[2], &fake[3]};
    for (int choice = 0; choice < 5; ++choice) {
        EXPECT_STREQ(TuneChoice::name(choice), names[choice]);
        EXPECT_EQ(TuneChoice::tune(choice, tunes), expected[choice]);
    }
    // Choices outside 0 to 4 give null for both the name and the tune instead of reading past a
    // table.
    EXPECT_EQ(TuneChoice::name(5), nullptr);
    EXPECT_EQ(TuneChoice::name(-1), nullptr);
    EXPECT_EQ(TuneChoice::tune(7, tunes), nullptr);
}

// Every drawn row lies inside its hit row at 768 lines, and each knob stands
// where its setting puts it.
TEST(OptionsPage, DrawnRowsLieInsideTheirHitRows)
{
    Menu& menu = headless::newMenu();
    menu.world->soundBank->sfxVolume = 3;
    menu.mouseSpeed = 11;
    // Parks the crosshair in the corner, away from every row whose pixels are read.
    menu.world->crosshair->x = 0;
    menu.world->crosshair->y = 0;
    menu.drawOptions();
    BITMAP* b = menu.world->backBuffer;
    const int arrow = makecol(0, 200, 200);
    const int knob = makecol(55, 255, 155);
    const int bands[][2] = {{308, 328}, {358, 378}, {458, 478}, {508, 528}};
    // Each row's arrow tips on the row's middle line, its wide end inside the band.
    for (const auto& band : bands) {
        // For the first band this is (308 + 328) / 2 = 318, the line the music clicks use.
        const int middle = (band[0] + band[1]) / 2;
        EXPECT_EQ(getpixel(b, CX - 99, middle), arrow) << band[0];
        EXPECT_EQ(getpixel(b, CX + 99, middle), arrow) << band[0];
        EXPECT_EQ(getpixel(b, CX - 81, band[0] + 1), arrow) << band[0];
        EXPECT_EQ(getpixel(b, CX - 81, band[1] - 1), arrow) << band[0];
        EXPECT_NE(getpixel(b, CX - 81, band[0] - 1), arrow) << band[0];
        EXPECT_NE(getpixel(b, CX - 81, band[1] + 1), arrow) << band[0];
    }
    // A knob moves 14 pixels per step from 70 left of the centre. Volume 3 puts it at 42 - 70 =
    // -28; mouse speed 11 counts from 1, so it stands at 10 * 14 - 70 = 70. The place for speed 1,
    // at -70, must then be free of it.
    EXPECT_EQ(getpixel(b, CX + 14 * 3 - 70, 368), knob);
    EXPECT_EQ(getpixel(b, CX + 14 * 10 - 70, 468), knob);
    EXPECT_NE(getpixel(b, CX - 70, 468), knob);
    // The swap box's outline.
    EXPECT_EQ(getpixel(b, CX - 40, 420), makecol(0, 125, 125));
    EXPECT_EQ(getpixel(b, CX + 40, 420), makecol(0, 125, 125));
}

}   // namespace
