// InputSource: where the ticks' input comes from. The loop asks it for one
// TickInput before every tick and hands that value to the tick, the only
// input the tick reads: the devices in play (DeviceInput), a recorded run
// (Playback), a list of inputs in a test or a tool (ScriptedInput).
#pragma once

#include "input/TickInput.h"

class InputSource {
public:
    virtual ~InputSource() = default;

    // The input of the next tick. False once the source has nothing more:
    // `input` is then left with nothing pressed, and the run should end.
    virtual bool next(TickInput& input) = 0;
    // True when next() would return false; the devices never run out.
    virtual bool finished() const { return false; }
    // A recorded run compares the state with its recording here: before
    // every tick, and once more after the last. Nothing for a live source.
    virtual void checkState() {}
    // True once the state left the recording, so the rest cannot match.
    virtual bool strayed() const { return false; }
    // The keys and pad buttons of a watched game held at the last next()
    // (WatchControls), beside what the tick's input holds; none for a
    // source without them.
    virtual unsigned watchControls() const { return 0; }
};
