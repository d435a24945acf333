/*
 * Turns the text of a settings file into row values and back, driven by the caller's table of
 * rows. Reading goes from load() through parse(), which splits each line, finds its row and
 * converts the value in place. Writing goes through save(), which locks the folder, reads the file
 * again, merges the changed rows into that text and replaces the file. The object holds only the
 * table, so values and change sets are passed in on each call, indexed by row.
 */
#include "files/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "files/AtomicFile.h"
#include "files/PlainFile.h"

namespace {

std::string trimmed(const std::string& s)
{
    // '\r' is among the blanks so that a file with CRLF line ends reads the same; getline has
    // already taken the '\n'.
    const char* blanks = " \t\r\f\v";
    const std::string::size_type first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The key of a "key = value" line, and its value; false for a line without
// one (a comment, a blank line, junk).
bool splitLine(std::string line, std::string& key, std::string& value)
{
    // The comment goes before '=' is looked for, so "# volume = 9" sets nothing and "volume = 9 #
    // loud" gives "9".
    const std::string::size_type comment = line.find('#');
    if (comment != std::string::npos)
        line.erase(comment);
    const std::string::size_type equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    key = trimmed(line.substr(0, equals));
    value = trimmed(line.substr(equals + 1));
    return true;
}

bool readNumber(const SettingsFile::Row& row, const std::string& text, int& out)
{
    // strtol turns "" into 0 with `end` at the terminator, which would pass as a valid 0 below.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would refuse a good
    // number.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The range is checked while the number is still a long, so the cast to int cannot change it.
    if (errno != 0 || *end != '\0' || number < row.low || number > row.high)
        return false;
    out = static_cast<int>(number);
    return true;
}

bool readWord(const SettingsFile::Row& row, const std::string& text, int& out)
{
    for (int v = row.low; v <= row.high; ++v) {
        // Entries count from `low`: with low 1, the value 1 is words[0]. Spellings match exactly,
        // case included.
        std::istringstream spellings(row.words[v - row.low]);
        std::string spelling;
        while (std::getline(spellings, spelling, '|'))
            if (text == spelling)
                return out = v, true;
    }
    return false;
}

}   // namespace

bool SettingsFile::read(const Row& row, const std::string& text, int& out)
{
    return row.words ? readWord(row, text, out) : readNumber(row, text, out);
}

std::string SettingsFile::written(const Row& row, int value)
{
    if (!row.words)
        return std::to_string(value);
    // `value` must lie within low to high, since it indexes the words unchecked. "on|1|yes" is
    // written as "on"; a sole spelling is taken whole.
    const std::string spellings = row.words[value - row.low];
    return spellings.substr(0, spellings.find('|'));
}

int SettingsFile::find(const std::string& key) const
{
    for (int i = 0; i < count; ++i)
        if (key == rows[i].key || (rows[i].formerKey && key == rows[i].formerKey))
            return i;
    return -1;
}

std::string SettingsFile::line(int row, const Values& values) const
{
    return std::string(rows[row].key) + " = " + written(rows[row], values[row]) + "\n";
}

void SettingsFile::parse(const std::string& text, Values& values,
                         std::vector<Refused>* refused) const
{
    std::istringstream lines(text);
    std::string line;
    std::string key;
    std::string value;
    while (std::getline(lines, line)) {
        if (!splitLine(line, key, value))
            continue;
        const int row = find(key);
        if (row < 0)
            continue;
        // A refused value leaves the earlier one standing: with a range of 0 to 10, "volume = 5"
        // then "volume = 99" keeps 5 and records "99".
        const bool taken = read(rows[row], value, values[row]);
        if (!refused)
            continue;
        // The last valid line counts, so a later one answers an earlier refusal.
        if (taken)
            refused->erase(std::remove_if(refused->begin(), refused->end(),
                                          [row](const Refused& r) { return r.row == row; }),
                           refused->end());
        else
            refused->push_back({row, value});
    }
}

std::string SettingsFile::text(const Values& values, RowSet changed) const
{
    std::string out = std::string(heading) + "\n";
    // RowSet{1} makes the shift 64 bits wide; a plain int could not reach the higher rows.
    for (int i = 0; i < count; ++i)
        if (rows[i].alwaysWritten || (changed & (RowSet{1} << i)))
            out += line(i, values);
    return out;
}

SettingsFile::RowSet SettingsFile::differences(const Values& a, const Values& b) const
{
    RowSet changed = 0;
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i])
            changed |= RowSet{1} << i;
    return changed;
}

// A changed row's first line takes the new value and its later lines go,
// since the last valid line is the one that counts when the file is read.
std::string SettingsFile::mergedInto(const std::string& old, const Values& values,
                                     RowSet changed) const
{
    if (old.empty())
        return text(values, changed);
    std::string out;
    RowSet placed = 0;
    std::istringstream lines(old);
    std::string text;
    std::string key;
    std::string value;
    while (std::getline(lines, text)) {
        // A former key finds the same row, so its line is rewritten under the present key. Junk
        // and unknown keys give an empty bit and are copied.
        const int row = splitLine(text, key, value) ? find(key) : -1;
        const RowSet bit = row >= 0 ? RowSet{1} << row : 0;
        if (!(changed & bit)) {
            out += text + "\n";
            continue;
        }
        // With volume changed to 9, the lines "volume = 3", "foo = 1", "volume = 7" become "volume
        // = 9", "foo = 1".
        if (!(placed & bit))
            out += line(row, values);
        placed |= bit;
    }
    // Changed rows that had no line in the old text are appended, in row order.
    for (int i = 0; i < count; ++i)
        if ((changed & ~placed) & (RowSet{1} << i))
            out += line(i, values);
    return out;
}

bool SettingsFile::load(const std::string& path, Values& values,
                        std::vector<Refused>* refused) const
{
    std::string text;
    const PlainFile::Status status = PlainFile::readAll(path, MAX_FILE_BYTES, text);
    if (status == PlainFile::TooLarge) {
        // The first bytes still count, as they did before the file grew.
        uint64_t size = 0;
        if (PlainFile::readHead(path.c_str(), MAX_FILE_BYTES, text, size) == PlainFile::Read)
            parse(text, values, refused);
        return false;
    }
    if (status != PlainFile::Read)
        return false;
    parse(text, values, refused);
    return true;
}

AtomicFile::SaveResult SettingsFile::save(const std::string& path, const Values& values,
                                          RowSet changed, long long waitMs,
                                          std::string& problem) const
{
    using Result = AtomicFile::SaveResult;
    // Held until the return, so that no other copy using this lock can save between the reading
    // and the replacing and have its change overwritten.
    const AtomicFile::FolderLock lock(AtomicFile::folderOf(path), waitMs);
    if (lock.refused()) {
        problem = AtomicFile::FolderLock::REFUSED;
        return Result::LockHeld;
    }
    std::string old;
    const PlainFile::Status status = PlainFile::readAll(path, MAX_FILE_BYTES, old);
    // A missing file is the one failure let through: `old` stays empty and a new file is written.
    // After any other, merging into an empty text would lose the player's lines.
    if (status == PlainFile::CannotOpen && errno != ENOENT) {
        problem = std::strerror(errno);
        return Result::Failed;
    }
    if (status != PlainFile::Read && status != PlainFile::CannotOpen) {
        problem = PlainFile::describe(status);
        return Result::Failed;
    }
    if (!AtomicFile::playerMayReplace(path)) {
        problem = "the player may not read and write it";
        return Result::Failed;
    }
    const bool written = AtomicFile::replace(path, mergedInto(old, values, changed),
                                             AtomicFile::modeFor(path), problem);
    return written ? Result::Done : Result::Failed;
}
