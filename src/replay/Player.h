// Player: plays a recorded run back through the same tick the game runs. At
// the start of every tick it writes the recorded keys, buttons and focus bit where the tick
// reads them and hands over the recorded movement. Past the last recorded
// tick it asks the Menu to quit. On the way it compares the state with the
// checksums in the replay and remembers the first tick that differs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "replay/MickeyHook.h"
#include "replay/ReplayFile.h"

class Player : public MickeyHook {
public:
    const ReplayFile& replay;
    uint32_t ticksPlayed;
    // The first tick whose state differs from the recording; 0 while none does.
    uint32_t firstMismatch;

    // `holdDevices`: switch the keyboard and mouse to polling and never poll,
    // so the real devices cannot reach what the ticks read.
    Player(Menu& menu, const ReplayFile& replay, bool holdDevices);

    bool finished() const { return ticksPlayed >= replay.tickCount; }
    // Compares the state with the checksum due after the last tick played,
    // if one is due; the tick hook does this itself, the last tick needs a call.
    void checkDueChecksum();

private:
    void startOfTick(int* mickeysX, int* mickeysY) override;

    size_t run;
    uint32_t tickInRun;
    size_t nextChecksum;
};
