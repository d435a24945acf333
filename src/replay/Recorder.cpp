#include "replay/Recorder.h"

#include <allegro.h>

#include "app/Menu.h"
#include "env/RandomDraws.h"
#include "files/Settings.h"
#include "replay/StateChecksum.h"

namespace {

// An hour of play changes input a few thousand times; reserving that keeps
// the ticks of an ordinary game free of allocation.
constexpr size_t RESERVED_RUNS = 16384;

}   // namespace

Recorder::Recorder(Menu& menu, const std::string& gameVersion, bool pollDevices)
    : MickeyHook(menu), replay(), pollDevices(pollDevices)
{
    replay.gameVersion = gameVersion;
    replay.options = Settings(menu).text();
    replay.runs.reserve(RESERVED_RUNS);
    replay.checksums.reserve(RESERVED_RUNS / 4);
    // Whatever drew before (building the Menu, an earlier run in the same
    // process) is not part of this run: a playback counts from here too.
    RandomDraws::count = 0;
}

// Runs at the start of a tick, so the state it sums is the one the previous
// tick left; the checksum after the very last tick is taken by finish().
void Recorder::takeDueChecksum()
{
    const uint32_t ticks = replay.tickCount;
    if (ticks % ReplayFile::CHECKSUM_INTERVAL == 0 &&
        replay.checksums.size() < ReplayFile::checksumCount(ticks))
        replay.checksums.push_back(StateChecksum::of(menu));
}

void Recorder::startOfTick(int* mickeysX, int* mickeysY)
{
    takeDueChecksum();
    if (pollDevices) {
        poll_keyboard();
        poll_mouse();
    }
    previousReader(mickeysX, mickeysY);
    replay.append(TickInput::fromDevices(*mickeysX, *mickeysY, menu.focusLost));
}

bool Recorder::finish(const std::string& path, std::string& problem)
{
    if (replay.checksums.size() < ReplayFile::checksumCount(replay.tickCount))
        replay.checksums.push_back(StateChecksum::of(menu));
    return replay.save(path, problem);
}
