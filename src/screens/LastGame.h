// LastGame: the figures of the last game played, kept in a small file of its
// own in the replays folder so that the scores page shows them whenever it
// is opened, in this run or a later one, with the game's date; and the row
// of the high-score table the game went into, found again by its score and
// name while it is still there. The file is plain text:
//
//   # Flak Line: the last game played, shown on the scores page
//   date = 2027-01-04 07:05
//   name = ACE
//   figures = score=1234 seconds=95 shots=80 hits=31 ... table=yes
//
// the figures being GameFigures::summaryLine; a game that did not enter the
// table has no name line.
#pragma once

#include <string>

#include "screens/HighScoreTable.h"

class LastGame {
public:
    static constexpr const char* FILE_NAME = "last-game";

    std::string date;      // local time of the game's end, "YYYY-MM-DD HH:MM"
    std::string name;      // the name it entered the table under; empty when none
    std::string figures;   // GameFigures::summaryLine; empty when no game is known

    LastGame();

    bool known() const;
    // A game that ended now with these figures, not (yet) in the table.
    void ended(const std::string& summaryLine);
    // One figure of the summary line; 0 when it has none.
    int figure(const char* key) const;
    // The highest row holding this game's score under its name, -1 when
    // none does (it never entered, or has been pushed out since).
    int rowIn(const HighScoreTable& table) const;

    std::string text() const;
    // Takes what `text` holds; false, leaving nothing known, when it holds no figures.
    bool parse(const std::string& text);
    bool load(const std::string& path);
    bool save(const std::string& path, std::string& problem) const;
};
