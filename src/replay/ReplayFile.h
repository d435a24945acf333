// ReplayFile: a recorded run in memory and on disk. It holds the input of
// every tick, run-length encoded because most ticks repeat the one before,
// and a checksum of the game state every CHECKSUM_INTERVAL ticks and after
// the last one, so that a replay that drifts from the recording says where.
// The byte layout is described in docs/replay-format.md.
//
// Reading never trusts the file: every count is checked against the bytes
// actually present before anything is allocated, and every problem comes
// back as one line of text instead of a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/TickInput.h"

class ReplayFile {
public:
    // Version 2 added the options the run started with; a version 1 file
    // started from the game's own start values and still plays. Version 3
    // has the same layout, but its checksums also cover the number of random
    // draws (StateChecksum): older files are still checked by the older sum.
    static constexpr uint16_t FORMAT_VERSION = 3;
    static constexpr uint16_t DRAWS_IN_CHECKSUM_VERSION = 3;
    static constexpr uint16_t OLDEST_FORMAT_VERSION = 1;
    static constexpr uint32_t CHECKSUM_INTERVAL = 250;   // ticks
    // Ten hours at 25 ticks a second, far beyond any real game; it bounds
    // what a damaged file can ask of the player.
    static constexpr uint32_t MAX_TICKS = 900000;
    static constexpr size_t MAX_FILE_BYTES = 32 * 1024 * 1024;
    static constexpr size_t MAX_VERSION_LENGTH = 64;     // bytes
    static constexpr size_t MAX_OPTIONS_LENGTH = 1024;   // bytes

    struct Run {
        uint32_t length;   // ticks, at least 1
        TickInput input;
    };

    // The layout and checksum version the file was read in, FORMAT_VERSION
    // for a new recording; encode() keeps it, so checksums never change meaning.
    uint16_t formatVersion;
    std::string gameVersion;
    // The player's options when the run started, as the settings file's
    // "key = value" lines: a player's kept mouse speed changes what every
    // movement does, so a playback must start from the same values. Empty
    // means the game's start values.
    std::string options;
    uint32_t tickCount;
    std::vector<Run> runs;
    // Entry i is the state after tick min((i + 1) * CHECKSUM_INTERVAL, tickCount).
    std::vector<uint32_t> checksums;

    ReplayFile();

    // Adds one tick's input, extending the last run when it repeats.
    void append(const TickInput& input);
    // How many checksums a run of `ticks` ticks carries, and after which
    // tick (counted from 1) entry `index` is taken.
    static size_t checksumCount(uint32_t ticks);
    static uint32_t checksumTick(size_t index, uint32_t ticks);

    std::vector<uint8_t> encode() const;
    // Fills `replay` from the bytes; false with `problem` set when they are
    // not a complete, intact replay of this format version.
    static bool decode(const uint8_t* data, size_t size, ReplayFile& replay, std::string& problem);

    // The common CRC-32 (as zip and PNG use it) that closes every file.
    static uint32_t crc32(const uint8_t* data, size_t size);

    // Writes a temporary file beside `path` and renames it over `path`, so an
    // interrupted write never leaves a damaged replay behind.
    bool save(const std::string& path, std::string& problem) const;
    static bool load(const std::string& path, ReplayFile& replay, std::string& problem);
};
