// Fuzz target for the reader of a replay's summary values, as the best
// replays read each line ("score=1234 ... table=yes"): whatever the line
// holds, a key's value is the first word that starts with "key=", taken only
// when the rest of that word is yes, no, or a whole number an int holds, and
// then exactly as written. A value the reader takes some other way, or one
// it takes out of range, is a fault. The input is one summary, a game a line.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "world/GameFigures.h"

namespace {

constexpr const char* KEYS[] = {"score", "seconds",  "shots", "hits",  "soldiers",
                                "bombs", "biplanes", "props", "jets",  "busses",
                                "table", "start",    "end",   "ended", ""};

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "summary fuzz: %s\n", what);
        std::abort();
    }
}

// The value of `key` in `line` worked out apart from the game's reader.
bool expected(const std::string& line, const std::string& key, int& value)
{
    std::istringstream words(line);
    std::string word;
    const std::string prefix = key + "=";
    while (words >> word) {
        if (word.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = word.substr(prefix.size());
        if (rest == "yes" || rest == "no") {
            value = rest == "yes";
            return true;
        }
        size_t digits = rest.size() > 0 && (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
        if (digits == rest.size())
            return false;
        for (size_t i = digits; i < rest.size(); ++i)
            if (rest[i] < '0' || rest[i] > '9')
                return false;
        errno = 0;
        const long long number = std::strtoll(rest.c_str(), nullptr, 10);
        if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
            return false;
        value = static_cast<int>(number);
        return true;
    }
    return false;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream lines(std::string(data, data + size));
    std::string line;
    while (std::getline(lines, line)) {
        for (const char* key : KEYS) {
            int value = 0;
            int want = 0;
            const bool found = GameFigures::valueIn(line, key, value);
            check(found == expected(line, key, want), "a value taken or refused wrongly");
            check(!found || value == want, "a value read as another number");
        }
    }
    return 0;
}
