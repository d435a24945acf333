#include "replay/Playback.h"

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "console/Console.h"
#include "replay/StateChecksum.h"
#include "world/RandomDraws.h"
#include "world/World.h"

Playback::Playback(Menu& menu, const ReplayFile& replay)
    : menu(menu), replay(replay), ticksPlayed(0), firstMismatch(0), watchedEndScreen(-1),
      watchedEndScore(-1), run(0), tickInRun(0), nextChecksum(0), watchedEnd(replay.watchEnd())
{
    // The run's first tick saw the options the recording started with; the
    // file's lines go over the Menu's start values, so a file without them
    // starts from those.
    Settings options(menu);
    options.parse(replay.options);
    options.applyTo(menu);
    // The recording counted its draws from here.
    RandomDraws::count = 0;
}

void Playback::checkState()
{
    if (replay.watchedGame > 0 && ticksPlayed == watchedEnd && watchedEndScreen < 0) {
        watchedEndScreen = menu.screenState;
        watchedEndScore = menu.world->console->score;
    }
    if (nextChecksum >= replay.checksums.size() ||
        ReplayFile::checksumTick(nextChecksum, replay.tickCount) != ticksPlayed)
        return;
    const bool withDraws = replay.formatVersion >= ReplayFile::DRAWS_IN_CHECKSUM_VERSION;
    if (StateChecksum::of(menu, withDraws) != replay.checksums[nextChecksum] && firstMismatch == 0)
        firstMismatch = ticksPlayed;
    nextChecksum++;
}

bool Playback::next(TickInput& input)
{
    if (finished()) {
        input = TickInput();
        return false;
    }
    input = replay.runs[run].input;
    ticksPlayed++;
    if (++tickInRun == replay.runs[run].length) {
        run++;
        tickInRun = 0;
    }
    return true;
}

void Playback::playUnpacedTo(uint32_t tick)
{
    FrameLoop loop(menu, *this, nullptr);
    while (ticksPlayed < tick && !finished() && !strayed())
        loop.runTick();
}
