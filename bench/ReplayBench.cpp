// The game's logic speed without drawing: the long kept replay played back
// tick by tick as --verify plays it, on the game's own data. Reported as
// ticks per second (items per second); the game needs 25.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "replay/Player.h"
#include "replay/ReplayFile.h"

namespace {

constexpr const char* LONG_REPLAY = FLAKLINE_REPLAY_DIR "/long.flr";

void BM_VerifyLongReplay(benchmark::State& state)
{
    ReplayFile replay;
    std::string problem;
    if (!ReplayFile::load(LONG_REPLAY, replay, problem)) {
        state.SkipWithError((std::string(LONG_REPLAY) + ": " + problem).c_str());
        return;
    }
    int64_t ticks = 0;
    for (auto _ : state) {
        // A fresh start as the program makes it, outside the timing: the
        // game's random numbers start from the library's first seed, and
        // the Menu loads every picture. Menus are never freed, as in the game.
        state.PauseTiming();
        std::srand(1);
        Menu* menu = new Menu();
        menu->writesFiles = false;
        Player player(*menu, replay);
        state.ResumeTiming();
        FrameLoop(*menu, player, nullptr, &player).runUnpaced();
        if (player.firstMismatch != 0) {
            state.SkipWithError("the replay drifted from its recording");
            return;
        }
        ticks += player.ticksPlayed;
    }
    state.SetItemsProcessed(ticks);
}
// Each run loads the whole game data again, so a few runs suffice.
BENCHMARK(BM_VerifyLongReplay)->Iterations(3)->Unit(benchmark::kMillisecond);

}   // namespace
