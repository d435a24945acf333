// HighScoreTable: the ten best scores and their names, as the Menu keeps them
// (ascending: row 0 is the lowest), and the text file that carries them from
// one run to the next. It works on the Menu's own arrays, so the Menu and its
// table never disagree.
//
// The file is whatever the disk holds: a missing, short, garbled or hostile
// file must leave a usable table and never read past a buffer. Writing goes to
// a temporary file beside the real one and is renamed over it, so a crash or a
// full disk in the middle of a write keeps the old table.
#pragma once

#include <cstdio>

class HighScoreTable {
public:
    static constexpr int ROWS = 10;
    static constexpr int NAME_SIZE = 50;   // characters, the terminating zero included
    static constexpr const char* DEFAULT_NAME = "Aldous_Pennick";

    int (&scores)[ROWS];
    char (&names)[ROWS][NAME_SIZE];

    HighScoreTable(int (&scores)[ROWS], char (&names)[ROWS][NAME_SIZE]);

    // 100, 300, ... 1900, every row named DEFAULT_NAME.
    void setDefaults();
    // Reads up to ten rows of "name score" over the rows in place, in file
    // order; rows missing at the end keep what they held.
    void read(FILE* file);
    // A score enters the table only when it beats the lowest row.
    bool qualifies(int score) const;
    // Walks up from row 1, moving rows down until one holds a higher score;
    // the old row 0 drops out and an equal score goes above the old ones.
    void insert(int score, const char* name);
    // Writes all ten rows; false when the file could not be replaced, in
    // which case the old file (if any) is left as it was.
    bool write(const char* path) const;
};
