// Replays of whole stretches of play from a known rand() seed, compared with a
// stored summary of the end state. They guard the order of every rand() call
// and of every step of the tick: one call more or less anywhere changes the
// summary.
//
// The expectations are what the game produced when its logic was complete and
// reviewed. To regenerate them, run
//   build/tests/flakline_tests --gtest_filter='Replay.*'
// and copy the "actual" summaries the failures print into the constants below.
// A deliberate change of the game's behaviour updates them in the same commit
// and says why in its message; an unexplained change is a fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "defences/MineField.h"
#include "defences/Shell.h"
#include "enemies/Ork.h"
#include "enemies/Plane.h"
#include "replay/StateChecksum.h"
#include "support/Headless.h"
#include "support/WorldFixture.h"
#include "world/RandomDraws.h"

namespace {

const char* const QUIET_RUN = "ticks=3000 score=100 threat=13 killed=10 downed=0/0/0/0"
                              " orks=155/1/0/44/0/0 planes=46/4/0/0 cannons=0 nests=0 mines=0"
                              " stock=2/2/1 sabots=5 checksum=3104624494";

const char* const SCRIPTED_GAME = "ticks=5476 score=5850 threat=178 killed=155 downed=10/2/0/0"
                                  " orks=168/2/6/5/0/19 planes=36/14/0/0 cannons=0 nests=0 mines=0"
                                  " stock=3/3/1 sabots=9 checksum=1601419216";

std::string summary(const World& world, int ticks)
{
    int orkStates[6] = {};
    int planeStates[4] = {};
    for (const Ork* ork : world.orks)
        ++orkStates[ork->state];
    for (const Plane* plane : world.planes)
        ++planeStates[plane->state];
    // The whole state to the last bit, and the number of draws made.
    const uint32_t checksum = StateChecksum::ofWorld(world);
    const Console& c = *world.console;
    char text[512];
    std::snprintf(text, sizeof text,
                  "ticks=%d score=%d threat=%d killed=%d downed=%d/%d/%d/%d "
                  "orks=%d/%d/%d/%d/%d/%d planes=%d/%d/%d/%d cannons=%d nests=%d mines=%d "
                  "stock=%d/%d/%d sabots=%d checksum=%u",
                  ticks, c.score, c.threat, c.orksKilled, c.planesDowned[0], c.planesDowned[1],
                  c.planesDowned[2], c.planesDowned[3], orkStates[0], orkStates[1], orkStates[2],
                  orkStates[3], orkStates[4], orkStates[5], planeStates[0], planeStates[1],
                  planeStates[2], planeStates[3], c.cannonsDeployed, c.nestsDeployed,
                  c.mineFieldsDeployed, c.mineFieldStock, c.nestStock, c.cannonStock, c.sabotRounds,
                  checksum);
    return text;
}

class Replay : public worldtest::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        srand(1);
        RandomDraws::count = 0;
        world->reset();
    }

    bool gameOver() const
    {
        return world->console->cannonsDeployed < 1 && world->console->nestsDeployed < 1;
    }
};

// One scripted input: from `tick` on, for `hold` ticks, the crosshair at
// (x, y) with these buttons and keys down.
struct Input {
    int tick;
    int hold;
    float x;
    float y;
    int buttons;
    int keyCode;   // 0: none
};

const Input SCRIPT[] = {
    {120, 2, 300.0f, 300.0f, 1, 0},         {260, 30, 420.0f, 250.0f, 2, 0},
    {505, 1, 400.0f, 200.0f, 0, KEY_SPACE}, {520, 2, 380.0f, 330.0f, 1, 0},
    {1010, 2, 330.0f, 400.0f, 0, KEY_1},    {1210, 2, 560.0f, 400.0f, 0, KEY_2},
    {1300, 60, 500.0f, 280.0f, 3, 0},       {2010, 2, 250.0f, 400.0f, 0, KEY_3},
    {2400, 40, 350.0f, 200.0f, 3, 0},
};

}   // namespace

TEST_F(Replay, AQuietRunOfThreeThousandTicks)
{
    constexpr int TICKS = 3000;
    for (int t = 0; t < TICKS; ++t)
        world->tick(TickInput());
    EXPECT_EQ(summary(*world, TICKS), QUIET_RUN);
}

TEST_F(Replay, AScriptedGameToItsEnd)
{
    constexpr int MAX_TICKS = 40000;
    int t = 0;
    // The deployed counts behind the test are recounted by every tick.
    do {
        TickInput input;
        // The scripted moments below take precedence over these.
        // The nests sweep the grass either side of the defences in bursts.
        if (t > 300 && t < 6000 && t % 50 < 20) {
            world->crosshair->x = t % 100 < 50 ? 360.0f : 540.0f;
            world->crosshair->y = 715.0f;
            input.buttons = 2;
        }
        // A shot every 25 ticks at the first plane in the air keeps the
        // combat and the scoring busy.
        if (t > 100 && t < 6000 && t % 25 == 0) {
            for (const Plane* plane : world->planes) {
                if (plane->state == Plane::FLYING) {
                    // Lead the plane by the shell's flight time, 10 pixels a tick.
                    const float flight = (688.0f - plane->position.y) / 10.0f;
                    world->crosshair->x = plane->position.x + flight * plane->position.nx;
                    world->crosshair->y = plane->position.y + flight * plane->position.ny;
                    input.buttons = 1;
                    break;
                }
            }
        }
        for (const Input& moment : SCRIPT) {
            if (t >= moment.tick && t < moment.tick + moment.hold) {
                world->crosshair->x = moment.x;
                world->crosshair->y = moment.y;
                input.buttons = moment.buttons;
                if (moment.keyCode)
                    input.press(moment.keyCode);
            }
        }
        world->tick(input);
        ++t;
    } while (t < MAX_TICKS && !gameOver());
    ASSERT_TRUE(gameOver()) << "no game over in " << MAX_TICKS << " ticks";
    EXPECT_EQ(summary(*world, t), SCRIPTED_GAME);
}
