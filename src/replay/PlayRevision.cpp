/*
 * Writes and reads the revision number after a game version, and words the refusal of a recording
 * this game cannot play. A field without a mark counts as UNNUMBERED, while a mark with a bad
 * number gives -1, and the refusal tells the two apart.
 */
#include "replay/PlayRevision.h"

#include <cstdlib>

namespace {

constexpr const char* MARK = " r";
constexpr int MAX_DIGITS = 6;

// Where the revision's mark starts in the field, or npos.
size_t markAt(const std::string& field)
{
    // The last mark counts: "1.0 rc r1" is version "1.0 rc", revision 1.
    return field.rfind(MARK);
}

}   // namespace

std::string PlayRevision::stamp(const char* gameVersion, int revision)
{
    return std::string(gameVersion) + MARK + std::to_string(revision);
}

int PlayRevision::of(const std::string& field)
{
    const size_t mark = markAt(field);
    if (mark == std::string::npos)
        return UNNUMBERED;
    const std::string digits = field.substr(mark + 2);
    // Six digits at most keep atoi within int.
    if (digits.empty() || digits.size() > MAX_DIGITS ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(digits.c_str());
}

std::string PlayRevision::versionOf(const std::string& field)
{
    const size_t mark = markAt(field);
    return mark == std::string::npos ? field : field.substr(0, mark);
}

std::string PlayRevision::refusal(const std::string& field)
{
    const int revision = of(field);
    if (revision < 0)
        return "corrupt: bad play revision";
    if (revision != CURRENT)
        return "recorded by revision " + std::to_string(revision) + ", this game plays revision " +
               std::to_string(CURRENT);
    return std::string();
}
