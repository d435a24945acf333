// HighScoreTable: the ten best scores and their names, as the Menu keeps them
// (ascending: row 0 is the lowest), and the text file that carries them from
// one run to the next. It works on the Menu's own arrays, so the Menu and its
// table never disagree.
//
// The file is whatever the disk holds: a missing, short, garbled or hostile
// file must leave a usable table and never read past a buffer, and a FIFO, a
// device or a huge file in its place must not stall the start. Writing goes
// through AtomicFile, so a crash or a full disk in the middle of a write keeps
// the old table, and a leftover link by any name is never written through. A
// file the player cannot read or has made read-only is never replaced. Two
// copies of the game may finish at once: a new row is entered into the file
// as it is at that moment, re-read under a lock, so neither drops the other's.
#pragma once

#include <cstdio>

#include "files/AtomicFile.h"

class HighScoreTable {
public:
    static constexpr int ROWS = 10;
    static constexpr int NAME_SIZE = 50;   // characters, the terminating zero included
    // What the scores page's name column shows before the score column;
    // names are typed and read no longer than this.
    static constexpr int NAME_SHOWN = 30;   // characters
    static constexpr const char* DEFAULT_NAME = "Aldous_Pennick";
    static constexpr int MAX_FILE_BYTES = 64 * 1024;   // ten rows fill far less

    int (&scores)[ROWS];
    char (&names)[ROWS][NAME_SIZE];

    HighScoreTable(int (&scores)[ROWS], char (&names)[ROWS][NAME_SIZE]);

    // 100, 300, ... 1900, every row named DEFAULT_NAME.
    void setDefaults();
    // Opens `path` without blocking and reads its first MAX_FILE_BYTES over
    // the rows in place, as read() does. False, with the rows untouched, when
    // there is no such file or it cannot be read; something that is not a
    // regular file counts as absent and is named on stderr.
    bool load(const char* path);
    // Reads up to ten rows of "name score" over the rows in place, in file
    // order; rows missing at the end keep what they held.
    void read(FILE* file);
    // A score enters the table only when it beats the lowest row.
    bool qualifies(int score) const;
    // Walks up from row 1, moving rows down until one holds a higher score;
    // the old row 0 drops out and an equal score goes above the old ones.
    void insert(int score, const char* name);
    // Writes all ten rows; false when the file could not be replaced, in
    // which case the old file (if any) is left as it was. An existing file
    // that is not a regular one, or that the player cannot read or write, is
    // left alone with a line on stderr.
    bool write(const char* path) const;
    // Enters a finished game's row into the table as the file holds it now:
    // under a lock on the file's folder, re-reads `path` (or `seed`, the
    // game's own table, while `path` does not exist), inserts the row if it
    // qualifies there and writes the result. The rows in place become the
    // file's, and Done. The lock is asked for during at most `waitMs`
    // (AtomicFile::FolderLock); when it is still held then, a save that is
    // not the `lastTry` comes back LockHeld with nothing written or said, for
    // the caller to try again. Failed, with the rows untouched and a line on
    // stderr, when the lock was refused at the last try or the file could not
    // be written.
    AtomicFile::SaveResult update(const char* path, const char* seed, int score, const char* name,
                                  long long waitMs = AtomicFile::FolderLock::WAIT_MS,
                                  bool lastTry = true);
};
