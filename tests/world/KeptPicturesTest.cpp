#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/Console.h"
#include "defences/Cannon.h"
#include "defences/MachineGunNest.h"
#include "env/Terrain.h"
#include "support/Headless.h"
#include "support/LiveDrawing.h"
#include "support/WorldFixture.h"

using worldtest::WorldTest;

namespace {

constexpr int KEPT_BATTLE_TICKS = 600;
constexpr int KEPT_FRAME_EVERY = 20;   // ticks between compared frames

// The player sweeps the crosshair across the field and back, firing the
// cannons and the nests in turns, so shells, rounds, cases, bursts, smoke,
// orks and planes fill the frames; rand() is seeded by the caller.
TickInput keptBattleInput(int tick)
{
    TickInput input;
    const int phase = tick % 200;
    input.mickeysX = phase < 100 ? 9 : -9;
    input.mickeysY = (tick / 50) % 2 ? 4 : -4;
    input.buttons = tick % 3 == 0 ? TickInput::LEFT_BUTTON : TickInput::RIGHT_BUTTON;
    return input;
}

// Plays the battle and, every few ticks, draws the frame with the kept
// pictures and as it was drawn before they were kept; the frames that differ.
int framesDifferingFromLive(World& world)
{
    BITMAP* kept = create_bitmap(world.backBuffer->w, world.backBuffer->h);
    int differing = 0;
    for (int t = 0; t < KEPT_BATTLE_TICKS; ++t) {
        world.tick(keptBattleInput(t));
        if (t % KEPT_FRAME_EVERY != 0)
            continue;
        world.draw();
        blit(world.backBuffer, kept, 0, 0, 0, 0, kept->w, kept->h);
        {
            headless::LiveDrawing live(world);
            world.draw();
        }
        const headless::FrameDifference d = headless::compareFrames(kept, world.backBuffer);
        EXPECT_EQ(d.pixels, 0) << "tick " << t << ", first at " << d.x << ", " << d.y;
        differing += d.pixels > 0;
    }
    destroy_bitmap(kept);
    return differing;
}

}   // namespace

TEST_F(WorldTest, KeptPicturesDrawTheFramesTheLiveDrawingDraws)
{
    EXPECT_EQ(framesDifferingFromLive(*world), 0);
}

TEST(KeptPictures, TheRealArtDrawsTheFramesTheLiveDrawingDraws)
{
    headless::start();
    const std::string dir = headless::gameDir();
    if (dir.empty() || access((dir + "/Textures/biPlane.bmp").c_str(), R_OK) != 0)
        GTEST_SKIP() << "the generated game data is not built";
    srand(1);
    World world;
    {
        headless::ScopedWorkingDir inData(dir);
        world.loadAssets();
    }
    ASSERT_NE(world.terrain->keptStrips[0], nullptr);
    ASSERT_NE(world.console->keptBackWithIcons, nullptr);
    for (const TurnedSprite* turns : world.turnedSprites)
        ASSERT_NE(turns, nullptr);
    EXPECT_EQ(framesDifferingFromLive(world), 0);
}

// The comparison itself: a kept picture spoilt by one pixel shows in the
// frame, against the live drawing, wherever it is drawn.
TEST_F(WorldTest, ASpoiltKeptPictureShowsAgainstTheLiveDrawing)
{
    BITMAP* spoilt[] = {world->terrain->keptStrips[world->terrain->waterFrame / 3],
                        world->console->keptBackWithIcons};
    for (BITMAP* picture : spoilt) {
        ASSERT_NE(picture, nullptr);
        // Low at the left, where nothing of the game's stands over either.
        const int x = 3;
        const int y = picture->h - 3;
        const int was = getpixel(picture, x, y);
        putpixel(picture, x, y, was ^ 0x0841);
        world->draw();
        BITMAP* kept = create_bitmap(world->backBuffer->w, world->backBuffer->h);
        blit(world->backBuffer, kept, 0, 0, 0, 0, kept->w, kept->h);
        {
            headless::LiveDrawing live(*world);
            world->draw();
        }
        EXPECT_EQ(headless::compareFrames(kept, world->backBuffer).pixels, 1);
        destroy_bitmap(kept);
        putpixel(picture, x, y, was);
    }
}
