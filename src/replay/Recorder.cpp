#include "replay/Recorder.h"

#include <cstdio>

#include "app/Menu.h"
#include "app/Settings.h"
#include "replay/StateChecksum.h"
#include "world/RandomDraws.h"

namespace {

// An hour of play changes input a few thousand times; reserving that keeps
// the ticks of an ordinary game free of allocation.
constexpr size_t RESERVED_RUNS = 16384;

}   // namespace

Recorder::Recorder(const Menu& menu, const std::string& gameVersion)
    : menu(menu), replay(), full(false), inBattle(false), sawBattle(false), battleStart(0),
      summaryFrom(menu.gameSummaries.size()), summaryBytes(summaryFrom), games()
{
    replay.gameVersion = gameVersion;
    replay.options = Settings(menu).text();
    replay.runs.reserve(RESERVED_RUNS);
    replay.checksums.reserve(RESERVED_RUNS / 4);
    // Whatever drew before (building the Menu, an earlier run in the same
    // process) is not part of this run: a playback counts from here too.
    RandomDraws::count = 0;
}

void Recorder::takeDueChecksum()
{
    const uint32_t ticks = replay.tickCount;
    if (ticks % ReplayFile::CHECKSUM_INTERVAL == 0 &&
        replay.checksums.size() < ReplayFile::checksumCount(ticks))
        replay.checksums.push_back(StateChecksum::of(menu));
}

void Recorder::noteGames()
{
    // A pause is part of the battle; any other page into the playing one
    // starts a new battle (the Start button resets the World as it goes).
    const bool battle = menu.screenState == Menu::Playing || menu.screenState == Menu::Paused;
    if (battle && !inBattle) {
        battleStart = replay.tickCount;
        if (!sawBattle)
            replay.firstBattle = battleStart;
        sawBattle = true;
    }
    inBattle = battle;
    // A game's end adds its line to the summary in the tick that ends it.
    const std::string& summary = menu.gameSummaries;
    for (size_t at = summary.find('\n', summaryBytes); at != std::string::npos;
         at = summary.find('\n', at + 1))
        games.push_back(Game{battleStart, replay.tickCount, std::time(nullptr)});
    summaryBytes = summary.size();
}

void Recorder::append(const TickInput& input)
{
    noteGames();
    // A replay holds what play reads: the presses the Controls page binds
    // are not part of it, and left in they would split the runs of input.
    TickInput played = input;
    played.pressedKey = 0;
    played.pressedPad = -1;
    if (!replay.append(played) && !full) {
        full = true;
        std::fprintf(stderr,
                     "flakline: the replay is full at %u ticks; the rest of this run is "
                     "played but not recorded\n",
                     ReplayFile::MAX_TICKS);
    }
}

void Recorder::close()
{
    if (replay.checksums.size() < ReplayFile::checksumCount(replay.tickCount))
        replay.checksums.push_back(StateChecksum::of(menu));
    noteGames();
    replay.summary = menu.gameSummaries.substr(summaryFrom);
    if (replay.formatVersion < ReplayFile::WATCHED_GAME_VERSION)
        return;
    // Each line gains where its game began and ended.
    std::string lines;
    size_t at = 0;
    for (const Game& game : games) {
        const size_t lineEnd = replay.summary.find('\n', at);
        if (lineEnd == std::string::npos)
            break;
        char words[96];
        std::snprintf(words, sizeof words, " start=%u end=%u ended=%lld", game.start, game.end,
                      static_cast<long long>(game.ended));
        lines += replay.summary.substr(at, lineEnd - at) + words + "\n";
        at = lineEnd + 1;
    }
    replay.summary = lines + replay.summary.substr(at);
}

bool Recorder::finish(const std::string& path, std::string& problem)
{
    close();
    return replay.save(path, problem);
}

bool Recorder::finish(AtomicFile& file, std::string& problem)
{
    close();
    return replay.save(file, problem);
}
