// ReplayFile: a recorded run in memory and on disk. It holds the input of
// every tick, run-length encoded because most ticks repeat the one before,
// and a checksum of the game state every CHECKSUM_INTERVAL ticks and after
// the last one, so that a replay that drifts from the recording says where.
// A best replay is the whole run too, naming which of its games it shows:
// watching starts where that game's battle began. The byte layout is
// described in docs/replay-format.md.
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

class AtomicFile;

class ReplayFile {
public:
    // Version 2 added the options the run started with; a version 1 file
    // started from the game's own start values and still plays. Version 3
    // added the summary of the games played, which older files lack, and its
    // checksums also cover the number of random draws (StateChecksum): older
    // files are still checked by the older sum. Version 4 added where each
    // game of the summary starts and ends (its lines' start=, end= and
    // ended=), which game the file shows and where the run's first battle
    // began; an older file is watched from its first tick.
    static constexpr uint16_t FORMAT_VERSION = 4;
    static constexpr uint16_t DRAWS_IN_CHECKSUM_VERSION = 3;
    static constexpr uint16_t WATCHED_GAME_VERSION = 4;
    static constexpr uint16_t OLDEST_FORMAT_VERSION = 1;
    static constexpr uint32_t CHECKSUM_INTERVAL = 250;   // ticks
    // Ten hours at 25 ticks a second, far beyond any real game; it bounds
    // what a damaged file can ask of the player.
    static constexpr uint32_t MAX_TICKS = 900000;
    static constexpr size_t MAX_FILE_BYTES = 32 * 1024 * 1024;
    static constexpr size_t MAX_VERSION_LENGTH = 64;     // bytes
    static constexpr size_t MAX_OPTIONS_LENGTH = 1024;   // bytes
    // Bytes: some 140 games, some 110 with version 4's ticks and time.
    static constexpr size_t MAX_SUMMARY_LENGTH = 16384;
    // Mickeys per tick on either axis: a device reports 16-bit motion, so a
    // larger value can only come from a crafted file.
    static constexpr int32_t MAX_MOTION = 32767;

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
    // One line per game the run played to its end, GameFigures::summaryLine.
    // Only the player reads it: a playback neither needs nor checks it. From
    // version 4 on each line also says where its game began and ended:
    // start=<ticks before its battle's first tick> end=<ticks when it was
    // over> ended=<the time it ended, in seconds since 1970>.
    std::string summary;
    // Which game of the summary the file shows, counted from 1: a best
    // replay's own game. 0 for a recording of a whole run (last.flr).
    uint16_t watchedGame;
    // The ticks played before the run's first battle began, where watching
    // a whole run starts; 0 when none began, and for files older than
    // version 4.
    uint32_t firstBattle;

    ReplayFile();

    // Adds one tick's input, extending the last run when it repeats. False,
    // with nothing kept, once MAX_TICKS are held: the reader refuses more, so
    // the recording ends there and stays a valid file.
    bool append(const TickInput& input);
    // How many checksums a run of `ticks` ticks carries, and after which
    // tick (counted from 1) entry `index` is taken.
    static size_t checksumCount(uint32_t ticks);
    static uint32_t checksumTick(size_t index, uint32_t ticks);

    // Where watching starts: the ticks played before the watched game's
    // battle began, so a playback that has played that many stands at the
    // battle's first tick (Playback::playUnpacedTo). Without a watched game
    // the run's first battle (0 when none began, or for a file older than
    // version 4).
    uint32_t watchStart() const;
    // The ticks played when the watched game was over (its game-over page
    // up); tickCount without a watched game.
    uint32_t watchEnd() const;
    // The summary line of the watched game; false without one.
    bool watchedLine(std::string& line) const;
    // Where the game of a summary line began and ended (its start= and
    // end=), when it says and both lie in a run of `ticks` ticks.
    static bool spanOf(const std::string& line, uint32_t ticks, uint32_t& start, uint32_t& end);

    std::vector<uint8_t> encode() const;
    // Fills `replay` from the bytes; false with `problem` set when they are
    // not a complete, intact replay of this format version.
    static bool decode(const uint8_t* data, size_t size, ReplayFile& replay, std::string& problem);
    // The format version a replay's first bytes declare, 0 when they are not
    // the start of one: a file this game cannot read may still be a replay
    // of a newer game.
    static uint16_t formatVersionIn(const uint8_t* data, size_t size);

    // The common CRC-32 (as zip and PNG use it) that closes every file.
    static uint32_t crc32(const uint8_t* data, size_t size);

    // Replaces `path` through AtomicFile, so an interrupted write never
    // leaves a damaged replay behind; the second form writes into a file
    // opened when the run started.
    bool save(const std::string& path, std::string& problem) const;
    bool save(AtomicFile& file, std::string& problem) const;
    // Reads through PlainFile: a FIFO, a device or a folder is refused at
    // once instead of waiting for a writer, and nothing past MAX_FILE_BYTES
    // is read.
    static bool load(const std::string& path, ReplayFile& replay, std::string& problem);

    // Text from a file as one printable line: every control character (and
    // every byte outside ASCII) is written as \xNN, so a crafted version
    // field cannot move the cursor, retitle the terminal or fake a line.
    static std::string printable(const std::string& text);
};
