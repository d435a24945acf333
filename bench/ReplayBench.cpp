// The game's logic speed without drawing, where it works hardest: the battle
// scenario (tests/scenarios) played back tick by tick as --verify plays it, on
// the game's own data, timed only from the tick its threat passes 300 to the
// end of the battle. Reported as ticks per second (items per second); the game
// needs 25.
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
constexpr int HIGH_THREAT = 300;

void BM_BattleAtHighThreat(benchmark::State& state)
{
    ReplayFile replay;
    std::string problem;
    if (!ReplayFile::load(BATTLE_REPLAY, replay, problem)) {
        state.SkipWithError((std::string(BATTLE_REPLAY) + ": " + problem).c_str());
        return;
    }
    int64_t ticks = 0;
    for (auto _ : state) {
        // A fresh start as the program makes it, and the calm first minutes,
        // outside the timing: the game's random numbers start from the
        // library's first seed, and the Menu loads every picture. Menus are
        // never freed, as in the game; held in a list that is never freed
        // either, they stay reachable, and a sanitizer build's leak checker
        // does not count them.
        state.PauseTiming();
        std::srand(1);
        static std::vector<Menu*>* menus = new std::vector<Menu*>();
        menus->push_back(new Menu());
        Menu* menu = menus->back();
        menu->loadHighScores(Paths::of(".").highScoreSource());
        menu->writesFiles = false;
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

}   // namespace
