// The player's feedback beside the game: the score pop-ups and the figures
// of a game (shots fired and struck, bombs shot down).
#include <gtest/gtest.h>

#include <allegro.h>
#include <ctime>
#include <string>
#include <vector>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "input/TickInput.h"
#include "support/Headless.h"
#include "support/WorldFixture.h"
#include "world/GameFigures.h"
#include "world/ScorePopups.h"

namespace {

// Adds an ork in a known falling state and a pixel count that tells whether a pop-up was drawn.
class Feedback : public worldtest::WorldTest {
protected:
    // The fields are set after spawn(), so state, chute and health hold whatever spawn() gave
    // them.
    Ork& fallingOrk(int i, int kind, float x, float y, int health)
    {
        Ork& ork = *world->orks[i];
        Vertex from;
        from.x = x;
        from.y = y;
        ork.spawn(kind, from);
        ork.state = Ork::FALLING;
        ork.hasChute = false;
        ork.health = health;
        ork.position.z = y;
        return ork;
    }

    // Counts the pixels of the pop-ups' starting yellow in a box.
    static int yellowPixels(BITMAP* b, int x0, int y0, int x1, int y1)
    {
        const int yellow = makecol(255, 255, 0);
        int n = 0;
        // Both ends count: 370 to 430 by 270 to 300 is 61 x 31 pixels.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += getpixel(b, x, y) == yellow ? 1 : 0;
        return n;
    }
};

}   // namespace

TEST_F(Feedback, AKillShowsItsPointsWhereItHappenedForASecond)
{
    clearDefences();
    const ScorePopups& popups = *world->popups;
    fallingOrk(40, Ork::BOMB, 300.0f, 200.0f, 2);
    world->rebuildGrid();
    // The shot lands 10 pixels above the ork's position, and its damage of 4 is more than the
    // bomb's health of 2.
    ASSERT_TRUE(world->damageAt(300.0f, 190.0f, 4));
    const ScorePopups::Popup& shown = popups.slots[0];
    EXPECT_EQ(shown.points, 70);   // a bomb shot high: 50 and the bomb's 20
    EXPECT_EQ(shown.x, 300);
    EXPECT_LT(shown.y, 200);
    EXPECT_EQ(shown.age, 0);
    EXPECT_EQ(world->figures->bombsShot, 1);

    // A second kill takes the next slot with only its own points.
    fallingOrk(41, Ork::SOLDIER, 600.0f, 600.0f, 1);
    world->rebuildGrid();
    ASSERT_TRUE(world->damageAt(600.0f, 590.0f, 1));
    // The console keeps a running total, so taking off the first kill's 70 leaves what the second
    // one earned.
    EXPECT_EQ(popups.slots[1].points, world->console->score - 70);
    EXPECT_EQ(popups.slots[1].x, 600);

    // The pop-ups are ticked directly, so nothing else in the World moves on. The age climbs from
    // 0 to one short of LIFE_TICKS, and the single tick after the loop brings it to the limit.
    for (int t = 0; t < ScorePopups::LIFE_TICKS - 1; ++t)
        world->popups->tick();
    EXPECT_LT(popups.slots[0].age, ScorePopups::LIFE_TICKS);
    world->popups->tick();
    EXPECT_EQ(popups.slots[0].age, ScorePopups::LIFE_TICKS);
}

TEST_F(Feedback, PopupsDrawOverTheBattleUnlessSwitchedOffAndANewGameClearsThem)
{
    clearDefences();
    Vertex at;
    at.x = 400.0f;
    at.y = 300.0f;
    // scored() is handed a new total, 120 above the console's score, and not the points
    // themselves.
    world->popups->scored(world->console->score + 120, at);
    world->draw();
    EXPECT_GT(yellowPixels(world->backBuffer, 370, 270, 430, 300), 0);

    world->popups->shown = false;
    world->draw();
    EXPECT_EQ(yellowPixels(world->backBuffer, 370, 270, 430, 300), 0);

    // Switched back on before the reset, so an empty box can only mean that the pop-up is gone,
    // not that it is hidden.
    world->popups->shown = true;
    world->reset();
    world->draw();
    EXPECT_EQ(yellowPixels(world->backBuffer, 370, 270, 430, 300), 0);
}

TEST_F(Feedback, AShellCountsOneHitHoweverManyOfItsPiecesStrike)
{
    clearDefences();
    GameFigures& figures = *world->figures;
    world->cannons[0]->deploy(500.0f);
    world->nests[0]->deploy(560.0f);
    world->crosshair->x = 300.0f;
    world->crosshair->y = 200.0f;
    TickInput bothButtons;
    bothButtons.buttons = 3;   // the cannon and the nest whose turn it is
    world->handleControls(bothButtons);
    EXPECT_EQ(figures.shotsFired, 2);
    // The turn now points at the slot of the shell just fired, which the rest of the test follows.
    const int fired = world->shellTurn;

    // Health 9 leaves the ork alive under the first fragments, so all three have something to
    // strike.
    fallingOrk(40, Ork::SOLDIER, 300.0f, 200.0f, 9);
    Shell& shell = *world->shells[fired];
    shell.fuse = 3;   // burst: only its fragments strike
    for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
        shell.fragmentLive[j] = j < 3 ? 1 : 0;
        shell.fragments[j]->x = 300.0f;
        shell.fragments[j]->y = 190.0f;
    }
    world->rebuildGrid();
    world->resolveHits();
    // Three fragments strike, yet the shell they came from counts once.
    EXPECT_EQ(figures.shotsHit, 1);

    // The slot now carries an explosion: what it strikes is no shot.
    world->shellTurn = fired - 1;
    // Copied out first, because explodeAt() is about to take over the very shell that holds this
    // fragment.
    const Vertex burst = *shell.fragments[0];
    world->explodeAt(burst);
    // explodeAt() moves the turn on by one before using the slot. Were it to land elsewhere, the
    // checks below would look at a shell that is still a shot.
    ASSERT_EQ(world->shellTurn, fired);
    for (int j = 0; j < Shell::FRAGMENT_COUNT; ++j) {
        shell.fragmentLive[j] = 1;
        shell.fragments[j]->x = 300.0f;
        shell.fragments[j]->y = 190.0f;
    }
    // Puts the explosion at the same stage as the burst above, so the two differ in their origin
    // and not in their timing.
    shell.fuse = 3;
    world->rebuildGrid();
    world->resolveHits();
    EXPECT_EQ(figures.shotsHit, 1);
    // One hit out of two shots, the cannon's and the nest's.
    EXPECT_EQ(figures.hitPercent(), 50);
}

TEST(GameFigures, ASummaryLineCarriesEveryFigureAndReadsBack)
{
    headless::start();
    Console console;
    console.score = 4321;
    // At 25 ticks a second this is 2399 ticks, one short of 96 seconds: the part second is dropped
    // and 95 is written.
    console.ticks = 25 * 95 + 24;
    console.orksKilled = 12;
    // The kinds get 1, 2, 3 and 4, so two swapped columns would show in the line.
    for (int kind = 0; kind < Console::PLANE_KINDS; ++kind)
        console.planesDowned[kind] = kind + 1;
    GameFigures figures;
    figures.shotsFired = 80;
    figures.shotsHit = 31;
    figures.bombsShot = 2;
    const std::string line = figures.summaryLine(console, true);
    EXPECT_EQ(line, "score=4321 seconds=95 shots=80 hits=31 soldiers=12 bombs=2 biplanes=1 "
                    "props=2 jets=3 busses=4 table=yes");
    struct Case {
        const char* key;
        bool found;
        int value;
    };
    // A key must match whole: "hit" is the start of "hits" and "core" the end of "score", and
    // neither is found. The word yes reads back as 1.
    for (const Case& c : {Case{"score", true, 4321}, Case{"busses", true, 4},
                          Case{"table", true, 1}, Case{"hit", false, 0}, Case{"core", false, 0}}) {
        // No case expects -1, so a lookup that reports success without storing a value is noticed.
        int value = -1;
        EXPECT_EQ(GameFigures::valueIn(line, c.key, value), c.found) << c.key;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.key;
        }
    }
    int value = 0;
    // Digits followed by something else are refused, not read as 12.
    EXPECT_FALSE(GameFigures::valueIn("score=12x", "score", value));
    // With no shots fired the percentage is 0 and nothing is divided by zero.
    EXPECT_EQ(GameFigures().hitPercent(), 0);
}

// A value is the whole rest of its word and a number an int holds; anything
// else is no value at all, never another number.
TEST(GameFigures, ASummaryValueIsTheWholeWordAndFitsAnInt)
{
    struct Case {
        std::string line;
        bool found;
        int value;
    };
    const Case cases[] = {
        {"score=2147483647", true, 2147483647},
        {"score=-2147483648", true, -2147483647 - 1},
        {"score=2147483648", false, 0},
        {"score=99999999999999999999", false, 0},
        {"score=-2147483649", false, 0},
        {std::string("score=7\0x table=yes", 19), false, 0},
        {"score=", false, 0},
    };
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(GameFigures::valueIn(c.line, "score", value), c.found) << c.line;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
}

// A game's end time is a count of seconds an int may not hold (past 2038):
// the same whole-word rule, from 0 up, with no sign.
TEST(GameFigures, ASummaryTimeIsAWholeNumberOfSeconds)
{
    struct Case {
        std::string line;
        bool found;
        long long value;
    };
    const Case cases[] = {
        {"score=5 ended=1767519000 table=yes", true, 1767519000},
        {"ended=4102444800", true, 4102444800LL},   // 2100, past an int
        {"ended=0", true, 0},
        {"ended=-1", false, 0},
        {"ended=+5", false, 0},
        {"ended=12x", false, 0},
        {"ended=", false, 0},
        {"ended=99999999999999999999", false, 0},
        {std::string("ended=7\0 1", 10), false, 0},
        {"score=5", false, 0},
    };
    for (const Case& c : cases) {
        std::time_t value = -1;
        EXPECT_EQ(GameFigures::timeIn(c.line, "ended", value), c.found) << c.line;
        EXPECT_EQ(static_cast<long long>(value), c.found ? c.value : -1) << c.line;
    }
}

namespace {

// Kills at points (x, y), `ticks` apart, each worth `points`.
struct StackKill {
    int x;
    int y;
    int points;
    int ticksBefore;
};

struct StackCase {
    const char* name;
    std::vector<StackKill> kills;
    int lifted;   // how many of the numbers started above their kill
};

// The box a live number covers: x from left to right, y from top, 8 high.
struct NumberBox {
    int left;
    int right;
    int top;
};

}   // namespace

// Numbers of kills close in place and time never cover each other, however
// many there are; numbers apart in place or time stay where their kill was.
TEST(ScorePopupStack, NumbersNeverCoverEachOther)
{
    std::vector<StackKill> tenAtOneSpot;
    for (int i = 0; i < 10; ++i)
        tenAtOneSpot.push_back({400, 300, 10, i % 3});
    std::vector<StackKill> thirtyTwoInOneTick;
    for (int i = 0; i < ScorePopups::SLOT_COUNT; ++i)
        thirtyTwoInOneTick.push_back({400 + (i % 3) * 6, 500, 100 + i, 0});
    const StackCase cases[] = {
        {"twoInOneTick", {{400, 300, 10, 0}, {400, 300, 10, 0}}, 1},
        {"tenAtOneSpot", tenAtOneSpot, 9},
        {"aFullRingInOneTick", thirtyTwoInOneTick, ScorePopups::SLOT_COUNT - 1},
        {"overlappingAcross", {{400, 300, 10, 0}, {414, 300, 10, 0}}, 1},
        {"besideEachOther", {{400, 300, 10, 0}, {416, 300, 10, 0}}, 0},
        {"oneDigitBesideFive", {{400, 300, 5, 0}, {424, 300, 10000, 0}}, 0},
        {"oneDigitUnderFive", {{400, 300, 5, 0}, {423, 300, 10000, 0}}, 1},
        {"aLineApartLater", {{400, 300, 10, 0}, {400, 300, 10, ScorePopups::LINE_STEP}}, 0},
        {"aboveTheNearerOne", {{400, 300, 10, 0}, {400, 300, 70, 10}, {400, 300, 20, 5}}, 1},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScorePopups popups;
        int score = 0;
        int lifted = 0;
        for (const StackKill& kill : c.kills) {
            for (int t = 0; t < kill.ticksBefore; ++t)
                popups.tick();
            Vertex at;
            at.x = static_cast<float>(kill.x);
            at.y = static_cast<float>(kill.y);
            score += kill.points;
            const int slot = popups.nextSlot;
            popups.scored(score, at);
            lifted += popups.slots[slot].y < kill.y - 12 ? 1 : 0;

            std::vector<NumberBox> boxes;
            for (const ScorePopups::Popup& p : popups.slots) {
                if (p.age >= ScorePopups::LIFE_TICKS)
                    continue;
                const int width = static_cast<int>(std::to_string(p.points).size()) * 8;
                boxes.push_back({p.x - width / 2, p.x - width / 2 + width, popups.drawnY(p)});
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const NumberBox& a = boxes[i];
                    const NumberBox& b = boxes[j];
                    const bool across = a.left < b.right && b.left < a.right;
                    const bool down = a.top < b.top + 8 && b.top < a.top + 8;
                    EXPECT_FALSE(across && down)
                        << "numbers at " << a.left << "," << a.top << " and " << b.left << ","
                        << b.top << " cover each other";
                }
        }
        EXPECT_EQ(lifted, c.lifted);
    }
}
