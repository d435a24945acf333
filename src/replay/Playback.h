// Playback: plays a recorded run back as the ticks' input source, tick by
// tick, and compares the state with the checksums in the replay, keeping the
// first tick that differs. The real devices are never read while it plays.
//
// A best replay holds the whole run it was played in: to watch its game, a
// playback plays the ticks before that game's battle unpaced
// (playUnpacedTo(replay.watchStart())): a fraction of a second for an
// hour's run, as the battle benchmark plays some 300 000 ticks a second at
// its busiest, and every checksum on the way is still compared.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input/InputSource.h"
#include "replay/ReplayFile.h"

class Menu;

class Playback : public InputSource {
public:
    Menu& menu;
    const ReplayFile& replay;
    uint32_t ticksPlayed;
    // The first tick whose state differs from the recording; 0 while none does.
    uint32_t firstMismatch;
    // What the state said when the watched game was over (replay.watchEnd()
    // ticks played): its page and its score; -1 until then, and always
    // without a watched game.
    int watchedEndScreen;
    int watchedEndScore;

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

    // Plays ticks through the game's own tick, back to back and never
    // drawing, until `tick` ticks have been played, the recording has no
    // more or the state left it. The Menu then stands as it did after that
    // tick of the recording; the check due there is made by the next tick.
    void playUnpacedTo(uint32_t tick);

private:
    size_t run;
    uint32_t tickInRun;
    size_t nextChecksum;
    uint32_t watchedEnd;   // replay.watchEnd(), read once: a tick never parses
};
