/*
 * Drives a headless menu through the second options page and checks what each click changes. A
 * click case sets the values, places the crosshair, runs one tick and compares the whole state
 * afterwards, with the requests the menu leaves for the display and for keeping the options.
 * Separate tests cover the drawn value words, the captions and music rows, and the loudness curve
 * behind the music steps. Clicks and pixel reads both take their x from the same layout's centre
 * line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/Menu.h"
#include "display/PictureFit.h"
#include "env/MusicVolume.h"
#include "env/SoundBank.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Captions.h"
#include "world/ScorePopups.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// Must match the page the headless menu uses, since every x in these tests is an offset from its
// centre line.
const PageLayout MORE_PAGE(1024, 768, headless::TITLE_WIDTH);

// What the second options page holds.
struct MoreState {
    bool fullscreen;
    int scale;
    bool popups;
    int state;
};

// EXPECT_EQ compares whole states through this, so a field added to MoreState has to be added here
// too, or a wrong value in it would go unnoticed.
bool operator==(const MoreState& a, const MoreState& b)
{
    return a.fullscreen == b.fullscreen && a.scale == b.scale && a.popups == b.popups &&
           a.state == b.state;
}

// GoogleTest prints both sides of a failed comparison with this operator, so the differing field
// can be read by name.
std::ostream& operator<<(std::ostream& os, const MoreState& s)
{
    return os << "{fullscreen " << s.fullscreen << ", scale " << s.scale << ", popups " << s.popups
              << ", state " << s.state << "}";
}

struct MoreClickCase {
    const char* name;
    float dx;   // from the centre line
    float y;
    MoreState before;
    MoreState after;
    bool displayAsked;   // a change for the display, put through after the frame
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const MoreClickCase& c, std::ostream* os)
{
    *os << c.name;
}

// Also the expected end of backToFullscreen, scaleWraps and popupsOn, each of which undoes the
// change of its partner case.
constexpr MoreState MORE_START = {true, PictureFit::Sharp, true, Menu::MoreOptions};

class MoreOptionsClick : public testing::TestWithParam<MoreClickCase> {};

TEST_P(MoreOptionsClick, ChangesWhatItShould)
{
    const MoreClickCase& c = GetParam();
    Menu& menu = headless::newMenu();
    menu.screenState = c.before.state;
    menu.fullscreen = c.before.fullscreen;
    menu.scaleMode = c.before.scale;
    menu.world->popups->shown = c.before.popups;
    menu.world->crosshair->x = MORE_PAGE.centreX + c.dx;
    menu.world->crosshair->y = c.y;
    // The page acts when the button comes up: it is marked as down from the tick before, and the
    // default input does not hold it.
    menu.leftButtonWasDown = true;
    menu.tick(TickInput());

    const MoreState after = {menu.fullscreen, menu.scaleMode, menu.world->popups->shown,
                             menu.screenState};
    EXPECT_EQ(after, c.after);
    // A new window or scale value has to raise this request, while the popups switch and the page
    // changes must leave it unset.
    EXPECT_EQ(menu.displayToApply, c.displayAsked);
    // Keeping the options is asked for on the way back to the Options page, not at each changed
    // value and not on the way to the controls page.
    EXPECT_EQ(menu.optionsToKeep,
              c.before.state == Menu::MoreOptions && c.after.state == Menu::Options);
}

// The drawing test below reads the arrow colour at this same offset, so the clicks land on the
// arrow itself.
constexpr float MORE_LEFT = -90.0f;
constexpr float MORE_RIGHT = 90.0f;

INSTANTIATE_TEST_SUITE_P(
    MoreOptions, MoreOptionsClick,
    testing::Values(MoreClickCase{"toAWindow",
                                  MORE_RIGHT,
                                  198,
                                  MORE_START,
                                  {false, PictureFit::Sharp, true, Menu::MoreOptions},
                                  true},
                    MoreClickCase{"backToFullscreen",
                                  MORE_LEFT,
                                  198,
                                  {false, PictureFit::Sharp, true, Menu::MoreOptions},
                                  MORE_START,
                                  true},
                    MoreClickCase{"windowBetweenTheArrows", 0, 198, MORE_START, MORE_START, false},
                    MoreClickCase{"windowRowEdge", MORE_RIGHT, 208, MORE_START, MORE_START, false},
                    MoreClickCase{"scaleWhole",
                                  MORE_RIGHT,
                                  248,
                                  MORE_START,
                                  {true, PictureFit::Whole, true, Menu::MoreOptions},
                                  true},
                    MoreClickCase{"scaleWraps",
                                  MORE_RIGHT,
                                  248,
                                  {true, PictureFit::Whole, true, Menu::MoreOptions},
                                  MORE_START,
                                  true},
                    MoreClickCase{"popupsOff",
                                  MORE_LEFT,
                                  298,
                                  MORE_START,
                                  {true, PictureFit::Sharp, false, Menu::MoreOptions},
                                  false},
                    MoreClickCase{"popupsOn",
                                  MORE_RIGHT,
                                  298,
                                  {true, PictureFit::Sharp, false, Menu::MoreOptions},
                                  MORE_START,
                                  false},
                    MoreClickCase{"toTheControlsPage",
                                  40,
                                  560,
                                  MORE_START,
                                  {true, PictureFit::Sharp, true, Menu::ControlsPage},
                                  false},
                    MoreClickCase{"besideTheControlsBox", 70, 560, MORE_START, MORE_START, false},
                    MoreClickCase{"backToTheOptionsPage",
                                  0,
                                  620,
                                  MORE_START,
                                  {true, PictureFit::Sharp, true, Menu::Options},
                                  false},
                    // The page's rows are its own: on the Options page the same places
                    // are that page's rows or nothing.
                    MoreClickCase{"notOnTheOptionsPage",
                                  MORE_RIGHT,
                                  198,
                                  {true, PictureFit::Sharp, true, Menu::Options},
                                  {true, PictureFit::Sharp, true, Menu::Options},
                                  false}),
    [](const testing::TestParamInfo<MoreClickCase>& info) { return info.param.name; });

// The page is drawn in the front end's green text, with its value words
// beside arrows; what it shows follows the values.
TEST(MoreOptionsPage, ShowsTheValuesInForce)
{
    Menu& menu = headless::newMenu();
    menu.screenState = Menu::MoreOptions;
    BITMAP* target = menu.world->backBuffer;
    const int y0 = 3 * MORE_PAGE.rowHeight / 2;
    // Copies the strip around the centre line where a row's value word stands. A copy is needed
    // because the next draw paints over the back buffer, and the caller has to destroy it.
    auto valueRow = [&](int line) {
        BITMAP* row = create_bitmap(120, 8);
        blit(target, row, MORE_PAGE.centreX - 60, y0 + line, 0, 0, 120, 8);
        return row;
    };
    menu.draw();
    EXPECT_EQ(getpixel(target, MORE_PAGE.centreX - 90, y0 + 35), makecol(0, 200, 200));
    BITMAP* shownFull = valueRow(35);
    BITMAP* popupsOn = valueRow(135);
    menu.fullscreen = false;
    menu.world->popups->shown = false;
    menu.draw();
    BITMAP* shownWindow = valueRow(35);
    BITMAP* popupsOff = valueRow(135);
    int windowDiffers = 0;
    int popupsDiffer = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 120; ++x) {
            windowDiffers += getpixel(shownFull, x, y) != getpixel(shownWindow, x, y);
            popupsDiffer += getpixel(popupsOn, x, y) != getpixel(popupsOff, x, y);
        }
    // A strip has 960 pixels. Asking for more than a few changed ones proves that another word was
    // drawn without fixing the shape of its letters.
    EXPECT_GT(windowDiffers, 20);
    EXPECT_GT(popupsDiffer, 5);
    for (BITMAP* b : {shownFull, popupsOn, shownWindow, popupsOff})
        destroy_bitmap(b);
}

// The captions switch, and the music volume steps within 0..10, on the
// same arrows as the other rows.
TEST(MoreOptionsPage, CaptionsAndMusicVolume)
{
    struct Step {
        float dx;
        float y;
        int musicBefore;
        bool captionsAfter;
        int musicAfter;
    };
    // Either arrow flips the captions at 348, the middle does not. At 398 the arrows take the
    // volume from 5 to 6 or 4, while 10 and 0 stay put instead of wrapping. The last step, at 408,
    // is on the row's edge and changes nothing.
    const Step steps[] = {
        {90, 348, 5, true, 5},   {-90, 348, 5, true, 5},  {0, 348, 5, false, 5},
        {90, 398, 5, false, 6},  {-90, 398, 5, false, 4}, {90, 398, 10, false, 10},
        {-90, 398, 0, false, 0}, {0, 398, 5, false, 5},   {90, 408, 5, false, 5},
    };
    Menu& menu = headless::newMenu();
    menu.screenState = Menu::MoreOptions;
    // The starting values have to be checked here, because the loop overwrites both.
    EXPECT_FALSE(menu.world->captions->shown);
    EXPECT_EQ(menu.world->soundBank->musicVolume, MusicVolume::START);
    for (const Step& s : steps) {
        // One menu serves all the steps, so the values and the button mark are set anew each time;
        // otherwise a step would begin with the result of the one before.
        menu.world->captions->shown = false;
        menu.world->soundBank->musicVolume = s.musicBefore;
        menu.world->crosshair->x = MORE_PAGE.centreX + s.dx;
        menu.world->crosshair->y = s.y;
        menu.leftButtonWasDown = true;
        menu.tick(TickInput());
        EXPECT_EQ(menu.world->captions->shown, s.captionsAfter) << s.dx << "," << s.y;
        EXPECT_EQ(menu.world->soundBank->musicVolume, s.musicAfter) << s.dx << "," << s.y;
    }
}

// Equal steps in decibels from silence to the library's loudest.
TEST(MusicVolumeSteps, AreEvenToTheEar)
{
    EXPECT_EQ(MusicVolume::midiLevel(0), 0);
    EXPECT_EQ(MusicVolume::midiLevel(MusicVolume::MAX), 255);
    // Steps outside the range are held at its ends: -3 gives the level of step 0, and 99 that of
    // MAX.
    EXPECT_EQ(MusicVolume::midiLevel(-3), 0);
    EXPECT_EQ(MusicVolume::midiLevel(99), 255);
    // Starts at 2 because step 1 would be divided by the zero level of step 0.
    for (int step = 2; step <= MusicVolume::MAX; ++step) {
        // Twenty times the base ten logarithm of the ratio is the distance in decibels; a doubled
        // level would give about 6.02. The cast keeps the quotient's fraction.
        const double db = 20 * std::log10(static_cast<double>(MusicVolume::midiLevel(step)) /
                                          MusicVolume::midiLevel(step - 1));
        EXPECT_NEAR(db, MusicVolume::STEP_DB, 0.2) << step;
    }
}

}   // namespace
