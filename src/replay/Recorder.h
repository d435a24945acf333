// Recorder: records a run as it is played. The loop hands it the input of
// every tick just before the tick runs on it, and lets it take a checksum of
// the state every ReplayFile::CHECKSUM_INTERVAL ticks.
//
// Between ticks it also notes where each game's battle begins and when the
// game is over, so a best replay of the run can be watched from its own
// game; a recording kept in a layout older than version 4 has no place for
// them and stays as that version wrote it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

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
    struct Game {
        uint32_t start;      // ticks played before its battle's first tick
        uint32_t end;        // ticks played when it was over
        std::time_t ended;   // when it was over, by the clock
    };

    // Looks at the state the last tick left: a battle begun, a game over.
    void noteGames();
    // The last checksum and the games' summary, before either finish writes.
    void close();

    bool full;   // the replay reached the reader's limit and records no more
    bool inBattle;
    bool sawBattle;
    uint32_t battleStart;
    // The Menu's summary from this run on starts at summaryFrom; it was
    // summaryBytes long when last looked at.
    size_t summaryFrom;
    size_t summaryBytes;
    std::vector<Game> games;
};
