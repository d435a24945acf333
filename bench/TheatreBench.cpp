// The cost of the watching's skips (Theatre::skipTo) on the battle scenario
// (tests/scenarios/battle.flr, a quarter of an hour at the bot's guns): 30 s
// ahead from where its threat passes 300, where the ticks cost most, and
// back from its end to its start, which builds the stage afresh and plays
// every tick before the wanted one again. The same skip back over an hour of
// play, game after game of the scenario tool's bot, recorded once per process
// (no file of an hour is kept): the longest a player's skip back waits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "ScenarioDriver.h"
#include "app/Menu.h"
#include "app/Theatre.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "replay/Playback.h"
#include "replay/ReplayFile.h"
#include "screens/PageLayout.h"
#include "world/World.h"

namespace {

constexpr const char* SKIPPED_REPLAY = FLAKLINE_SCENARIO_DIR "/battle.flr";
constexpr int SKIP_THREAT = 300;
constexpr uint32_t HOUR_TICKS = 3600 * Theatre::TICKS_PER_SECOND;   // 90,000
constexpr int START_ROW = 1;                                        // the main menu's Start button
// Ticks kept clear of the hour's end before a step starts: the longest step
// (a click) feeds four ticks, and the hour is made up to the tick by quiet
// ones.
constexpr uint32_t STEP_TICKS = 4;
constexpr uint32_t BETWEEN_GAMES = 64;   // ticks: more than a name and two pages' clicks take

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

// An hour of play as the bot plays the battle scenario, game after game: the
// title page's Start, the guns with the nests until the threat passes 300,
// then without them until the orks win, a name and the pages back to the title
// page. rand() runs on from game to game, so no two battles are alike. The
// hour ends where it falls, most likely inside a battle.
struct HourOfPlay {
    ReplayFile replay;
    uint32_t battleTicks = 0;   // ticks between a Start and its game's end
    int games = 0;              // played to their game-over page
    std::string problem;
};

bool gameOver(const Menu& menu)
{
    return menu.screenState == Menu::GameOver;
}

bool highThreat(const Menu& menu)
{
    return menu.world->console->threat > SKIP_THREAT;
}

void click(ScenarioDriver& d, int x, int y)
{
    d.click(static_cast<float>(x), static_cast<float>(y));
}

void recordHour(HourOfPlay& hour)
{
    // As a fresh process starts the game, which is where the theatre's stage
    // starts too.
    std::srand(1);
    auto menu = std::make_unique<Menu>();
    ScenarioDriver d(*menu);
    d.huntBusses = true;
    const PageLayout page(menu->titleBitmap);
    // The bot's battle takes one to three ticks a step: stepped one at a
    // time, it stops short of the hour.
    const auto playUntil = [&](bool (*done)(const Menu&), bool useNests) {
        while (d.ticks + STEP_TICKS <= HOUR_TICKS && menu->screenState == Menu::Playing &&
               !done(*menu))
            d.battle(1, done, useNests);
    };
    d.wait(5);
    while (d.ticks + BETWEEN_GAMES < HOUR_TICKS) {
        if (menu->screenState != Menu::MainMenu) {
            hour.problem =
                "the run is not back on the title page at tick " + std::to_string(d.ticks);
            return;
        }
        click(d, page.titleWidth + 100, page.mainButtonTop(START_ROW) + 50);
        const uint32_t start = d.ticks;
        playUntil(highThreat, true);
        playUntil(gameOver, false);
        hour.battleTicks += d.ticks - start;
        if (!gameOver(*menu) || d.ticks + BETWEEN_GAMES > HOUR_TICKS)
            break;
        hour.games++;
        for (int key : {KEY_B, KEY_O, KEY_T})
            d.press(ScenarioDriver::keyBit(key));
        click(d, page.centreX, page.backTop + 50);   // Continue, to the scores page
        click(d, page.centreX, page.backTop + 50);   // and back to the title page
    }
    d.wait(HOUR_TICKS - d.ticks);
    // The driver writes the recording as a file: a scratch one, read back
    // and removed.
    char folder[] = "/tmp/flakline-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        hour.problem = "no scratch folder";
        return;
    }
    const std::string path = std::string(folder) + "/hour.flr";
    if (d.finish(path, hour.problem))
        ReplayFile::load(path, hour.replay, hour.problem);
    std::remove(path.c_str());
    rmdir(folder);
}

const HourOfPlay& hourOfPlay()
{
    static const HourOfPlay* hour = [] {
        auto* made = new HourOfPlay();
        recordHour(*made);
        return made;
    }();
    return *hour;
}

// Times one tick back from `last`, which rebuilds the stage and plays every
// tick before it again: the dearest skip a player can ask for.
void skipBackFrom(benchmark::State& state, Theatre& theatre, uint32_t last)
{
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
    skipBackFrom(state, theatre, replay.tickCount);
}

// The skip back above over an hour's recording, watched as the scores page
// watches a whole run: one tick back from its end rebuilds the stage and
// plays every tick before. One skip per repetition, as each costs the hour.
void BM_SkipBackOverAnHour(benchmark::State& state)
{
    const HourOfPlay& hour = hourOfPlay();
    if (!hour.problem.empty()) {
        state.SkipWithError(("the hour's recording: " + hour.problem).c_str());
        return;
    }
    Menu player;
    Theatre theatre("", "");
    theatre.open(hour.replay, hour.replay.watchStart(), Theatre::Watching, player);
    const uint32_t last = theatre.endTick;
    skipBackFrom(state, theatre, last);
    state.counters["games"] = hour.games;
    state.counters["battle_share"] = static_cast<double>(hour.battleTicks) / last;
}

}   // namespace

BENCHMARK(BM_SkipAhead30s)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipBackOverTheWholeBattle)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipBackOverAnHour)->Iterations(1)->Unit(benchmark::kMillisecond);
