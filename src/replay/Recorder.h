// Recorder: records a run as it is played. The loop hands it the input of
// every tick just before the tick runs on it, and lets it take a checksum of
// the state every ReplayFile::CHECKSUM_INTERVAL ticks.
#pragma once

#include <string>

#include "replay/ReplayFile.h"

class AtomicFile;
class Menu;

class Recorder {
public:
    const Menu& menu;
    ReplayFile replay;

    // Keeps the Menu's options as they stand: the run starts from them.
    Recorder(const Menu& menu, const std::string& gameVersion);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the tick's input is taken, so the state it sums is the one the
    // previous tick left; the checksum after the very last tick is taken by
    // finish().
    void takeDueChecksum();
    void append(const TickInput& input);

    // Takes the last checksum and writes the replay to `path`, or into the
    // file opened for it when the run started.
    bool finish(const std::string& path, std::string& problem);
    bool finish(AtomicFile& file, std::string& problem);

private:
    // The last checksum and the games' summary, before either finish writes.
    void close();

    bool full;   // the replay reached the reader's limit and records no more
};
