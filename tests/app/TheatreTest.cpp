// The theatre: a recorded game watched on a stage of its own. It starts at its
// start point, skips ahead and back onto the wanted tick in the state a
// straight playback reaches there, keeps its speeds and pause, gives the
// player's rand() back untouched, and the title page's demo comes after 30 s
// of idle ticks and goes at the first input. A run that watched, then played,
// verifies from its own recording.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "app/Theatre.h"
#include "app/WatchPace.h"
#include "console/Console.h"
#include "input/PadButton.h"
#include "input/ScriptedInput.h"
#include "input/WatchControls.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "replay/StateChecksum.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScratchFolder.h"
#include "world/RandomDraws.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr uint32_t THEATRE_BATTLE_TICKS = 2400;   // over a minute and a half of battle
constexpr int THEATRE_MICKEYS_PER_PIXEL = 2;      // at the start mouse speed

TickInput theatreMoved(int x, int y)
{
    TickInput input;
    input.mickeysX = x;
    input.mickeysY = y;
    return input;
}

TickInput theatreButtons(int held)
{
    TickInput input;
    input.buttons = held;
    return input;
}

// Into the corner, out to (x, y), pressed and released there.
std::vector<TickInput> theatreClickAt(int x, int y)
{
    return {theatreMoved(-5000, -5000),
            theatreMoved(x * THEATRE_MICKEYS_PER_PIXEL, y * THEATRE_MICKEYS_PER_PIXEL),
            theatreButtons(TickInput::LEFT_BUTTON), theatreButtons(0)};
}

std::vector<TickInput> theatreJoin(std::vector<TickInput> a, const std::vector<TickInput>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A few idle ticks on the title page, Start, then a battle the script
// sweeps and fires at.
std::vector<TickInput> theatreBattle()
{
    std::vector<TickInput> inputs(5);
    inputs = theatreJoin(inputs, theatreClickAt(900, 180));
    for (uint32_t t = 0; t < THEATRE_BATTLE_TICKS; t++) {
        TickInput input =
            theatreMoved(static_cast<int>(t % 41) * 5 - 100, static_cast<int>(t % 29) * 3 - 42);
        if (t % 15 < 4)
            input.buttons = TickInput::LEFT_BUTTON;
        inputs.push_back(input);
    }
    return inputs;
}

class TheatreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch.folder.empty());
        mkdir(scratch.file("replays").c_str(), 0700);
        // A recording made from the start a fresh process has.
        std::srand(1);
        Menu& recorded = headless::newMenu();
        recorded.writesFiles = false;
        Recorder recorder(recorded, "test");
        ScriptedInput source(theatreBattle());
        FrameLoop(recorded, source, &recorder).runUnpaced();
        path = scratch.file("game.flr");
        std::string problem;
        ASSERT_TRUE(recorder.finish(path, problem)) << problem;
        ASSERT_TRUE(ReplayFile::load(path, replay, problem)) << problem;
        player = &headless::newMenu();
        player->writesFiles = false;
    }

    // The state a playback reaches after `ticks` ticks from a fresh start,
    // with rand() as a fresh process has it; the test's own state comes back.
    uint32_t straightSum(uint32_t ticks)
    {
        static char state[Theatre::RANDOM_STATE_BYTES];
        char* before = initstate(1, state, sizeof state);
        const uint32_t drawsBefore = RandomDraws::count;
        uint32_t sum = 0;
        {
            headless::ScopedWorkingDir inData(headless::gameDataFolder());
            Menu menu;
            Playback playback(menu, replay);
            FrameLoop loop(menu, playback, nullptr);
            for (uint32_t i = 0; i < ticks; i++)
                loop.runTick();
            sum = StateChecksum::of(menu, true);
        }
        setstate(before);
        RandomDraws::count = drawsBefore;
        return sum;
    }

    // One paced tick with `controls` held.
    void hold(Theatre& theatre, unsigned controls, int ticks = 1)
    {
        for (int i = 0; i < ticks; i++)
            theatre.tick(TickInput(), controls, *player);
    }
    void press(Theatre& theatre, unsigned controls)
    {
        hold(theatre, controls);
        hold(theatre, 0);
    }

    ScratchFolder scratch{"theatre"};
    headless::ScopedWorkingDir inData{headless::gameDataFolder()};
    ReplayFile replay;
    std::string path;
    Menu* player = nullptr;
};

TEST_F(TheatreTest, WatchingStartsAtTheStartPointInTheStateOfAPlaybackThere)
{
    Theatre theatre(scratch.file("replays"), "");
    // The recorded game's game-over page asks for a name by the player's
    // table, as --verify reads it.
    player->highScores[0] = -1;
    for (uint32_t start : {0u, 300u}) {
        theatre.open(replay, start, Theatre::Watching, *player);
        ASSERT_TRUE(theatre.showing());
        EXPECT_EQ(theatre.now(), start);
        EXPECT_EQ(theatre.stage->screenState, start == 0 ? Menu::MainMenu : Menu::Playing);
        EXPECT_EQ(theatre.stateChecksum(), straightSum(start));
        EXPECT_EQ(theatre.playback->firstMismatch, 0u);
        EXPECT_FALSE(theatre.stage->writesFiles);
        EXPECT_EQ(theatre.stage->highScores[0], -1);
        EXPECT_EQ(std::string(theatre.stage->highNames[9]), player->highNames[9]);
    }
    // A file opened from its path stands where its battle starts, the tick
    // after the click on Start (five idle ticks, then four of the click), as
    // the replay names it; so does a demo.
    for (const Theatre::Kind kind : {Theatre::Watching, Theatre::Demo}) {
        std::string problem;
        ASSERT_TRUE(theatre.open(path, kind, *player, problem)) << problem;
        EXPECT_EQ(theatre.now(), 9u);
        EXPECT_EQ(theatre.now(), replay.watchStart());
        EXPECT_EQ(theatre.endTick, replay.watchEnd());
        EXPECT_EQ(theatre.stage->screenState, Menu::Playing);
        EXPECT_EQ(theatre.stage->world->console->ticks, 0);
        EXPECT_EQ(theatre.stateChecksum(), straightSum(9));
    }
    // A replay that names no battle: the demo finds the first.
    theatre.open(replay, 0, Theatre::Demo, *player);
    EXPECT_EQ(theatre.now(), 9u);
}

TEST_F(TheatreTest, SkipsLandOnTheWantedTickInTheStateOfAStraightPlayback)
{
    Theatre theatre(scratch.file("replays"), "");
    theatre.open(replay, 0, Theatre::Watching, *player);
    hold(theatre, 0, 40);
    ASSERT_EQ(theatre.now(), 40u);
    const struct {
        unsigned controls;
        uint32_t tick;
    } steps[] = {
        {WatchControls::Ahead | WatchControls::Longer, 790},   // 30 s ahead
        {WatchControls::Ahead, 917},                           // 5 s, after the release's tick
        {WatchControls::Back, 794},                            // 5 s back
        {WatchControls::Back | WatchControls::Longer, 46},     // 30 s back
        {WatchControls::Back | WatchControls::Longer, 0},      // not before the start
        {WatchControls::Ahead | WatchControls::Longer, 752},
        {WatchControls::Home, 0},
    };
    for (const auto& step : steps) {
        // The press skips, and the same tick then plays one tick at 1x;
        // the release plays another.
        hold(theatre, step.controls);
        EXPECT_EQ(theatre.now(), step.tick + 1) << "after controls " << step.controls;
        EXPECT_EQ(theatre.stateChecksum(), straightSum(theatre.now()))
            << "after controls " << step.controls;
        hold(theatre, 0);
    }
    EXPECT_EQ(theatre.playback->firstMismatch, 0u);
    // Ahead past the end stops at the end, where the picture stands.
    theatre.skipTo(replay.tickCount + 500);
    EXPECT_EQ(theatre.now(), replay.tickCount);
    EXPECT_TRUE(theatre.atEnd());
    hold(theatre, 0, 5);
    EXPECT_EQ(theatre.now(), replay.tickCount);
    EXPECT_TRUE(theatre.showing());
    EXPECT_EQ(theatre.playback->firstMismatch, 0u);
}

TEST_F(TheatreTest, SpeedsAndPauseOverAScriptedSequence)
{
    Theatre theatre(scratch.file("replays"), "");
    theatre.open(replay, 0, Theatre::Watching, *player);
    // Each step: the controls pressed for one paced tick and released,
    // then 20 paced ticks; the ticks played over all 22.
    const struct {
        unsigned controls;
        uint32_t played;
        const char* speed;
    } steps[] = {
        {0, 22, "1x"},
        {WatchControls::Faster, 44, "2x"},
        {WatchControls::Faster, 88, "4x"},
        {WatchControls::Faster, 176, "8x"},
        {WatchControls::Faster, 176, "8x"},   // no faster than 8x
        {WatchControls::Slower, 88, "4x"},
        {WatchControls::Slower, 44, "2x"},
        {WatchControls::Slower, 22, "1x"},
        {WatchControls::Slower, 11, "1/2x"},
        {WatchControls::Slower, 11, "1/2x"},   // no slower than 1/2x
        {WatchControls::Pause, 0, "1/2x"},     // paused on its press
        {0, 0, "1/2x"},
        {WatchControls::Pause, 11, "1/2x"},
        {WatchControls::Faster, 22, "1x"},
    };
    for (const auto& step : steps) {
        const uint32_t before = theatre.now();
        press(theatre, step.controls);
        hold(theatre, 0, 20);
        EXPECT_EQ(theatre.now() - before, step.played) << "at " << step.speed;
        EXPECT_STREQ(theatre.pace.name(), step.speed);
    }
    EXPECT_EQ(theatre.playback->firstMismatch, 0u);
    // Esc, or a tick's own Esc key, goes back; the player's page is as it was.
    player->screenState = Menu::Scores;
    theatre.tick(TickInput().press(KEY_ESC), 0, *player);
    EXPECT_FALSE(theatre.showing());
    EXPECT_EQ(player->screenState, Menu::Scores);
}

// The bar's back button's corner, in the back button's green while shown.
bool theatreBarShown(Theatre& theatre)
{
    theatre.draw();
    return getpixel(theatre.picture(), SCREEN_W - Console::PANEL_WIDTH - 1, SCREEN_H - 1) ==
           makecol(55, 255, 55);
}

TEST_F(TheatreTest, TheBarHidesAfterTwoQuietSecondsAndItsBackButtonLeaves)
{
    Theatre theatre(scratch.file("replays"), "");
    theatre.open(replay, 0, Theatre::Watching, *player);
    EXPECT_TRUE(theatreBarShown(theatre));
    hold(theatre, 0, Theatre::BAR_SHOWN - 1);
    EXPECT_TRUE(theatreBarShown(theatre));
    hold(theatre, 0);
    EXPECT_FALSE(theatreBarShown(theatre));
    theatre.tick(theatreMoved(3, 0), 0, *player);   // any input brings it back
    EXPECT_TRUE(theatreBarShown(theatre));

    // The pointer to the bottom right, where the back button is, and a
    // click there: pressed, then released.
    const uint32_t before = theatre.now();
    theatre.tick(theatreMoved(5000, 5000), 0, *player);
    theatre.tick(theatreButtons(TickInput::LEFT_BUTTON), 0, *player);
    EXPECT_TRUE(theatre.showing());
    EXPECT_EQ(theatre.now(), before + 2);   // the recorded game took none of it
    theatre.tick(theatreButtons(0), 0, *player);
    EXPECT_FALSE(theatre.showing());
}

// The keyboard as the library holds it: the watching's keys by their bits,
// any other key for the demo, and the display's own keys not at all (F12's
// screenshot of a demo shows the demo).
TEST(WatchControls, ReadsTheWatchingKeysAndLeavesTheDisplaysAlone)
{
    const struct {
        std::vector<int> held;
        unsigned controls;
    } cases[] = {
        {{KEY_SPACE}, WatchControls::Pause},
        {{KEY_EQUALS}, WatchControls::Faster},
        {{KEY_MINUS_PAD}, WatchControls::Slower},
        {{KEY_RSHIFT, KEY_LEFT}, WatchControls::Back | WatchControls::Longer},
        {{KEY_HOME}, WatchControls::Home},
        {{KEY_ESC}, WatchControls::Leave},
        {{KEY_Q}, WatchControls::OtherKey},
        {{KEY_ENTER}, WatchControls::OtherKey},
        {{KEY_F12}, 0},
        {{KEY_F11}, 0},
        {{KEY_ALT, KEY_ENTER}, 0},
    };
    for (const auto& c : cases) {
        for (int code : c.held)
            key[code] = 1;
        EXPECT_EQ(WatchControls::read(), c.controls) << "with key " << c.held.back();
        for (int code : c.held)
            key[code] = 0;
    }
}

// --replay ends the run at the recording's end, on the recording's own last
// picture: no bar over it, whatever the watching showed before.
TEST_F(TheatreTest, TheCommandLinesReplayEndsTheRunOnItsLastPicture)
{
    Theatre theatre(scratch.file("replays"), "");
    theatre.open(replay, 0, Theatre::CommandLine, *player);
    theatre.skipTo(replay.tickCount - 3);
    hold(theatre, WatchControls::Pause);   // paused: the bar stays up
    EXPECT_TRUE(theatreBarShown(theatre));
    hold(theatre, 0);
    hold(theatre, WatchControls::Pause);
    hold(theatre, 0, 5);
    EXPECT_TRUE(player->quitRequested);
    EXPECT_EQ(theatre.now(), replay.tickCount);
    EXPECT_TRUE(theatre.showing());
    EXPECT_FALSE(theatreBarShown(theatre));
}

// The pad's shoulders change the speed; from the devices, a pad button bound
// to the space bar's action (the sabot, on the left shoulder) does not also
// pause, as the tick's own space bit would for a scripted source.
TEST_F(TheatreTest, ThePadsShouldersChangeTheSpeedAndNothingElse)
{
    EXPECT_EQ(WatchControls::ofPad(PadButton::bit(PadButton::LeftShoulder)), WatchControls::Slower);
    EXPECT_EQ(WatchControls::ofPad(PadButton::bit(PadButton::RightShoulder)),
              WatchControls::Faster);
    EXPECT_EQ(WatchControls::ofPad(PadButton::bit(PadButton::A)), WatchControls::OtherKey);
    EXPECT_EQ(WatchControls::ofPad(0), 0u);

    Theatre theatre(scratch.file("replays"), "");
    theatre.open(replay, 0, Theatre::Watching, *player);
    const unsigned fromPad = WatchControls::Slower | WatchControls::Given;
    theatre.tick(TickInput().press(KEY_SPACE), fromPad, *player);
    EXPECT_FALSE(theatre.paused);
    EXPECT_STREQ(theatre.pace.name(), "1/2x");
    theatre.tick(TickInput().press(KEY_SPACE), 0, *player);   // a script's space pauses
    EXPECT_TRUE(theatre.paused);
}

TEST(WatchPace, HalfSpeedPlaysEverySecondTickAndAChangeDropsTheHalfOwed)
{
    WatchPace pace;
    pace.slower();
    std::vector<int> due;
    for (int i = 0; i < 4; i++)
        due.push_back(pace.ticksDue());
    EXPECT_EQ(due, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(pace.ticksDue(), 0);
    pace.slower();   // already the slowest: the half owed goes
    EXPECT_EQ(pace.ticksDue(), 0);
}

TEST_F(TheatreTest, ThePlayersRandomDrawsGoOnAsIfNothingWasWatched)
{
    std::srand(77);
    RandomDraws::count = 500;
    const int expected[3] = {std::rand(), std::rand(), std::rand()};
    std::srand(77);
    Theatre theatre(scratch.file("replays"), "");
    theatre.open(replay, 100, Theatre::Watching, *player);
    hold(theatre, 0, 30);
    press(theatre, WatchControls::Back);
    press(theatre, WatchControls::Ahead | WatchControls::Longer);
    theatre.leave(*player);
    EXPECT_EQ(RandomDraws::count, 500u);
    for (int value : expected)
        EXPECT_EQ(std::rand(), value);
}

TEST_F(TheatreTest, AMarkOnTheScoresPageThatCannotPlaySaysWhyAndNothingIsDeleted)
{
    const std::string best = scratch.file("replays/best-" + std::to_string(player->highScores[9]) +
                                          "-20270101-120000.flr");
    std::system(("head -c 100 '" + path + "' > '" + best + "'").c_str());
    Theatre theatre(scratch.file("replays"), "");
    player->screenState = Menu::Scores;
    theatre.afterTick(*player);
    ASSERT_EQ(player->watchList.marks.size(), 2u);
    const WatchList::Mark* top = player->watchList.markOf(9);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->replay.state, KeptReplays::Damaged);
    EXPECT_EQ(player->watchList.markOf(WatchList::LAST_RUN)->replay.state, KeptReplays::Missing);

    // The top row is clicked: one line says why, the page stays.
    const PageLayout page(player->titleBitmap);
    const int topRowY = page.backTop - 100 - 30 * 10;
    ScriptedInput click(theatreClickAt(page.titleWidth + 60, topRowY + 3));
    FrameLoop loop(*player, click, nullptr);
    loop.theatre = &theatre;
    loop.runUnpaced();
    EXPECT_FALSE(theatre.showing());
    EXPECT_EQ(player->screenState, Menu::Scores);
    EXPECT_FALSE(player->watchList.problem.empty());
    EXPECT_EQ(player->watchList.problem, top->replay.reason);
    struct stat info;
    EXPECT_EQ(stat(best.c_str(), &info), 0);
}

// The title page left alone for 30 s of ticks plays the demo; one key ends
// it, and the title page's next tick is its own. The demo's ticks keep
// nothing: no score, no settings, no file in the replays folder.
TEST_F(TheatreTest, TheIdleTitlePagePlaysTheDemoUntilAKey)
{
    Theatre theatre(scratch.file("replays"), path);
    std::vector<TickInput> inputs(Menu::ATTRACT_IDLE_TICKS - 1);
    ScriptedInput idle(inputs);
    FrameLoop loop(*player, idle, nullptr);
    loop.theatre = &theatre;
    loop.runUnpaced();
    EXPECT_FALSE(theatre.showing());
    ScriptedInput last(std::vector<TickInput>(1));
    FrameLoop one(*player, last, nullptr);
    one.theatre = &theatre;
    one.runTick();
    ASSERT_TRUE(theatre.showing());
    EXPECT_EQ(theatre.kind, Theatre::Demo);
    EXPECT_TRUE(theatre.stage->world->soundBank->announcementsMuted);

    const int scores[10] = {player->highScores[0], player->highScores[9]};
    ScriptedInput demo(theatreJoin(std::vector<TickInput>(200), {TickInput().press(KEY_A)}));
    FrameLoop watching(*player, demo, nullptr);
    watching.theatre = &theatre;
    for (int i = 0; i < 200; i++)
        watching.runTick();
    ASSERT_TRUE(theatre.showing());
    EXPECT_GT(theatre.stage->world->console->ticks, 190);
    watching.runTick();   // the key
    EXPECT_FALSE(theatre.showing());
    EXPECT_EQ(player->screenState, Menu::MainMenu);
    EXPECT_FALSE(player->keyWasDown[KEY_A]);   // the key never reached the title page
    EXPECT_EQ(player->highScores[0], scores[0]);
    EXPECT_EQ(player->highScores[9], scores[1]);
    EXPECT_FALSE(player->scoreToKeep || player->optionsToKeep || player->lastGameToKeep);
    EXPECT_EQ(scratch.names(), (std::vector<std::string>{"game.flr", "replays"}));

    // Left alone again, the next demo ends by itself after its minute.
    ScriptedInput again(std::vector<TickInput>(Menu::ATTRACT_IDLE_TICKS + 1));
    FrameLoop wait(*player, again, nullptr);
    wait.theatre = &theatre;
    wait.runUnpaced();
    ASSERT_TRUE(theatre.showing());
    ScriptedInput minute(std::vector<TickInput>(Theatre::DEMO_LENGTH + 1));
    FrameLoop play(*player, minute, nullptr);
    play.theatre = &theatre;
    play.runUnpaced();
    EXPECT_FALSE(theatre.showing());
    EXPECT_EQ(player->screenState, Menu::MainMenu);

    // Switched off, the title page stays.
    player->attract = false;
    ScriptedInput off(std::vector<TickInput>(Menu::ATTRACT_IDLE_TICKS * 2));
    FrameLoop stay(*player, off, nullptr);
    stay.theatre = &theatre;
    stay.runUnpaced();
    EXPECT_FALSE(theatre.showing());
}

// A run that saw the demo and watched its last run from the scores page,
// then played, replays from its own recording as --verify plays it.
TEST_F(TheatreTest, ARunThatWatchedThenPlayedVerifiesFromItsRecording)
{
    const std::string lastRun = scratch.file("replays/last.flr");
    std::system(("cp '" + path + "' '" + lastRun + "'").c_str());
    std::srand(1);
    Menu& run = headless::newMenu();
    run.writesFiles = false;
    Recorder recorder(run, "test");
    Theatre theatre(scratch.file("replays"), path);

    const PageLayout page(run.titleBitmap);
    const int lastRunY = page.backTop - 100 - 30 + 30 + 18 * 4;
    std::vector<TickInput> inputs(Menu::ATTRACT_IDLE_TICKS + 100);   // the demo for 100 ticks
    inputs = theatreJoin(inputs, std::vector<TickInput>{TickInput().press(KEY_B)});   // ends it
    inputs = theatreJoin(
        inputs, theatreClickAt(page.titleWidth + 100, page.mainButtonTop(3) + 50));   // Scores
    inputs = theatreJoin(
        inputs, theatreClickAt(page.titleWidth + 60, lastRunY + 3));   // watch the last run
    inputs = theatreJoin(inputs, std::vector<TickInput>(300));
    inputs = theatreJoin(inputs, std::vector<TickInput>{TickInput().press(KEY_ESC)});   // back
    inputs =
        theatreJoin(inputs, theatreClickAt(page.titleWidth + 10, page.backTop + 5));   // main menu
    inputs = theatreJoin(inputs, theatreBattle());
    ScriptedInput source(inputs);
    FrameLoop loop(run, source, &recorder);
    loop.theatre = &theatre;
    bool demoSeen = false;
    bool watchSeen = false;
    while (!source.finished()) {
        loop.runTick();
        demoSeen = demoSeen || (theatre.showing() && theatre.kind == Theatre::Demo);
        watchSeen = watchSeen || (theatre.showing() && theatre.kind == Theatre::Watching);
    }
    EXPECT_TRUE(demoSeen);
    EXPECT_TRUE(watchSeen);
    // The battle was played (to its end or not): the rand() it drew was
    // the player's own.
    EXPECT_NE(run.screenState, Menu::MainMenu);
    const std::string mine = scratch.file("mine.flr");
    std::string problem;
    ASSERT_TRUE(recorder.finish(mine, problem)) << problem;

    ReplayFile recorded;
    ASSERT_TRUE(ReplayFile::load(mine, recorded, problem)) << problem;
    std::srand(1);
    Menu& verify = headless::newMenu();
    Playback playback(verify, recorded);
    FrameLoop(verify, playback, nullptr).runUnpaced();
    EXPECT_EQ(playback.firstMismatch, 0u);
    EXPECT_EQ(playback.ticksPlayed, recorded.tickCount);
    EXPECT_EQ(verify.world->console->score, run.world->console->score);
    EXPECT_GT(run.world->console->ticks, 500);
}

}   // namespace
