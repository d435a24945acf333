#include "app/Recorder.h"

#include <allegro.h>

#include "app/Menu.h"
#include "app/StateChecksum.h"

namespace {

Recorder* active = nullptr;
// An hour of play changes input a few thousand times; reserving that keeps
// the ticks of an ordinary game free of allocation.
constexpr size_t RESERVED_RUNS = 16384;

}   // namespace

Recorder::Recorder(Menu& menu, const std::string& gameVersion, bool pollDevices)
    : replay(), menu(menu), deviceReader(menu.readMickeys), pollDevices(pollDevices)
{
    replay.gameVersion = gameVersion;
    replay.runs.reserve(RESERVED_RUNS);
    replay.checksums.reserve(RESERVED_RUNS / 4);
    active = this;
    menu.readMickeys = readMickeys;
}

Recorder::~Recorder()
{
    if (active == this) {
        menu.readMickeys = deviceReader;
        active = nullptr;
    }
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

void Recorder::readMickeys(int* mickeysX, int* mickeysY)
{
    Recorder& self = *active;
    self.takeDueChecksum();
    if (self.pollDevices) {
        poll_keyboard();
        poll_mouse();
    }
    self.deviceReader(mickeysX, mickeysY);
    self.replay.append(TickInput::fromDevices(*mickeysX, *mickeysY, self.menu.focusLost));
}

bool Recorder::finish(const std::string& path, std::string& problem)
{
    if (replay.checksums.size() < ReplayFile::checksumCount(replay.tickCount))
        replay.checksums.push_back(StateChecksum::of(menu));
    return replay.save(path, problem);
}
