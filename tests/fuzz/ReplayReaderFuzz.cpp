// Fuzz target for the replay reader: whatever bytes a file holds, decoding
// must end in a clear refusal or in a replay whose runs add up to its tick
// count, with the right number of checksums, that encodes back to exactly the
// same bytes. Random bytes rarely get past the magic word and the CRC, so
// each input is also tried with its header and CRC made right, which lets
// the fuzzer work on the body itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace {

constexpr size_t SIZE_AT = 10;      // bytes: magic and format version before the size
constexpr size_t BODY_START = 14;   // bytes: the header before the game version

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "replay fuzz: %s\n", what);
        std::abort();
    }
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void tryDecode(const std::vector<uint8_t>& bytes)
{
    ReplayFile replay;
    std::string problem;
    if (!ReplayFile::decode(bytes.data(), bytes.size(), replay, problem)) {
        check(!problem.empty(), "refused without saying why");
        check(problem.find('\n') == std::string::npos, "the problem is more than one line");
        return;
    }
    uint64_t ticks = 0;
    for (const ReplayFile::Run& run : replay.runs) {
        check(run.length > 0, "an empty run");
        ticks += run.length;
    }
    check(ticks == replay.tickCount, "the runs do not add up to the tick count");
    check(replay.tickCount <= ReplayFile::MAX_TICKS, "more ticks than any game has");
    check(replay.checksums.size() == ReplayFile::checksumCount(replay.tickCount),
          "wrong number of checksums");
    check(replay.watchStart() <= replay.watchEnd() && replay.watchEnd() <= replay.tickCount,
          "the watched game lies outside the run");
    // A file of version 2 or later encodes back to itself; a version 1 file
    // is written in the layout of version 2 and must read back the same.
    const std::vector<uint8_t> again = replay.encode();
    if (bytes[8] >= 2) {
        check(again == bytes, "encoding the replay again gives other bytes");
        return;
    }
    ReplayFile copy;
    std::string problem2;
    check(ReplayFile::decode(again.data(), again.size(), copy, problem2),
          "an older replay written again does not read back");
    check(copy.tickCount == replay.tickCount && copy.checksums == replay.checksums &&
              copy.runs.size() == replay.runs.size() && copy.options == replay.options,
          "an older replay written again reads back different");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    tryDecode(bytes);

    // The same body behind a correct header and CRC.
    std::vector<uint8_t> framed = ReplayFile().encode();
    framed.resize(BODY_START);
    framed.insert(framed.end(), bytes.begin(), bytes.end());
    framed.resize(framed.size() + 4);
    put32(framed, SIZE_AT, static_cast<uint32_t>(framed.size()));
    put32(framed, framed.size() - 4, ReplayFile::crc32(framed.data(), framed.size() - 4));
    tryDecode(framed);
    return 0;
}
