/*
 * Drives a Cannon through deploy, update and draw, and checks its public fields and the pixels it
 * leaves in a bitmap. The height is set by hand before deploy, which is given only the horizontal
 * position. update takes the target and settles aim, muzzle, crank, cooldown and damage, and draw
 * then paints from those fields, so the drawing tests call update first or write the fields
 * directly. Solid coloured pictures let single pixels show which part is on top, and the last test
 * repeats the aiming check with pictures from the game data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "defences/Cannon.h"
#include "defences/SmokeTrail.h"
#include "support/DefenceArt.h"
#include "support/Headless.h"

using art::at;

namespace {

constexpr float CX = 500.0f;
constexpr float CY = 690.0f;

// An upright gun with full health at (CX, CY), the start of the tests that need no pictures.
struct DeployedCannon {
    Cannon cannon;
    DeployedCannon()
    {
        cannon.position->y = CY;
        cannon.deploy(CX);
    }
};

}   // namespace

TEST(Cannon, ConstructsIdleAndDeployResetsHealthAndAim)
{
    Cannon cannon;
    EXPECT_EQ(cannon.health, -1);
    EXPECT_FALSE(cannon.deployed);
    EXPECT_EQ(cannon.cooldown, 0);
    ASSERT_NE(cannon.barrelBuffer, nullptr);
    EXPECT_EQ(cannon.barrelBuffer->w, 60);
    EXPECT_EQ(cannon.barrelBuffer->h, 120);
    for (const SmokeTrail* puff : cannon.smoke) {
        EXPECT_FALSE(puff->isActive());
    }

    cannon.aimAngle = 40;
    cannon.health = 3;
    cannon.deploy(321.5f);
    EXPECT_TRUE(cannon.deployed);
    EXPECT_EQ(cannon.health, 30);
    EXPECT_EQ(cannon.aimAngle, 0);
    EXPECT_EQ(cannon.position->x, 321.5f);
}

// The target is given as an offset from the gun. Screen y grows downwards, so a negative dy lies
// above it, and angle counts 256 units to the full turn, which makes 64 level.
struct AimCase {
    float dx, dy;
    int angle;
    bool facingLeft;
    float muzzleDx, muzzleDy;   // from the reference point
};

class CannonAim : public testing::TestWithParam<AimCase> {};

TEST_P(CannonAim, TurnsTheBarrelAndPlacesTheMuzzle)
{
    const AimCase& c = GetParam();
    DeployedCannon d;
    d.cannon.update(at(CX + c.dx, CY + c.dy));
    EXPECT_EQ(d.cannon.aimAngle, c.angle);
    EXPECT_EQ(d.cannon.facingLeft, c.facingLeft);
    // At 45 degrees to the right the 35 along the aim give (24.749, -24.749) and the 5 to the side
    // give (-3.536, -3.536), together (21.213, -28.284). A target at the same height on the left
    // mirrors x only.
    EXPECT_NEAR(d.cannon.muzzle->x, CX + c.muzzleDx, 0.01);
    EXPECT_NEAR(d.cannon.muzzle->y, CY + c.muzzleDy, 0.01);
    EXPECT_EQ(d.cannon.muzzle->z, 0.0f);
}

// 35 pixels out along the aim, 5 to the side away from the target.
INSTANTIATE_TEST_SUITE_P(
    Targets, CannonAim,
    testing::Values(AimCase{0, -300, 0, false, -5, -35},                // straight above
                    AimCase{100, -100, 32, false, 21.213f, -28.284f},   // 45 degrees up right
                    AimCase{-100, -100, 32, true, -21.213f, -28.284f},
                    AimCase{200, 0, 64, false, 35, -5},   // level
                    AimCase{-200, 0, 64, true, -35, -5},
                    AimCase{0, 0, 64, false, 35, -5},                     // on the gun: level too
                    AimCase{100, 100, 64, false, -28.284f, -21.213f}));   // below: drawn level

TEST(Cannon, GunnerCranksWithTheBarrelAndWrapsThroughNineSteps)
{
    DeployedCannon d;
    d.cannon.crankFrame = 8;
    const Vertex level = at(CX + 200, CY);
    const Vertex above = at(CX, CY - 200);
    const Vertex diagonal = at(CX + 100, CY - 100);
    struct Step {
        Vertex target;
        int crank;
    };
    // A growing aim angle moves the crank one frame forward, a shrinking one moves it one back,
    // and an unchanged angle leaves it alone. The size of the turn does not count: 0 to 64 is one
    // step, just like 0 to 32. The first entry wraps from 8 to 0, the second from 0 to 8.
    const Step steps[] = {{level, 0},    {above, 8},    {above, 8}, {diagonal, 0}, {level, 1},
                          {diagonal, 0}, {diagonal, 0}, {above, 8}, {level, 0}};
    int n = 0;
    for (const Step& s : steps) {
        d.cannon.update(s.target);
        EXPECT_EQ(d.cannon.crankFrame, s.crank) << "step " << n++;
    }
}

TEST(Cannon, CooldownRunsDownOnePerTickAndStopsAtZero)
{
    DeployedCannon d;
    d.cannon.cooldown = 50;
    d.cannon.update(at(CX, 0));
    EXPECT_EQ(d.cannon.cooldown, 49);
    for (int i = 0; i < 49; ++i) {
        d.cannon.update(at(CX, 0));
    }
    EXPECT_EQ(d.cannon.cooldown, 0);
    d.cannon.update(at(CX, 0));
    EXPECT_EQ(d.cannon.cooldown, 0);
}

// The smoke and repair themselves are tested with the shared gunnery code.
TEST(Cannon, UpdateTendsItsDamage)
{
    DeployedCannon d;
    // The timer wraps from 99 to 0 in this tick, which both repairs 3 points and starts puff 0.
    // The grey of 204 is 24 x 255 / 30, so it comes from the repaired health; the old 21 would
    // have given 178.
    d.cannon.health = 21;
    d.cannon.smokeTimer = 99;
    d.cannon.update(at(CX, 0));
    EXPECT_EQ(d.cannon.health, 24);
    EXPECT_EQ(d.cannon.smoke[0]->age, 1.0f);
    EXPECT_EQ(d.cannon.smoke[0]->red, 204);
}

namespace {

using art::SKY;
const art::Rgb BARREL = {200, 0, 0};
const art::Rgb SHIELD = {0, 200, 0};
const art::Rgb BASE = {0, 0, 200};
const art::Rgb GUNNERS[3] = {{200, 200, 0}, {0, 200, 200}, {200, 0, 200}};

// Solid pictures: a 40 x 50 barrel (buffer columns 10-49, rows 0-49 at rest),
// a 58 x 10 shield (buffer rows 50-59), an 84 x 20 base and 24 x 10 gunners.
struct CannonDrawing : testing::Test {
    Cannon cannon;
    BITMAP* dest = nullptr;

    void SetUp() override
    {
        cannon.barrelBitmap = art::solid(40, 50, BARREL);
        cannon.shieldBitmap = art::solid(58, 10, SHIELD);
        cannon.baseBitmap = art::solid(84, 20, BASE);
        for (int i = 0; i < 3; ++i) {
            cannon.gunnerFrames[i] = art::solid(24, 10, GUNNERS[i]);
        }
        cannon.position->y = 300.0f;
        cannon.deploy(200.0f);
        dest = art::solid(400, 400, SKY);
    }

    void TearDown() override
    {
        destroy_bitmap(cannon.barrelBitmap);
        destroy_bitmap(cannon.shieldBitmap);
        destroy_bitmap(cannon.baseBitmap);
        for (BITMAP* b : cannon.gunnerFrames) {
            destroy_bitmap(b);
        }
        destroy_bitmap(dest);
    }

    // Inside the fixture this name hides the at() that builds a Vertex, which is why the tests
    // below spell out art::at for targets.
    bool at(int x, int y, art::Rgb c) { return art::pixelIs(dest, x, y, c); }
};

}   // namespace

TEST_F(CannonDrawing, UprightBarrelStandsAboveThePivotWithShieldBaseAndGunner)
{
    cannon.update(art::at(200, 0));
    cannon.draw(dest);
    // Buffer at (170, 246): barrel rows 246-295, shield 296-305.
    EXPECT_TRUE(at(200, 245, SKY));
    EXPECT_TRUE(at(200, 246, BARREL));
    EXPECT_TRUE(at(180, 295, BARREL));
    EXPECT_TRUE(at(219, 295, BARREL));
    EXPECT_TRUE(at(179, 290, SKY));
    EXPECT_TRUE(at(220, 290, SKY));
    EXPECT_TRUE(at(171, 296, SHIELD));
    EXPECT_TRUE(at(228, 305, SHIELD));
    EXPECT_TRUE(at(200, 306, SKY));
    EXPECT_TRUE(at(158, 310, BASE));   // base from (158, 310), 84 x 20
    EXPECT_TRUE(at(241, 329, BASE));
    EXPECT_TRUE(at(157, 325, SKY));
    EXPECT_TRUE(at(200, 330, SKY));
    // The gunner's lower rows overlap the base, which begins at row 310, so finding the gunner's
    // colour at row 317 shows that it is painted after the base.
    EXPECT_TRUE(at(188, 308, GUNNERS[0]));   // gunner from (188, 308), 24 x 10
    EXPECT_TRUE(at(211, 317, GUNNERS[0]));
    EXPECT_TRUE(at(200, 307, SKY));
}

struct RecoilCase {
    int cooldown;
    int barrelTop;   // first barrel row on the battlefield
};

class CannonRecoil : public CannonDrawing, public testing::WithParamInterface<RecoilCase> {};

TEST_P(CannonRecoil, BarrelSlidesBackWithTheCooldown)
{
    cannon.update(art::at(200, 0));
    // Set after update, which would otherwise take one off before the drawing.
    cannon.cooldown = GetParam().cooldown;
    cannon.draw(dest);
    const int top = GetParam().barrelTop;
    EXPECT_TRUE(at(200, top - 1, SKY));
    EXPECT_TRUE(at(200, top, BARREL));
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, CannonRecoil,
                         testing::Values(RecoilCase{50, 264}, RecoilCase{25, 255},
                                         RecoilCase{3, 247}, RecoilCase{2, 246},
                                         RecoilCase{0, 246}));

TEST_F(CannonDrawing, LevelBarrelPointsTowardTheTargetOnEitherSide)
{
    cannon.update(art::at(390, 300));
    ASSERT_EQ(cannon.aimAngle, 64);
    cannon.draw(dest);
    // Turned level, the barrel leaves the column above the pivot free and reaches about 60 pixels
    // sideways, so one side is covered and the other is sky.
    EXPECT_TRUE(at(250, 300, BARREL));
    EXPECT_TRUE(at(150, 300, SKY));
    EXPECT_TRUE(at(200, 250, SKY));

    clear_to_color(dest, makecol(SKY.r, SKY.g, SKY.b));
    cannon.update(art::at(10, 300));
    ASSERT_TRUE(cannon.facingLeft);
    cannon.draw(dest);
    EXPECT_TRUE(at(150, 300, BARREL));
    EXPECT_TRUE(at(250, 300, SKY));
    EXPECT_TRUE(at(200, 250, SKY));
}

TEST_F(CannonDrawing, GunnerPictureFollowsTheCrankOnEitherSide)
{
    // The first and last crank of each group of three, as the picture index is crank / 3. The
    // frames go straight into the field because an update could move the crank, and no clearing is
    // needed since each solid picture covers the one before.
    const int cranks[] = {0, 2, 3, 5, 6, 8};
    for (int crank : cranks) {
        for (bool left : {false, true}) {
            cannon.crankFrame = crank;
            cannon.facingLeft = left;
            cannon.draw(dest);
            EXPECT_TRUE(at(190, 316, GUNNERS[crank / 3])) << crank << " " << left;
            EXPECT_TRUE(at(210, 309, GUNNERS[crank / 3])) << crank << " " << left;
        }
    }
}

TEST_F(CannonDrawing, DamageSmokeIsDrawnUnderTheGun)
{
    BITMAP* mask = art::solid(8, 8, {255, 255, 255});
    for (SmokeTrail* puff : cannon.smoke) {
        puff->maskBitmap = mask;
    }
    cannon.health = 0;       // black smoke
    cannon.smokeTimer = 9;   // the next tick starts trail 1
    cannon.update(art::at(200, 0));
    cannon.update(art::at(200, 0));
    ASSERT_TRUE(cannon.smoke[1]->isActive());
    cannon.smoke[1]->position->y = 100.0f;
    cannon.draw(dest);
    const int c = getpixel(dest, 200, 100);
    EXPECT_LT(getr(c), SKY.r);
    EXPECT_LT(getb(c), SKY.b);
    EXPECT_TRUE(at(200, 248, BARREL));
    destroy_bitmap(mask);
}

namespace {

BITMAP* loadTexture(const std::string& dir, const char* name)
{
    return load_bitmap((dir + "/Textures/" + name).c_str(), nullptr);
}

}   // namespace

// With the generated art: wherever the cannon aims, its barrel lies along the
// aim from the pivot, and no see-through magenta reaches the field.
TEST(CannonRealArt, BarrelLiesAlongTheAimOnEitherSide)
{
    const std::string dir = headless::gameDir();
    BITMAP* barrel = dir.empty() ? nullptr : loadTexture(dir, "canBar.bmp");
    // Only a missing barrel picture skips the test. Once it has loaded, the game data is taken to
    // be present and another missing picture is a failure.
    if (barrel == nullptr) {
        GTEST_SKIP() << "generated game data not found";
    }
    Cannon cannon;
    cannon.barrelBitmap = barrel;
    cannon.shieldBitmap = loadTexture(dir, "canShield.bmp");
    cannon.baseBitmap = loadTexture(dir, "canBase.bmp");
    const char* gunners[3] = {"gunner0.bmp", "gunner1.bmp", "gunner2.bmp"};
    for (int i = 0; i < 3; ++i) {
        cannon.gunnerFrames[i] = loadTexture(dir, gunners[i]);
        ASSERT_NE(cannon.gunnerFrames[i], nullptr);
    }
    ASSERT_NE(cannon.shieldBitmap, nullptr);
    ASSERT_NE(cannon.baseBitmap, nullptr);
    cannon.position->y = 200.0f;
    cannon.deploy(200.0f);

    const int sky = makecol(SKY.r, SKY.g, SKY.b);
    const Vertex targets[] = {art::at(200, 0), art::at(400, 0), art::at(0, 0), art::at(390, 200),
                              art::at(10, 200)};
    BITMAP* dest = create_bitmap(400, 400);
    for (const Vertex& target : targets) {
        cannon.update(target);
        clear_to_color(dest, sky);
        cannon.draw(dest);
        // 45 pixels out from the pivot (6 below the reference point).
        const double turn = cannon.aimAngle * 6.283185307 / 256.0;
        const double side = cannon.facingLeft ? -1.0 : 1.0;
        // Aim 32 is 45 degrees, so the point lies 45 x 0.7071 = 31.8 pixels across and up: (231,
        // 174) on the right and (168, 174) on the left.
        const int mx = static_cast<int>(200.0 + side * 45.0 * std::sin(turn));
        const int my = static_cast<int>(206.0 - 45.0 * std::cos(turn));
        int covered = 0;
        // One covered pixel in the 3 x 3 block is enough, which allows for rounding in the
        // rotation and for holes in the picture.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                covered += getpixel(dest, mx + dx, my + dy) != sky ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 0) << "aim " << cannon.aimAngle << " left " << cannon.facingLeft;
        int magenta = 0;
        for (int y = 0; y < dest->h; ++y) {
            for (int x = 0; x < dest->w; ++x) {
                // Magenta is the colour Allegro's masked drawing leaves out in true colour modes,
                // so one such pixel means that a picture was copied with its background.
                magenta += getpixel(dest, x, y) == makecol(255, 0, 255) ? 1 : 0;
            }
        }
        EXPECT_EQ(magenta, 0);
    }

    destroy_bitmap(dest);
    destroy_bitmap(cannon.barrelBitmap);
    destroy_bitmap(cannon.shieldBitmap);
    destroy_bitmap(cannon.baseBitmap);
    for (BITMAP* b : cannon.gunnerFrames) {
        destroy_bitmap(b);
    }
}
