// The flight of torn-off pieces, shared by gibbed orks and wrecked planes; the
// Ork and Plane tests only check the depths, splashes and parking they pass.
#include <gtest/gtest.h>

#include "enemies/EnemyPieces.h"
#include "env/Terrain.h"
#include "support/DefenceArt.h"
#include "support/Headless.h"

using art::at;

namespace {

constexpr int COUNT = 6;   // five spinning one way, one the other
constexpr float SINK_DEPTH = 15.0f;
constexpr int SPLASH_SIZE = 8;
constexpr float PARKED_Y = 823.0f;

struct FlightCase {
    const char* name;
    float x;
    int landingTick;
    float restY;
    int splashes;
};

class PieceFlight : public testing::TestWithParam<FlightCase> {};

}   // namespace

// From rest at y 700 the pieces fall 1.9, 3.705, 5.42, 7.05, 8.60, 10.07
// pixels in the first ticks: past their line at 713 in tick 4 over the grass,
// past 713 + 15 in tick 6 over the water.
TEST_P(PieceFlight, FallsUntilItRestsOrSinksThenStopsSpinning)
{
    const FlightCase& c = GetParam();
    headless::start();
    Terrain terrain;
    Vertex pieces[COUNT];
    bool landed[COUNT] = {};
    int angles[COUNT] = {};
    for (Vertex& p : pieces) {
        p = at(c.x, 700);
        p.z = 713.0f;
        p.nx = 0.0f;
        p.ny = 0.0f;
    }
    for (int t = 1; t <= c.landingTick; ++t) {
        EXPECT_FALSE(landed[0]) << c.name << ": landed before tick " << t;
        enemyPieces::fly(pieces, landed, angles, COUNT, terrain, SINK_DEPTH, SPLASH_SIZE, PARKED_Y);
    }
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_TRUE(landed[i]) << c.name << " piece " << i;
        EXPECT_EQ(pieces[i].y, c.restY) << c.name << " piece " << i;
    }
    // Piece i turns 2i + 5 units a tick, the sixth and later the other way,
    // the landing tick included.
    EXPECT_EQ(angles[0], 5 * c.landingTick) << c.name;
    EXPECT_EQ(angles[4], 13 * c.landingTick) << c.name;
    EXPECT_EQ(angles[5], -15 * c.landingTick) << c.name;

    enemyPieces::fly(pieces, landed, angles, COUNT, terrain, SINK_DEPTH, SPLASH_SIZE, PARKED_Y);
    EXPECT_EQ(angles[0], 5 * c.landingTick) << c.name << ": a landed piece stops spinning";
    EXPECT_EQ(pieces[0].y, c.restY) << c.name << ": a landed piece stops moving";

    int splashes = 0;
    for (int i = 0; i < Terrain::SPLASH_COUNT; ++i) {
        if (terrain.splashAges[i] > 0) {
            ++splashes;
            EXPECT_EQ(terrain.splashSizes[i], SPLASH_SIZE);
            EXPECT_EQ(terrain.splashPositions[i]->x, c.x);
        }
    }
    EXPECT_EQ(splashes, c.splashes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ground, PieceFlight,
                         testing::Values(FlightCase{"grass", 400.0f, 4, 713.0f, 0},
                                         FlightCase{"water", 60.0f, 6, PARKED_Y, COUNT}));
