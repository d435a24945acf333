// The game's logic speed without drawing. BM_BattleAtHighThreat is where it
// works hardest: the battle scenario (tests/scenarios) played back tick by
// tick as --verify plays it, on the game's own data, timed only from the tick
// its threat passes 300 to the end of the battle. BM_VerifyLong is a whole
// verification of the long kept replay (tests/replays), menus and battle,
// timing only its ticks and their checks, not the start-up. Both report ticks
// per second; the game needs 25.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "replay/Playback.h"
#include "replay/ReplayFile.h"
#include "world/World.h"

namespace {

constexpr const char* BATTLE_REPLAY = FLAKLINE_SCENARIO_DIR "/battle.flr";
constexpr const char* LONG_REPLAY = FLAKLINE_REPLAY_DIR "/long.flr";
constexpr int HIGH_THREAT = 300;

bool loadReplay(benchmark::State& state, const char* path, ReplayFile& replay)
{
    std::string problem;
    if (ReplayFile::load(path, replay, problem))
        return true;
    state.SkipWithError((std::string(path) + ": " + problem).c_str());
    return false;
}

// A fresh start as the program makes it: the game's random numbers start from
// the library's first seed, and the Menu loads every picture. Menus are never
// freed, as in the game; held in a list that is never freed either, they stay
// reachable, and a sanitizer build's leak checker does not count them.
Menu* freshMenu()
{
    std::srand(1);
    static std::vector<Menu*>* menus = new std::vector<Menu*>();
    menus->push_back(new Menu());
    Menu* menu = menus->back();
    menu->loadHighScores(Paths::of(".").highScoreSource());
    menu->writesFiles = false;
    return menu;
}

void BM_BattleAtHighThreat(benchmark::State& state)
{
    ReplayFile replay;
    if (!loadReplay(state, BATTLE_REPLAY, replay))
        return;
    int64_t ticks = 0;
    for (auto _ : state) {
        // A fresh start and the calm first minutes, outside the timing.
        state.PauseTiming();
        Menu* menu = freshMenu();
        Playback playback(*menu, replay);
        // The same tick the game and --verify run: checksums, input, tick.
        FrameLoop loop(*menu, playback, nullptr);
        while (!playback.finished() && menu->world->console->threat <= HIGH_THREAT)
            loop.runTick();
        if (playback.finished()) {
            state.SkipWithError("the battle never passes threat 300");
            return;
        }
        state.ResumeTiming();
        const uint32_t from = playback.ticksPlayed;
        while (!playback.finished() && menu->screenState == Menu::Playing)
            loop.runTick();
        ticks += playback.ticksPlayed - from;
        if (playback.firstMismatch != 0) {
            state.SkipWithError("the replay drifted from its recording");
            return;
        }
    }
    state.SetItemsProcessed(ticks);
}
// Each run loads the whole game data again, so a few runs suffice.
BENCHMARK(BM_BattleAtHighThreat)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_VerifyLong(benchmark::State& state)
{
    ReplayFile replay;
    if (!loadReplay(state, LONG_REPLAY, replay))
        return;
    int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Menu* menu = freshMenu();
        Playback playback(*menu, replay);
        state.ResumeTiming();
        // What --verify runs after its start-up: every tick with the check
        // due before it, and the check after the last.
        FrameLoop(*menu, playback, nullptr).runUnpaced();
        ticks += playback.ticksPlayed;
        if (playback.firstMismatch != 0 || !playback.finished()) {
            state.SkipWithError("the replay drifted from its recording");
            return;
        }
    }
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
// The replay's 2,118 ticks take a few milliseconds, a Menu to start each
// takes longer and stays in memory: a few runs, repeated for the spread.
BENCHMARK(BM_VerifyLong)->Iterations(10)->Unit(benchmark::kMillisecond);

}   // namespace
