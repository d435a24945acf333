// Fuzz target for the best replays' name reader: a name it accepts is one
// the game could have written (the same name made again from what was read),
// with a score and sequence of no sign, and a name the game makes from any
// score, time and sequence is read back as that score and sequence.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "replay/BestReplayName.h"

namespace {

constexpr uint32_t MAX_FUZZ_SCORE = 999999999;   // the largest score a name holds
constexpr uint32_t MAX_FUZZ_SEQUENCE = 999999999;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "best replay name fuzz: %s\n", what);
        std::abort();
    }
}

uint32_t take32(const uint8_t*& data, size_t& size)
{
    uint32_t value = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    BestReplayName parsed;
    if (BestReplayName::parse(name, parsed)) {
        check(parsed.text() == name, "a name read is not the name made again");
        check(parsed.score >= 0 && parsed.sequence >= 0, "a negative number");
        check(parsed.date.size() == 15, "a date of the wrong length");
        check(!parsed.keptBefore(parsed), "a name kept before itself");
        check(BestReplayName::isOne(name), "parse and isOne disagree");
    }

    const int score = static_cast<int>(take32(data, size) % (MAX_FUZZ_SCORE + 1));
    // Any time from 1970 to 2106, local.
    const std::time_t when = static_cast<std::time_t>(take32(data, size));
    const int sequence = static_cast<int>(take32(data, size) % (MAX_FUZZ_SEQUENCE + 1));
    BestReplayName made;
    const std::string written = BestReplayName::of(score, when, sequence);
    check(BestReplayName::parse(written, made), "a name the game makes is not read");
    check(made.score == score && made.sequence == sequence, "a name made reads back as another");
    BestReplayName later = made;
    later.sequence += 1;
    check(later.keptBefore(made) && !made.keptBefore(later),
          "the later of one second does not go first");
    return 0;
}
