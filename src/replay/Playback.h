// Playback: plays a recorded run back as the ticks' input source, tick by
// tick, and compares the state with the checksums in the replay, keeping the
// first tick that differs. The real devices are never read while it plays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input/InputSource.h"
#include "replay/ReplayFile.h"

class Menu;

class Playback : public InputSource {
public:
    const Menu& menu;
    const ReplayFile& replay;
    uint32_t ticksPlayed;
    // The first tick whose state differs from the recording; 0 while none does.
    uint32_t firstMismatch;

    // Sets the options the recording started with on `menu`.
    Playback(Menu& menu, const ReplayFile& replay);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    bool next(TickInput& input) override;
    bool finished() const override { return ticksPlayed >= replay.tickCount; }
    // Compares the state with the checksum due after the last tick played,
    // if one is due: before every tick, and once more after the last one.
    void checkState() override;
    bool strayed() const override { return firstMismatch != 0; }

private:
    size_t run;
    uint32_t tickInRun;
    size_t nextChecksum;
};
