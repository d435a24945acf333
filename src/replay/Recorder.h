// Recorder: records a run as it is played. At the start of every tick it
// takes the tick's whole input at once (the movement from the reader it
// stands in front of, the keys, the buttons, the focus bit) and keeps it,
// together with a checksum of the state every ReplayFile::CHECKSUM_INTERVAL
// ticks.
#pragma once

#include <string>

#include "replay/MickeyHook.h"
#include "replay/ReplayFile.h"

class AtomicFile;

class Recorder : public MickeyHook {
public:
    ReplayFile replay;

    // `pollDevices`: switch the keyboard and mouse to polling, so that key[]
    // and mouse_b change only when a tick starts and the tick reads exactly
    // what was recorded. Off where no devices are installed (tests).
    Recorder(Menu& menu, const std::string& gameVersion, bool pollDevices);

    // Takes the last checksum and writes the replay to `path`, or into the
    // file opened for it when the run started.
    bool finish(const std::string& path, std::string& problem);
    bool finish(AtomicFile& file, std::string& problem);

private:
    void startOfTick(int* mickeysX, int* mickeysY) override;
    void takeDueChecksum();

    bool pollDevices;
    bool full;   // the replay reached the reader's limit and records no more
};
