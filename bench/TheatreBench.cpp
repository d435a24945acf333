// The cost of the watching's skips (Theatre::skipTo) on the battle scenario
// (tests/scenarios/battle.flr, a quarter of an hour at the bot's guns): 30 s
// ahead from where its threat passes 300, where the ticks cost most, and
// back from its end to its start, which builds the stage afresh and plays
// every tick before the wanted one again.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Menu.h"
#include "app/Theatre.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "replay/Playback.h"
#include "replay/ReplayFile.h"
#include "world/World.h"

namespace {

constexpr const char* SKIPPED_REPLAY = FLAKLINE_SCENARIO_DIR "/battle.flr";
constexpr int SKIP_THREAT = 300;

bool loadSkipped(benchmark::State& state, ReplayFile& replay)
{
    std::string problem;
    if (ReplayFile::load(SKIPPED_REPLAY, replay, problem))
        return true;
    state.SkipWithError((std::string(SKIPPED_REPLAY) + ": " + problem).c_str());
    return false;
}

// The tick where the battle's threat passes 300.
uint32_t highThreatTick(Theatre& theatre)
{
    uint32_t tick = 0;
    for (; !theatre.atEnd(); tick += Theatre::SHORT_SKIP) {
        theatre.skipTo(tick);
        if (theatre.stage->world->console->threat > SKIP_THREAT)
            break;
    }
    return tick;
}

void BM_SkipAhead30s(benchmark::State& state)
{
    ReplayFile replay;
    if (!loadSkipped(state, replay))
        return;
    Menu player;
    Theatre theatre("", "");
    theatre.open(replay, 0, Theatre::Watching, player);
    const uint32_t from = highThreatTick(theatre);
    for (auto _ : state) {
        state.PauseTiming();
        theatre.skipTo(from);
        state.ResumeTiming();
        theatre.skipTo(from + Theatre::LONG_SKIP);
    }
    state.counters["from_tick"] = from;
    state.counters["drifted"] = theatre.playback->firstMismatch != 0;
}

void BM_SkipBackOverTheWholeBattle(benchmark::State& state)
{
    ReplayFile replay;
    if (!loadSkipped(state, replay))
        return;
    Menu player;
    Theatre theatre("", "");
    theatre.open(replay, 0, Theatre::Watching, player);
    const uint32_t last = replay.tickCount;
    for (auto _ : state) {
        state.PauseTiming();
        theatre.skipTo(last);
        state.ResumeTiming();
        theatre.skipTo(last - 1);
    }
    state.counters["ticks"] = last;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * last);
    state.counters["drifted"] = theatre.playback->firstMismatch != 0;
}

}   // namespace

BENCHMARK(BM_SkipAhead30s)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipBackOverTheWholeBattle)->Iterations(3)->Unit(benchmark::kMillisecond);
