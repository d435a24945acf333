// Fuzz target for the settings file's reader and merge: whatever bytes the
// file holds, reading leaves every value inside its row's range; the new
// values merged into the file read back as those values for the rows that
// changed and as the old file said for the others; and a new file written
// from any values reads back as them. The input's first bytes choose the
// changed rows and their values, the rest is the old file. It runs over the
// game's own rows and over a small table of its own with a renamed key and
// spellings, which the game's rows do not have yet.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Settings.h"
#include "files/SettingsFile.h"

namespace {

constexpr const char* LEVEL_WORDS[] = {"low|quiet", "middle", "high|loud|max"};
constexpr SettingsFile::Row OWN_ROWS[] = {
    {"level", 0, 2, LEVEL_WORDS, true, nullptr},
    {"new_name", -3, 3, nullptr, false, "old_name"},
    {"count", 1, 1000000, nullptr, false, nullptr},
};
constexpr SettingsFile OWN_FORMAT(OWN_ROWS, 3, "# own rows");

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "settings fuzz: %s\n", what);
        std::abort();
    }
}

// The start values: each row's lowest.
SettingsFile::Values lowest(const SettingsFile& format)
{
    SettingsFile::Values values(format.count);
    for (int i = 0; i < format.count; ++i)
        values[i] = format.rows[i].low;
    return values;
}

void inRange(const SettingsFile& format, const SettingsFile::Values& values)
{
    for (int i = 0; i < format.count; ++i)
        check(values[i] >= format.rows[i].low && values[i] <= format.rows[i].high,
              "a value outside its row's range");
}

void fuzzFormat(const SettingsFile& format, const uint8_t* data, size_t size)
{
    // The head: 8 bytes of changed rows, then 4 bytes a row for its new value.
    const size_t head = 8 + 4 * static_cast<size_t>(format.count);
    uint8_t picks[8 + 4 * SettingsFile::MAX_ROWS] = {};
    for (size_t i = 0; i < head && i < size; ++i)
        picks[i] = data[i];
    using RowSet = SettingsFile::RowSet;
    const RowSet all = format.count >= 64 ? ~RowSet{0} : (RowSet{1} << format.count) - 1;
    RowSet changed = 0;
    for (int i = 0; i < 8; ++i)
        changed |= static_cast<RowSet>(picks[i]) << (8 * i);
    changed &= all;
    SettingsFile::Values wanted(format.count);
    for (int i = 0; i < format.count; ++i) {
        const uint8_t* at = picks + 8 + 4 * i;
        const uint32_t raw = at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
        const SettingsFile::Row& row = format.rows[i];
        const uint32_t span = static_cast<uint32_t>(row.high - row.low) + 1;
        wanted[i] = row.low + static_cast<int>(raw % span);
    }
    const std::string old = size > head ? std::string(data + head, data + size) : std::string();

    SettingsFile::Values read = lowest(format);
    format.parse(old, read);
    inRange(format, read);

    const std::string merged = format.mergedInto(old, wanted, changed);
    SettingsFile::Values again = lowest(format);
    format.parse(merged, again);
    // A new file (no old one) holds the rows written always as well.
    for (int i = 0; i < format.count; ++i) {
        const bool written = (changed >> i) & 1 || (old.empty() && format.rows[i].alwaysWritten);
        check(again[i] == (written ? wanted[i] : read[i]),
              "the merged file reads back other values");
    }
    // Merging the same values again changes nothing more.
    check(format.mergedInto(merged, wanted, changed) == merged, "a second merge changed the file");

    SettingsFile::Values fresh = lowest(format);
    format.parse(format.text(wanted, all), fresh);
    check(fresh == wanted, "a new file reads back other values");

    // Each row reads the old file's text as one value, as the command line
    // gives it: taken only inside the range, and written back the same.
    for (int i = 0; i < format.count; ++i) {
        int value = 0;
        if (!SettingsFile::read(format.rows[i], old, value))
            continue;
        check(value >= format.rows[i].low && value <= format.rows[i].high,
              "a single value outside its row's range");
        int back = 0;
        check(SettingsFile::read(format.rows[i], SettingsFile::written(format.rows[i], value),
                                 back) &&
                  back == value,
              "a written value does not read back");
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzFormat(Settings::file(), data, size);
    fuzzFormat(OWN_FORMAT, data, size);
    return 0;
}
