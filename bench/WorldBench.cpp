// Frame and tick costs of the battlefield. The floor is the least a frame can
// cost (clearing the back buffer and copying it out); bench/run.sh reports the
// drawing benchmarks as multiples of it.
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BattleScenes.h"
#include "console/Console.h"
#include "platform/GamePicture.h"
#include "support/LiveDrawing.h"
#include "world/GameFigures.h"
#include "world/RandomDraws.h"
#include "world/World.h"

namespace {

// Ticks measured before the scene is rebuilt. A built scene's oldest burst
// has 4 ticks of its 13 left, so over 4 ticks every bursting shell still
// bursts, and the orks and planes have hardly begun to land or leave.
constexpr int TICKS_PER_SCENE = 4;

// What the ticks so far have done: rand() draws, orks (soldiers and bombs)
// and planes brought down, shots that struck.
struct Tally {
    uint32_t draws;
    int kills;
    int hits;
};

Tally tallyOf(const World& world)
{
    int kills = world.console->orksKilled + world.figures->bombsShot;
    for (int downed : world.console->planesDowned)
        kills += downed;
    return Tally{RandomDraws::count, kills, world.figures->shotsHit};
}

World* sharedWorld()
{
    static World* world = nullptr;
    if (!world) {
        world = new World();
        world->loadAssets();
    }
    return world;
}

void BM_Floor(benchmark::State& state)
{
    BITMAP* back = create_bitmap(GamePicture::WIDTH, GamePicture::HEIGHT);
    BITMAP* front = create_bitmap(GamePicture::WIDTH, GamePicture::HEIGHT);
    for (auto _ : state) {
        clear_bitmap(back);
        blit(back, front, 0, 0, 0, 0, GamePicture::WIDTH, GamePicture::HEIGHT);
        benchmark::DoNotOptimize(front->line[0][0]);
    }
    destroy_bitmap(front);
    destroy_bitmap(back);
}

void drawScene(benchmark::State& state, const bench::SceneSize& size)
{
    World& world = *sharedWorld();
    bench::buildScene(world, size);
    for (auto _ : state) {
        world.draw();
        benchmark::DoNotOptimize(world.backBuffer->line[0][0]);
    }
}

// The scene runs on for a few ticks, then is rebuilt outside the timing so
// that the pools stay as busy as the scene says. What was live after each
// measured tick is reported as counters (means per tick), so the figure
// says what it measured.
void tickScene(benchmark::State& state, const bench::SceneSize& size, bool holdGuns)
{
    World& world = *sharedWorld();
    int ticks = TICKS_PER_SCENE;
    bench::LiveCount total;
    double draws = 0;
    double kills = 0;
    double hits = 0;
    TickInput input;
    input.buttons = holdGuns ? TickInput::RIGHT_BUTTON : 0;
    // Taken while the timing is paused, so only the tick is timed.
    Tally before{};
    for (auto _ : state) {
        if (ticks == TICKS_PER_SCENE) {
            state.PauseTiming();
            bench::buildScene(world, size);
            ticks = 0;
            before = tallyOf(world);
            state.ResumeTiming();
        }
        world.tick(input);
        ++ticks;
        state.PauseTiming();
        const Tally after = tallyOf(world);
        draws += after.draws - before.draws;
        kills += after.kills - before.kills;
        hits += after.hits - before.hits;
        before = after;
        total += bench::countLive(world);
        state.ResumeTiming();
    }
    const auto perTick = benchmark::Counter::kAvgIterations;
    state.counters["orks"] = benchmark::Counter(total.orks, perTick);
    state.counters["planes"] = benchmark::Counter(total.planes, perTick);
    state.counters["shells"] = benchmark::Counter(total.shellsFlying, perTick);
    state.counters["bursts"] = benchmark::Counter(total.shellsBursting, perTick);
    // The tick's rand() draws: each costs what libc's rand() costs, and their
    // number is the game's own, so a scene whose draws grow faster than its
    // objects grows faster for that alone.
    state.counters["draws"] = benchmark::Counter(draws, perTick);
    // What made them: each kill draws for its pieces and sounds, each hit
    // for its sound; both grow with the meetings of shots and enemies, not
    // with the objects alone.
    state.counters["kills"] = benchmark::Counter(kills, perTick);
    state.counters["hits"] = benchmark::Counter(hits, perTick);
}

// One draw of libc's rand(), the price of each draw the tick counts.
void BM_RandomDraw(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomDraws::next());
}

// The bulk of the program's start-up: the World with its pools and sound
// effects, and every picture of the battlefield loaded.
void BM_WorldStartUp(benchmark::State& state)
{
    for (auto _ : state) {
        World* world = new World();
        world->loadAssets();
        benchmark::DoNotOptimize(world->loadSlots[0]);
        delete world;
    }
}

void BM_DrawTypical(benchmark::State& state)
{
    drawScene(state, bench::TYPICAL);
}
void BM_DrawHeavy(benchmark::State& state)
{
    drawScene(state, bench::HEAVY);
}
void BM_TickTypical(benchmark::State& state)
{
    tickScene(state, bench::TYPICAL, false);
}
void BM_TickHeavy(benchmark::State& state)
{
    tickScene(state, bench::HEAVY, true);
}
void BM_TickFullPools(benchmark::State& state)
{
    tickScene(state, bench::FULL_POOLS, false);
}
void BM_TickHeavyBattle(benchmark::State& state)
{
    tickScene(state, bench::HEAVY_TICK, true);
}
// The heavy battle with range(0) eighths of each of its kinds of object: how
// the tick grows with the battle. A doubling that costs more than twice says
// that some objects meet pairwise.
void BM_TickHeavyScaled(benchmark::State& state)
{
    tickScene(state, bench::scaled(bench::HEAVY_TICK, static_cast<int>(state.range(0)), 8), true);
}

}   // namespace

BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawHeavy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickHeavy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFullPools)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickHeavyBattle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickHeavyScaled)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(BM_RandomDraw);
BENCHMARK(BM_WorldStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

// With FLAKLINE_BENCH_PICTURES set to a folder, the two drawn scenes are saved
// there as typical.bmp and heavy.bmp, to see what the drawing benchmarks draw.
void savePictures(const char* folder)
{
    World& world = *sharedWorld();
    const std::string dir = folder;
    bench::buildScene(world, bench::TYPICAL);
    world.draw();
    save_bitmap((dir + "/typical.bmp").c_str(), world.backBuffer, nullptr);
    bench::buildScene(world, bench::HEAVY);
    world.draw();
    save_bitmap((dir + "/heavy.bmp").c_str(), world.backBuffer, nullptr);
}

// The frames the drawing benchmarks time, drawn with the kept pictures and
// again as every picture was drawn before they were kept: true when every
// pixel agrees. Drawing a scene changes nothing that a second drawing shows.
bool keptPicturesDrawTheSame()
{
    World& world = *sharedWorld();
    const bench::SceneSize* scenes[] = {&bench::TYPICAL, &bench::HEAVY};
    const char* names[] = {"typical", "heavy"};
    BITMAP* kept = create_bitmap(world.backBuffer->w, world.backBuffer->h);
    bool same = true;
    for (int i = 0; i < 2; ++i) {
        bench::buildScene(world, *scenes[i]);
        world.draw();
        blit(world.backBuffer, kept, 0, 0, 0, 0, kept->w, kept->h);
        {
            headless::LiveDrawing live(world);
            world.draw();
        }
        const headless::FrameDifference d = headless::compareFrames(kept, world.backBuffer);
        if (d.pixels != 0) {
            std::fprintf(stderr,
                         "bench: the %s frame differs from its live drawing in %d pixels, "
                         "first at %d, %d\n",
                         names[i], d.pixels, d.x, d.y);
            same = false;
        }
    }
    destroy_bitmap(kept);
    return same;
}

}   // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!bench::enterGameFolder())
        return 1;
    // The pictures first, from a fresh World, as they always were.
    if (const char* folder = std::getenv("FLAKLINE_BENCH_PICTURES"))
        savePictures(folder);
    if (!keptPicturesDrawTheSame())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
