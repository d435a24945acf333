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
    : menu(menu), replay(), full(false)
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

void Recorder::append(const TickInput& input)
{
    if (!replay.append(input) && !full) {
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
    replay.summary = menu.gameSummaries;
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
