/*
 * Holds a recorded run and turns it into a little-endian file closed by a CRC, and back. Recording
 * adds one tick of input at a time and folds equal neighbours into runs. Encoding lays out header,
 * options, runs, checksums, summary and watched game in that order, then fills in the size and
 * adds the CRC; decoding walks the same order into a separate result and hands it over once every
 * check has passed. The two must therefore change together, limits included. Where a watched game
 * starts and ends is parsed from its summary line.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "files/AtomicFile.h"
#include "files/PlainFile.h"
#include "world/GameFigures.h"

namespace {

// The CRC-32 of each byte value (the reflected polynomial 0xEDB88320), worked
// out by the compiler.
struct CrcTable {
    uint32_t entries[256];
};

constexpr CrcTable crcTable()
{
    CrcTable table{};
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        // One step for each bit, lowest first as the reflected polynomial needs: a set bit is
        // shifted out and the polynomial mixed in, a clear one is only shifted out.
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table.entries[n] = c;
    }
    return table;
}

constexpr CrcTable CRC_TABLE = crcTable();

constexpr char MAGIC[8] = {'F', 'L', 'A', 'K', 'R', 'P', 'L', 'Y'};
// 4 + 1 + 4 + 4 + 4 bytes. decode() divides by this to bound the run count, so it must match what
// encode() writes for a run.
constexpr size_t RUN_BYTES = 17;   // length, flags, keys, mickeys x and y
// Must stay clear of TickInput::BUTTON_MASK, as both share one byte.
constexpr int FOCUS_BIT = 0x80;    // in the flags byte, beside the mouse buttons
// Magic, format version, file size, version length: enough to tell what the
// file is before trusting anything else in it.
constexpr size_t PREFIX_BYTES = sizeof MAGIC + 2 + 4;
// decode() demands exactly these bytes after the summary, so a field added to that block must be
// counted here.
constexpr size_t WATCH_BYTES = 2 + 4;   // the watched game, the first battle

// Little-endian, whatever the machine, so replays travel between players.
class Writer {
public:
    std::vector<uint8_t> bytes;
    void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void raw(const void* data, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    // Overwrites four bytes already written and never grows the buffer, so the place must have
    // been filled before.
    void put32At(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// Every read is bounds-checked; after the first short read all further reads
// fail too, so a parser can check once at the end of a block.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data(data), size(size), at(0), ok(true) {}
    const uint8_t* data;
    size_t size;
    size_t at;
    bool ok;
    // Cannot wrap as long as `at` stays within `size`; the reads keep it there, and code that sets
    // `at` itself must do the same.
    size_t left() const { return size - at; }
    uint32_t u8()
    {
        if (!ok || left() < 1) {
            ok = false;
            return 0;
        }
        return data[at++];
    }
    uint32_t u16()
    {
        // Read in a statement of its own: the operands of | have no fixed order, and the low byte
        // has to be taken first.
        const uint32_t low = u8();
        return low | (u8() << 8);
    }
    uint32_t u32()
    {
        const uint32_t low = u16();
        return low | (u16() << 16);
    }
    bool raw(void* out, size_t count)
    {
        // A short read copies nothing and leaves `at` where it was.
        if (!ok || left() < count) {
            ok = false;
            return false;
        }
        std::memcpy(out, data + at, count);
        at += count;
        return true;
    }
};

// Returns false so that a refusal and its reason fit in one return statement.
bool fail(std::string& problem, const std::string& text)
{
    problem = text;
    return false;
}

// Line `number` of `summary`, counted from 1.
bool lineOf(const std::string& summary, size_t number, std::string& line)
{
    size_t at = 0;
    for (size_t i = 1; at < summary.size(); i++) {
        size_t end = summary.find('\n', at);
        if (end == std::string::npos)
            end = summary.size();
        if (i == number) {
            line = summary.substr(at, end - at);
            return true;
        }
        at = end + 1;
    }
    return false;
}

}   // namespace

bool ReplayFile::spanOf(const std::string& line, uint32_t ticks, uint32_t& start, uint32_t& end)
{
    int first = 0;
    int last = 0;
    // Accepts 0 <= start <= end <= ticks. The signed tests come first, so `last` is known not to
    // be negative when it is cast. On a refusal `start` and `end` keep their values.
    if (!GameFigures::valueIn(line, "start", first) || !GameFigures::valueIn(line, "end", last) ||
        first < 0 || last < first || static_cast<uint32_t>(last) > ticks)
        return false;
    start = static_cast<uint32_t>(first);
    end = static_cast<uint32_t>(last);
    return true;
}

uint32_t ReplayFile::crc32(const uint8_t* data, size_t size)
{
    // Starting from all ones makes leading zero bytes change the result, which a start from 0
    // would not.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++)
        crc = CRC_TABLE.entries[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

ReplayFile::ReplayFile()
    : formatVersion(FORMAT_VERSION), gameVersion(), options(), tickCount(0), runs(), checksums(),
      summary(), watchedGame(0), firstBattle(0)
{}

bool ReplayFile::watchedLine(std::string& line) const
{
    return watchedGame > 0 && lineOf(summary, watchedGame, line);
}

uint32_t ReplayFile::watchStart() const
{
    std::string line;
    uint32_t start = 0;
    uint32_t end = 0;
    if (watchedLine(line) && spanOf(line, tickCount, start, end))
        return start;
    // Without a watched game the start is the first battle, which is 0 in a layout that does not
    // store it; the minimum keeps it within the run.
    return std::min(firstBattle, tickCount);
}

uint32_t ReplayFile::watchEnd() const
{
    std::string line;
    uint32_t start = 0;
    uint32_t end = 0;
    if (watchedLine(line) && spanOf(line, tickCount, start, end))
        return end;
    return tickCount;
}

bool ReplayFile::append(const TickInput& input)
{
    // The same limit decode() enforces, so a recording cannot outgrow what can be read back. A
    // refused tick changes nothing.
    if (tickCount >= MAX_TICKS)
        return false;
    tickCount++;
    // Three equal ticks and a different one become runs of length 3 and 1. The lengths must add up
    // to tickCount, which decode() checks.
    if (!runs.empty() && runs.back().input == input)
        runs.back().length++;
    else
        runs.push_back(Run{1, input});
    return true;
}

size_t ReplayFile::checksumCount(uint32_t ticks)
{
    // Rounds up, so a last stretch shorter than the interval gets a checksum too. Were the
    // interval 100, 250 ticks would need (250 + 99) / 100 = 3 and 200 ticks 2; no ticks need none.
    return (static_cast<size_t>(ticks) + CHECKSUM_INTERVAL - 1) / CHECKSUM_INTERVAL;
}

uint32_t ReplayFile::checksumTick(size_t index, uint32_t ticks)
{
    // With that same interval and 250 ticks, indexes 0, 1 and 2 fall due at 100, 200 and 250, the
    // last cut down from 300. The product is 64-bit so that it cannot wrap before the comparison.
    const uint64_t tick = (static_cast<uint64_t>(index) + 1) * CHECKSUM_INTERVAL;
    return tick < ticks ? static_cast<uint32_t>(tick) : ticks;
}

std::vector<uint8_t> ReplayFile::encode() const
{
    Writer out;
    out.raw(MAGIC, sizeof MAGIC);
    // A version 1 file is written in the layout of version 2, which only adds
    // the options: its checksums mean the same in both.
    out.u16(formatVersion < 2 ? 2 : formatVersion);
    out.u32(0);   // the file size, known at the end
    // Text over a limit is cut here, because decode() refuses a longer length; the options below
    // are treated alike.
    const size_t versionLength = std::min(gameVersion.size(), MAX_VERSION_LENGTH);
    out.u8(static_cast<uint32_t>(versionLength));
    out.raw(gameVersion.data(), versionLength);
    const size_t optionsLength = std::min(options.size(), MAX_OPTIONS_LENGTH);
    out.u16(static_cast<uint32_t>(optionsLength));
    out.raw(options.data(), optionsLength);
    out.u32(tickCount);
    out.u32(static_cast<uint32_t>(runs.size()));
    for (const Run& run : runs) {
        out.u32(run.length);
        out.u8(static_cast<uint32_t>(run.input.buttons) | (run.input.focusLost ? FOCUS_BIT : 0));
        out.u32(run.input.keys);
        // Negative movement travels as its two's complement, -1 as 0xFFFFFFFF, and decode() casts
        // it back.
        out.u32(static_cast<uint32_t>(run.input.mickeysX));
        out.u32(static_cast<uint32_t>(run.input.mickeysY));
    }
    out.u32(static_cast<uint32_t>(checksums.size()));
    for (uint32_t checksum : checksums)
        out.u32(checksum);
    // An older file written back keeps its layout, which has no summary.
    size_t summaryLength = 0;
    if (formatVersion >= 3) {
        // Cut at a line's end, so a summary too long to keep loses whole games.
        summaryLength = std::min(summary.size(), MAX_SUMMARY_LENGTH);
        if (summaryLength < summary.size()) {
            // The search starts at the last byte that fits, so a line ending exactly there is kept
            // whole. With room for 10 bytes, "aaaa\nbbbbbbbb\n" is cut to 5.
            const size_t lineEnd = summary.rfind('\n', summaryLength - 1);
            summaryLength = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        }
        out.u16(static_cast<uint32_t>(summaryLength));
        out.raw(summary.data(), summaryLength);
    }
    if (formatVersion >= WATCHED_GAME_VERSION) {
        // A watched game whose line the cut dropped is no longer named: the
        // file is then watched as a whole run.
        std::string line;
        // Searches only the part of the summary that was written. A watchedGame of 0 matches no
        // line and stays 0.
        const bool kept = lineOf(summary.substr(0, summaryLength), watchedGame, line);
        out.u16(kept ? watchedGame : 0);
        out.u32(std::min(firstBattle, tickCount));
    }
    // The size goes in right after magic and version, and the 4 counts the CRC still to come. It
    // must be in place before the CRC is worked out, since the CRC covers it.
    out.put32At(sizeof MAGIC + 2, static_cast<uint32_t>(out.bytes.size() + 4));
    out.u32(crc32(out.bytes.data(), out.bytes.size()));
    return out.bytes;
}

bool ReplayFile::decode(const uint8_t* data, size_t size, ReplayFile& replay, std::string& problem)
{
    Reader in(data, size);
    char magic[sizeof MAGIC];
    if (!in.raw(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0)
        return fail(problem, "not a Flak Line replay");
    const uint32_t version = in.u16();
    const uint32_t declaredSize = in.u32();
    if (!in.ok)
        return fail(problem, "truncated: the header is incomplete");
    // Tested before size and CRC, so a file of a newer layout is refused by its version and not
    // called corrupt.
    if (version < OLDEST_FORMAT_VERSION || version > FORMAT_VERSION)
        return fail(problem, "replay format version " + std::to_string(version) +
                                 ", this game reads versions " +
                                 std::to_string(OLDEST_FORMAT_VERSION) + " to " +
                                 std::to_string(FORMAT_VERSION));
    if (size < declaredSize)
        return fail(problem, "truncated: " + std::to_string(size) + " of " +
                                 std::to_string(declaredSize) + " bytes");
    // A tiny file can declare its tiny size correctly, so the second test makes sure of 18 bytes
    // before size - 4 is used.
    if (size > declaredSize || size < PREFIX_BYTES + 4)
        return fail(problem, "corrupt: the size in the header does not match the file");
    uint32_t stored = 0;
    for (int i = 0; i < 4; i++)
        stored |= static_cast<uint32_t>(data[size - 4 + i]) << (8 * i);
    if (crc32(data, size - 4) != stored)
        return fail(problem, "corrupt: the file's CRC does not match its contents");

    // Past the CRC the bytes are as written, but a file made by hand or by a
    // faulty writer can still be inconsistent: everything is checked again.
    const size_t body = size - 4;
    Reader fields(data, body);
    // Goes on after the 14 bytes already read. `body` is at least that long by the size test
    // above, so left() cannot wrap.
    fields.at = in.at;
    ReplayFile result;
    const uint32_t versionLength = fields.u8();
    // The length comes from one byte, 255 at most, so it fits whatever the limit.
    char versionText[256];
    if (versionLength > MAX_VERSION_LENGTH || !fields.raw(versionText, versionLength))
        return fail(problem, "corrupt: bad game version");
    result.formatVersion = static_cast<uint16_t>(version);
    result.gameVersion.assign(versionText, versionLength);
    if (version >= 2) {
        const uint32_t optionsLength = fields.u16();
        char optionsText[MAX_OPTIONS_LENGTH];
        // The length must be tested before raw(), which checks what is left of the input but not
        // the room in optionsText.
        if (optionsLength > MAX_OPTIONS_LENGTH || !fields.raw(optionsText, optionsLength))
            return fail(problem, "corrupt: bad options");
        result.options.assign(optionsText, optionsLength);
    }
    result.tickCount = fields.u32();
    const uint32_t runCount = fields.u32();
    if (!fields.ok || result.tickCount > MAX_TICKS)
        return fail(problem, "corrupt: bad tick count");
    // Each run lasts at least one tick and takes RUN_BYTES: 40 bytes left can hold no more than 2.
    // Testing this before reserve() keeps a wrong count from asking for memory the file could
    // never fill.
    if (runCount > result.tickCount || runCount > fields.left() / RUN_BYTES)
        return fail(problem, "corrupt: bad run count");
    result.runs.reserve(runCount);
    // Summed in 64 bits, because in 32 two runs of 0x80000000 ticks would add up to 0 and could
    // hide a bad length.
    uint64_t ticksInRuns = 0;
    for (uint32_t i = 0; i < runCount; i++) {
        Run run;
        run.length = fields.u32();
        const uint32_t flags = fields.u8();
        run.input.buttons = static_cast<int>(flags & TickInput::BUTTON_MASK);
        run.input.focusLost = (flags & FOCUS_BIT) != 0;
        run.input.keys = fields.u32();
        run.input.mickeysX = static_cast<int32_t>(fields.u32());
        run.input.mickeysY = static_cast<int32_t>(fields.u32());
        // Playback::next() raises its counter before comparing it with the length, so it would not
        // step past an empty run. Unknown flag bits are refused rather than dropped.
        if (run.length == 0 || (flags & ~(TickInput::BUTTON_MASK | FOCUS_BIT)) != 0)
            return fail(problem, "corrupt: bad input run " + std::to_string(i));
        if (run.input.mickeysX < -MAX_MOTION || run.input.mickeysX > MAX_MOTION ||
            run.input.mickeysY < -MAX_MOTION || run.input.mickeysY > MAX_MOTION)
            return fail(problem, "corrupt: input run " + std::to_string(i) +
                                     " moves the mouse further than a device reports");
        ticksInRuns += run.length;
        result.runs.push_back(run);
    }
    if (ticksInRuns != result.tickCount)
        return fail(problem, "corrupt: the input runs do not add up to the tick count");
    const uint32_t checksumCount = fields.u32();
    const size_t checksumBytes = static_cast<size_t>(checksumCount) * 4;
    // Before version 3 the checksums end the file and must fill it exactly; from version 3 on more
    // follows, and the summary check settles the rest.
    if (!fields.ok || checksumCount != ReplayFile::checksumCount(result.tickCount) ||
        (version < 3 ? fields.left() != checksumBytes : fields.left() < checksumBytes))
        return fail(problem, "corrupt: bad checksum list");
    result.checksums.reserve(checksumCount);
    for (uint32_t i = 0; i < checksumCount; i++)
        result.checksums.push_back(fields.u32());
    if (version >= 3) {
        const uint32_t summaryLength = fields.u16();
        const size_t after = version >= WATCHED_GAME_VERSION ? WATCH_BYTES : 0;
        // Summary and watch block must use up what is left to the byte, so the reads after this
        // cannot run short.
        if (!fields.ok || summaryLength > MAX_SUMMARY_LENGTH ||
            fields.left() != summaryLength + after)
            return fail(problem, "corrupt: bad summary");
        result.summary.assign(reinterpret_cast<const char*>(data + fields.at), summaryLength);
        // The text was copied straight from `data`, so the reader has to be moved past it by hand.
        fields.at += summaryLength;
    }
    if (version >= WATCHED_GAME_VERSION) {
        result.watchedGame = static_cast<uint16_t>(fields.u16());
        result.firstBattle = fields.u32();
        std::string line;
        uint32_t start = 0;
        uint32_t end = 0;
        if (result.firstBattle > result.tickCount)
            return fail(problem, "corrupt: the first battle lies past the run's end");
        // The game a best replay shows must be one of the run's, and where
        // it starts and ends must lie in the run.
        if (result.watchedGame > 0 &&
            (!result.watchedLine(line) || !spanOf(line, result.tickCount, start, end)))
            return fail(problem, "corrupt: the game it shows is not one of the run's");
    }
    // Reached only when everything has passed; on a refusal the caller's replay is as it was.
    replay = std::move(result);
    return true;
}

uint16_t ReplayFile::formatVersionIn(const uint8_t* data, size_t size)
{
    // Looks at the first 10 bytes alone, without size or CRC, so it can name the version of a file
    // decode() refuses. The length is tested first to keep memcmp within the data; 0 means no
    // replay and is below any version decode() reads.
    if (size < sizeof MAGIC + 2 || std::memcmp(data, MAGIC, sizeof MAGIC) != 0)
        return 0;
    return static_cast<uint16_t>(data[sizeof MAGIC] | (data[sizeof MAGIC + 1] << 8));
}

bool ReplayFile::save(const std::string& path, std::string& problem) const
{
    AtomicFile file;
    // A failed open skips the write, and `problem` then holds the reason of the step that failed.
    return file.open(path, problem) && save(file, problem);
}

bool ReplayFile::save(AtomicFile& file, std::string& problem) const
{
    // Encoded in full before the commit, so the file is handed its whole contents in one call.
    const std::vector<uint8_t> bytes = encode();
    return file.commit(std::string(bytes.begin(), bytes.end()), AtomicFile::modeFor(file.target()),
                       problem);
}

bool ReplayFile::load(const std::string& path, ReplayFile& replay, std::string& problem)
{
    std::string bytes;
    const PlainFile::Status status = PlainFile::readAll(path, MAX_FILE_BYTES, bytes);
    if (status == PlainFile::TooLarge)
        return fail(problem, "too large to be a replay");
    if (status != PlainFile::Read)
        return fail(problem, PlainFile::describe(status));
    return decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), replay, problem);
}

std::string ReplayFile::printable(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and print as FFFFFFC3.
        const unsigned char byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, as \x5C, so an escape in the result cannot be mistaken
        // for text that was there. A line break becomes \x0A, which keeps the result on one line.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            line += c;
        } else {
            // Backslash, x, two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        }
    }
    return line;
}
