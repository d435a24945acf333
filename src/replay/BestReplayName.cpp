/*
 * Builds, reads and ranks replay file names of the form best-SCORE-DATE.flr, with -SEQUENCE after
 * the date when it is above 0. Writing goes from of() through text(); parse() takes the same
 * pieces off from left to right and accepts a name only if nothing is left over. keptBefore()
 * orders two such values.
 */
#include "replay/BestReplayName.h"

namespace {

constexpr const char* PREFIX = "best-";
constexpr const char* SUFFIX = ".flr";
constexpr std::size_t DATE_LENGTH = 15;        // YYYYmmdd-HHMMSS
constexpr std::size_t DATE_DASH = 8;           // where the date's dash stands
constexpr std::size_t MAX_NUMBER_DIGITS = 9;   // any such number fits an int

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a number at `at` as the game writes one: 1 to MAX_NUMBER_DIGITS
// digits, no leading zero but for 0 itself, and no digit after it.
bool readNumber(const std::string& text, std::size_t& at, int& value)
{
    const std::size_t start = at;
    int read = 0;
    while (at < text.size() && isDigit(text[at]) && at - start < MAX_NUMBER_DIGITS) {
        read = read * 10 + (text[at] - '0');
        ++at;
    }
    const std::size_t digits = at - start;
    // A tenth digit stops the loop unread and is refused here, as is 007, while 0 alone passes.
    if (digits == 0 || (at < text.size() && isDigit(text[at])) ||
        (digits > 1 && text[start] == '0'))
        return false;
    value = read;
    return true;
}

}   // namespace

BestReplayName::BestReplayName() : score(0), date(), sequence(0) {}

std::string BestReplayName::of(int score, std::time_t when, int sequence)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[DATE_LENGTH + 1];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    BestReplayName name;
    name.score = score;
    name.date = stamp;
    name.sequence = sequence;
    return name.text();
}

std::string BestReplayName::text() const
{
    const std::string number = sequence > 0 ? "-" + std::to_string(sequence) : "";
    return PREFIX + std::to_string(score) + "-" + date + number + SUFFIX;
}

bool BestReplayName::parse(const std::string& name, BestReplayName& parsed)
{
    const std::string prefix = PREFIX;
    const std::string suffix = SUFFIX;
    // The length test comes first, since the suffix offset would wrap round below zero on a short
    // name.
    if (name.size() < prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix))
        return false;
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::size_t at = 0;
    BestReplayName read;
    if (!readNumber(middle, at, read.score) || at >= middle.size() || middle[at] != '-')
        return false;
    ++at;
    if (middle.size() - at < DATE_LENGTH)
        return false;
    for (std::size_t i = 0; i < DATE_LENGTH; ++i) {
        const char c = middle[at + i];
        if (i == DATE_DASH ? c != '-' : !isDigit(c))
            return false;
    }
    read.date = middle.substr(at, DATE_LENGTH);
    at += DATE_LENGTH;
    // The dash is tested before ++at steps past it, so readNumber starts on the first digit: -2
    // gives 2.
    if (at < middle.size()) {
        // A sequence is never 0: the first game of a second has none.
        if (middle[at] != '-' || !readNumber(middle, ++at, read.sequence) || read.sequence == 0)
            return false;
    }
    if (at != middle.size())
        return false;
    // Written only once the whole name has passed, so a failed parse leaves the caller's value
    // untouched.
    parsed = read;
    return true;
}

bool BestReplayName::isOne(const std::string& name)
{
    BestReplayName parsed;
    return parse(name, parsed);
}

bool BestReplayName::keptBefore(const BestReplayName& other) const
{
    if (score != other.score)
        return score > other.score;
    // Dates have a fixed width with the largest unit first, so comparing text compares times:
    // 20300102-030405 beats 20300101-235959. Equal values give false both ways, as a sort needs.
    return date != other.date ? date > other.date : sequence > other.sequence;
}
