// WatchList: the scores page's marks of the kept replays (KeptReplays). Each
// row of the table whose score has a best replay gets a mark, the best files
// given to the rows from the top, and the last run (last.flr) one of its own.
// A mark says whether the file plays here: it may be missing, damaged, or
// recorded under another revision of play, and the page then says why in one
// line when it is clicked. Nothing is deleted or written. The list is made
// between ticks (Theatre), never by a tick: a tick only reads it, so the same
// recorded ticks run the same without it.
#pragma once

#include <string>
#include <vector>

#include "replay/KeptReplays.h"

class WatchList {
public:
    static constexpr int LAST_RUN = -1;   // the row of the last run's mark

    struct Mark {
        int row;   // a table row, 0 the lowest, or LAST_RUN
        KeptReplays::Entry replay;
    };

    std::vector<Mark> marks;
    bool listed;
    // The mark a click asked to watch (an index into marks), -1 when none,
    // and the line shown after a click on one that cannot play.
    int asked;
    std::string problem;

    WatchList();

    // The replays of `folder` against the table's `scores` (ascending,
    // `rows` of them).
    void list(const int* scores, int rows, const std::string& folder);
    void clear();
    // The mark of a table row or of LAST_RUN; null when it has none.
    const Mark* markOf(int row) const;
    // The word drawn beside a row.
    static const char* word(KeptReplays::State state);
};
