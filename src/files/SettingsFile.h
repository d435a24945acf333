// SettingsFile: a small "key = value" text file of whole-number options, as
// the player may edit it. It knows nothing of what the options mean: the
// caller gives the rows (each key with its range, or the words its values are
// written as) and the values, one int per row in the rows' order.
//
// Reading is forgiving: a key that is missing, unknown or out of range keeps
// the value it had, one key at a time, and the last valid line of a key is
// the one that counts. Writing is careful, because two copies of the game
// may share the file and a newer game may keep keys this one does not know:
// only the rows asked for are written, into the file as it is at that moment
// (re-read under a lock on its folder), every other line kept as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/AtomicFile.h"

class SettingsFile {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;   // far beyond any real settings file
    static constexpr int MAX_ROWS = 64;   // the changed rows are bits of a RowSet

    using Values = std::vector<int>;
    // Bit i stands for row i.
    using RowSet = uint64_t;

    // A line of a known key whose value was refused, and no later line of
    // that key taken instead.
    struct Refused {
        int row;
        std::string value;
    };

    struct Row {
        const char* key;
        int low;
        int high;
        // Null for a number, else one entry per value from `low` to `high`:
        // its spellings separated by '|', the first the one written.
        const char* const* words;
        // Written into a new file whatever its value; a row that is not
        // appears in the file only once a run has changed it.
        bool alwaysWritten;
        // The key the row was written under before it was renamed, or null:
        // read as the row, and replaced by `key` when the row is written.
        const char* formerKey;
    };

    // `rows` in the file's order; `heading` is the comment line a new file
    // starts with.
    constexpr SettingsFile(const Row* rows, int count, const char* heading)
        : rows(rows), count(count), heading(heading)
    {}

    // The value `text` stands for in `row`: one of its spellings, or a whole
    // decimal number inside its range ("5x", "" and "99999999999" are
    // refused). False, with `out` untouched, for anything else.
    static bool read(const Row& row, const std::string& text, int& out);
    // How `value` of `row` is written.
    static std::string written(const Row& row, int value);

    // The row of `key` (or of its former key), or -1.
    int find(const std::string& key) const;
    // Takes every valid line of `text` over `values` in place; the refused
    // ones go into `refused` when it is given.
    void parse(const std::string& text, Values& values,
               std::vector<Refused>* refused = nullptr) const;
    // A new file: the heading, then every row written always and those of
    // `changed`, in the rows' order.
    std::string text(const Values& values, RowSet changed) const;
    // Bit i set when row i differs between `a` and `b`.
    RowSet differences(const Values& a, const Values& b) const;
    // `old` (a settings file's text) with the rows of `changed` set to
    // `values` and every other line as it was; text() when `old` is empty.
    std::string mergedInto(const std::string& old, const Values& values, RowSet changed) const;

    // Reads `path` over `values` in place; false when it cannot be read in
    // full (then whatever could be read is taken). Refused lines as parse().
    bool load(const std::string& path, Values& values,
              std::vector<Refused>* refused = nullptr) const;
    // Writes the rows of `changed` into `path`, re-reading it under a lock on
    // its folder, asked for during at most `waitMs` (AtomicFile::FolderLock).
    // With the file left as it was and `problem` set: LockHeld when the lock
    // was refused, Failed when the file could not be written or may not be
    // replaced. Nothing is said here.
    AtomicFile::SaveResult save(const std::string& path, const Values& values, RowSet changed,
                                long long waitMs, std::string& problem) const;

    const Row* rows;
    int count;
    const char* heading;

private:
    std::string line(int row, const Values& values) const;
};
