/*
 * Follows a shell from firing through flight and burst to its end, and checks its drawing pixel by
 * pixel. fire() sets a fuse from the distance, zero or negative, and update() counts it up: the
 * shell flies while it is below zero, and the update that starts at zero makes the fragments, the
 * sound and the smoke. A target equal to the start gives a fuse of 0, so an explosion on the spot
 * takes the same path without the flight. Tests that compare speeds or count draws seed rand()
 * first, since both the flight jitter and the fragments use it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "defences/Shell.h"
#include "defences/SmokeTrail.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "support/DefenceArt.h"
#include "support/Seeds.h"
#include "world/RandomDraws.h"

using art::at;

namespace {

// Runs the shell the way the World does (only while active) and records when
// things happened, counting updates from 1.
struct Flight {
    int fuseAtFire;
    int moves;         // updates that moved the shell itself
    int burstUpdate;   // update after which the fragments exist
    int offUpdate;     // update that switched the shell off
};

Flight fly(Shell& shell, const Vertex& from, const Vertex& to)
{
    Flight f = {0, 0, 0, 0};
    shell.fire(from, to);
    f.fuseAtFire = shell.fuse;
    // Updates count from 1, so a 0 left in burstUpdate or offUpdate means that it did not happen.
    // The limit ends the loop if a shell never switches off.
    for (int n = 1; shell.active && n < 1000; ++n) {
        const float x = shell.position->x;
        const float y = shell.position->y;
        shell.update();
        if (shell.position->x != x || shell.position->y != y) {
            f.moves += 1;
        }
        // The check for 0 keeps the first update that shows a live fragment from being overwritten
        // by later ones.
        if (f.burstUpdate == 0 && shell.fragmentLive[0] == 1) {
            f.burstUpdate = n;
        }
        if (!shell.active) {
            f.offUpdate = n;
        }
    }
    return f;
}

struct ShellFlightCase {
    float dx, dy;
    bool sabot;
    Flight expected;
};

}   // namespace

class ShellFlight : public testing::TestWithParam<ShellFlightCase> {};

TEST_P(ShellFlight, FuseIsOneTickPerTenPixels)
{
    const ShellFlightCase& c = GetParam();
    Shell shell;
    shell.isSabot = c.sabot;
    // For 100 pixels the fuse starts at -10, and updates 1 to 9 move the shell while it counts to
    // -1. Update 10 brings it to 0 without a move, update 11 bursts it and update 25 switches it
    // off.
    const Flight f = fly(shell, at(300, 400), at(300 + c.dx, 400 + c.dy));
    EXPECT_EQ(f.fuseAtFire, c.expected.fuseAtFire);
    EXPECT_EQ(f.moves, c.expected.moves);
    EXPECT_EQ(f.burstUpdate, c.expected.burstUpdate);
    EXPECT_EQ(f.offUpdate, c.expected.offUpdate);
}

// The fuse is truncated: 305 pixels give 30 ticks, and 5 pixels give 0, which bursts at once like
// an explosion. The sabot gets -200 over a distance that gives a plain shell -10, then runs
// through the same steps.
INSTANTIATE_TEST_SUITE_P(
    Distances, ShellFlight,
    testing::Values(ShellFlightCase{100, 0, false, {-10, 9, 11, 25}},
                    ShellFlightCase{-183, -244, false, {-30, 29, 31, 45}},   // 305 pixels
                    ShellFlightCase{0, 0, false, {0, 0, 1, 15}},             // an explosion
                    ShellFlightCase{3, 4, false, {0, 0, 1, 15}},             // under one tick away
                    ShellFlightCase{0, -100, true, {-200, 199, 201, 215}}));   // sabot

TEST(Shell, FlightVelocityIsTenPixelsPerTickWithJitterXFirst)
{
    // The jitter draws steered to its ends: 0 of 0..19 gives +0.5, 19 gives -0.45.
    std::srand(seeds::seedForDraws({{20, 0}, {20, 19}}));
    const uint32_t drawsBefore = RandomDraws::count;

    Shell shell;
    Vertex from = at(100, 500);
    from.z = 0.0f;
    shell.fire(from, at(400, 100));   // 500 pixels away: 6 right, 8 up per tick

    // 300 / 500 x 10 = 6 plus 0.5, and -400 / 500 x 10 = -8 minus 0.45. With the vertical jitter
    // drawn first the result would be 5.55 and -7.5.
    EXPECT_FLOAT_EQ(shell.position->nx, 6.5f);
    EXPECT_FLOAT_EQ(shell.position->ny, -8.45f);
    EXPECT_EQ(shell.fuse, -50);
    EXPECT_TRUE(shell.active);
    EXPECT_EQ(RandomDraws::count - drawsBefore, 2u) << "a shot draws exactly two random numbers";

    shell.update();
    EXPECT_FLOAT_EQ(shell.position->x, 100.0f + shell.position->nx);
    EXPECT_FLOAT_EQ(shell.position->y, 500.0f + shell.position->ny);
}

TEST(Shell, ExplosionDrawsNoRandomNumberAndBurstsAtItsNextUpdateWhereItStands)
{
    Shell shell;
    // Neither this speed nor the 3.0 carried by the start point may survive; fire() has to write
    // zeros.
    shell.position->nx = 7.0f;   // left over from an earlier flight
    std::srand(99);
    const int first = std::rand();
    std::srand(99);

    Vertex spot = at(250, 600);
    spot.nx = 3.0f;
    shell.fire(spot, spot);
    EXPECT_EQ(shell.fuse, 0);
    EXPECT_EQ(shell.position->nx, 0.0f);
    EXPECT_EQ(shell.position->ny, 0.0f);
    EXPECT_EQ(std::rand(), first);
    for (int i = 0; i < Shell::FRAGMENT_COUNT; ++i) {
        EXPECT_EQ(shell.fragmentLive[i], -1);
    }

    std::srand(5);
    // Records the numbers the burst will draw, two per fragment with the one for across first, and
    // then the number after them. Seeding with 5 again replays the sequence, so afterBurst turns
    // up next only if the burst drew exactly that many.
    int r[2 * Shell::FRAGMENT_COUNT];
    for (int& v : r) {
        v = std::rand();
    }
    const int afterBurst = std::rand();
    std::srand(5);

    shell.update();
    EXPECT_EQ(shell.position->x, 250.0f);
    EXPECT_EQ(shell.position->y, 600.0f);
    EXPECT_EQ(shell.fuse, 1);
    EXPECT_EQ(std::rand(), afterBurst) << "a burst draws exactly 40 random numbers";
    for (int i = 0; i < Shell::FRAGMENT_COUNT; ++i) {
        const Vertex& f = *shell.fragments[i];
        // A draw is cut to 0..999 and becomes -5.00 to 4.99 pixels per tick. A draw of 700 gives
        // 2.0, which puts the fragment at 250 + 8 + 2 = 260.
        const float nx = static_cast<float>((r[2 * i] % 1000 - 500.0) / 100);
        const float ny = static_cast<float>((r[2 * i + 1] % 1000 - 500.0) / 100);
        EXPECT_EQ(shell.fragmentLive[i], 1);
        EXPECT_EQ(f.nx, nx);
        EXPECT_EQ(f.ny, ny);
        // Four steps of head start at the burst, one more in the same update.
        EXPECT_FLOAT_EQ(f.x, 250.0f + nx * 4 + nx);
        EXPECT_FLOAT_EQ(f.y, 600.0f + ny * 4 + ny);
    }
}

TEST(Shell, BurstRequestsTheFlakSoundAndStartsADarkCloudThatShowsAtOnce)
{
    SoundBank bank;
    Shell shell;
    shell.soundBank = &bank;
    shell.fire(at(80, 90), at(80, 90));
    // Not yet 0, because the sound belongs to the burst and not to the shot.
    EXPECT_NE(bank.sounds[9]->ticksSinceStart, 0);
    shell.update();
    EXPECT_EQ(bank.sounds[9]->ticksSinceStart, 0) << "flak sound pending";
    const SmokeTrail& cloud = *shell.smoke;
    EXPECT_TRUE(cloud.isActive());
    EXPECT_EQ(cloud.red, 50);
    EXPECT_EQ(cloud.green, 50);
    EXPECT_EQ(cloud.blue, 50);
    EXPECT_EQ(cloud.startSize, 10);
    EXPECT_EQ(cloud.endSize, 90);
    EXPECT_EQ(cloud.lifetime, 20.0f);
    // The cloud starts at age 1 and is aged once more within the same update.
    EXPECT_EQ(cloud.age, 2.0f);
    EXPECT_EQ(cloud.position->x, 80.0f);
    EXPECT_EQ(cloud.position->y, 90.0f);
}

TEST(Shell, SpentFragmentKeepsMovingAndFiringAnewTakesTheShellOver)
{
    Shell shell;
    shell.fire(at(10, 10), at(10, 10));
    shell.update();
    // 0 marks a spent fragment, as against 1 for a live one and -1 for none. It moves on but must
    // not come back to life.
    shell.fragmentLive[3] = 0;
    const float x = shell.fragments[3]->x;
    shell.update();
    EXPECT_FLOAT_EQ(shell.fragments[3]->x, x + shell.fragments[3]->nx);
    EXPECT_EQ(shell.fragmentLive[3], 0);

    // The shell is still active here. The new flight replaces the old one at once and sets the
    // fragments back to -1, so nothing of the earlier burst is left.
    shell.fire(at(500, 500), at(500, 300));
    EXPECT_TRUE(shell.active);
    EXPECT_EQ(shell.fuse, -20);
    EXPECT_EQ(shell.position->x, 500.0f);
    for (int i = 0; i < Shell::FRAGMENT_COUNT; ++i) {
        EXPECT_EQ(shell.fragmentLive[i], -1);
    }
}

struct ShellAngleCase {
    float dx, dy;
    int angle;
};

class ShellAngle : public testing::TestWithParam<ShellAngleCase> {};

// Shots are jittered and no seed is set, so the exact angles hold only because they come from the
// line to the target.
TEST_P(ShellAngle, HeadingBecomesASpriteAnglePointingLeftAtZero)
{
    Shell shell;
    shell.fire(at(500, 500), at(500 + GetParam().dx, 500 + GetParam().dy));
    EXPECT_EQ(shell.angle, GetParam().angle);
}

// The angle is (270 - heading) x 255 / 360, truncated toward zero, with heading 0 down and 90 to
// the right. Up is 90 x 255 / 360 = 63.75, so 63; heading 315 gives -31.875, so -31 and not a
// wrapped positive angle. An explosion has no direction and comes out like heading 0.
INSTANTIATE_TEST_SUITE_P(Headings, ShellAngle,
                         testing::Values(ShellAngleCase{-100, 0, 0}, ShellAngleCase{0, -100, 63},
                                         ShellAngleCase{100, 0, 127}, ShellAngleCase{0, 100, 191},
                                         ShellAngleCase{-100, 100, -31},   // heading 315
                                         ShellAngleCase{0, 0, 191}));      // an explosion

namespace {

using art::SKY;
const art::Rgb TIP = {250, 0, 0};
const art::Rgb TAIL = {0, 0, 250};

// A 16 x 16 shell picture whose left half (the tip: the art points left) is
// red and right half blue.
BITMAP* twoToneShell()
{
    BITMAP* b = art::solid(16, 16, TAIL);
    rectfill(b, 0, 0, 7, 15, makecol(TIP.r, TIP.g, TIP.b));
    return b;
}

}   // namespace

TEST(ShellDrawing, FlyingShellIsTheRotatedPictureCentredOnItsPosition)
{
    Shell shell;
    shell.shellBitmap = twoToneShell();
    shell.sabotBitmap = art::solid(16, 16, {0, 250, 0});
    BITMAP* dest = art::solid(200, 200, SKY);

    // 127 is almost the half turn of 128 units, which brings the tip from the left to the right.
    // The picture reaches about eight pixels to each side, so 111 lies outside it.
    shell.fire(at(100.6f, 100.4f), at(300, 100.4f));   // to the right: angle 127
    shell.draw(dest);
    EXPECT_TRUE(art::pixelIs(dest, 104, 100, TIP));
    EXPECT_TRUE(art::pixelIs(dest, 95, 100, TAIL));
    EXPECT_TRUE(art::pixelIs(dest, 100, 111, SKY));
    EXPECT_TRUE(art::pixelIs(dest, 111, 100, SKY));

    // Down and to the left: heading 315, a negative sprite angle.
    clear_to_color(dest, makecol(SKY.r, SKY.g, SKY.b));
    shell.fire(at(100, 100), at(0, 200));
    ASSERT_EQ(shell.angle, -31);
    shell.draw(dest);
    EXPECT_TRUE(art::pixelIs(dest, 96, 104, TIP));
    EXPECT_TRUE(art::pixelIs(dest, 104, 96, TAIL));

    // The picture is chosen at drawing time, so changing the flag after fire() is enough.
    shell.isSabot = true;
    clear_to_color(dest, makecol(SKY.r, SKY.g, SKY.b));
    shell.draw(dest);
    EXPECT_TRUE(art::pixelIs(dest, 100, 100, {0, 250, 0}));

    destroy_bitmap(dest);
    destroy_bitmap(shell.shellBitmap);
    destroy_bitmap(shell.sabotBitmap);
}

// A shell just past the left edge has its picture's corner at a negative x:
// the part on the bitmap is drawn where it belongs, without undefined shifts.
TEST(ShellDrawing, ShellPartlyOffTheLeftEdgeIsClippedInPlace)
{
    Shell shell;
    shell.shellBitmap = twoToneShell();
    BITMAP* dest = art::solid(200, 200, SKY);

    shell.fire(at(3.0f, 100.4f), at(300, 100.4f));   // corner at x = -5
    shell.draw(dest);
    // From -5 the picture runs to column 10: the tip covers 3 to 10, and of the tail columns 0 to
    // 2 remain visible.
    EXPECT_TRUE(art::pixelIs(dest, 7, 100, TIP));
    EXPECT_TRUE(art::pixelIs(dest, 0, 100, TAIL));
    EXPECT_TRUE(art::pixelIs(dest, 14, 100, SKY));

    destroy_bitmap(dest);
    destroy_bitmap(shell.shellBitmap);
}

TEST(ShellDrawing, LiveFragmentsAreThreePixelSquaresFadingToTheSky)
{
    Shell shell;
    shell.smoke->maskBitmap = art::solid(8, 8, {0, 0, 0});   // a cloud that shows nothing
    BITMAP* dest = art::solid(400, 400, {0, 0, 0});
    shell.fire(at(200, 200), at(200, 200));
    shell.update();
    for (int i = 0; i < Shell::FRAGMENT_COUNT; ++i) {
        // Fractions are dropped: 20.9 becomes 20 and the square covers 19 to 21. Rounding up would
        // uncover x - 1. At 15 pixels apart the squares cannot touch.
        shell.fragments[i]->x = 20.0f + 15 * i + 0.9f;
        shell.fragments[i]->y = 50.5f;
    }
    // A spent fragment is not drawn, so the black background must show in its place.
    shell.fragmentLive[7] = 0;

    // fuse 1: t = 1/30, red = green = trunc(246.5 + 5.17) = 251, blue = 246.
    const art::Rgb early = {251, 251, 246};
    shell.draw(dest);
    for (int i = 0; i < Shell::FRAGMENT_COUNT; ++i) {
        const int x = 20 + 15 * i;
        const art::Rgb inside = i == 7 ? art::Rgb{0, 0, 0} : early;
        EXPECT_TRUE(art::pixelIs(dest, x - 1, 49, inside)) << i;
        EXPECT_TRUE(art::pixelIs(dest, x + 1, 51, inside)) << i;
        EXPECT_TRUE(art::pixelIs(dest, x + 2, 50, {0, 0, 0})) << i;
        EXPECT_TRUE(art::pixelIs(dest, x, 52, {0, 0, 0})) << i;
    }

    // Fuse 14 is the last value drawn before an explosion's fifteenth update switches it off. The
    // bitmap began black and is not cleared, so sky colour here has been painted by the fragment.
    shell.fuse = 14;
    shell.draw(dest);
    EXPECT_TRUE(art::pixelIs(dest, 20, 50, SKY));

    destroy_bitmap(dest);
    destroy_bitmap(shell.smoke->maskBitmap);
}
