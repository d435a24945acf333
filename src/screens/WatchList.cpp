/*
 * Pairs kept replay files with table rows by equal score and words each replay's state for the
 * page. list() rebuilds the marks from nothing, the last run first, then the rows; markOf()
 * searches them. Its pointer leads into `marks`, so the next list() or clear() invalidates it.
 */
#include "screens/WatchList.h"

#include "files/Paths.h"

WatchList::WatchList() : marks(), listed(false), asked(-1), problem() {}

void WatchList::list(const int* scores, int rows, const std::string& folder)
{
    clear();
    listed = true;
    std::vector<KeptReplays::Entry> kept = KeptReplays::list(folder);
    std::vector<bool> taken(kept.size(), false);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].name == Paths::LAST_REPLAY) {
            marks.push_back(Mark{LAST_RUN, kept[i]});
            // Taken here, so that a row with the same score cannot claim the last run as well.
            taken[i] = true;
        }
    }
    // From the top row down, each row takes the best file of its score not
    // yet taken: the list holds them in the kept order, newer first.
    for (int row = rows - 1; row >= 0; --row) {
        for (size_t i = 0; i < kept.size(); ++i) {
            // With two rows and three files at 500, the upper row gets the first file, the lower
            // the second, and the third no mark.
            if (taken[i] || kept[i].score != scores[row])
                continue;
            taken[i] = true;
            marks.push_back(Mark{row, kept[i]});
            break;
        }
    }
}

void WatchList::clear()
{
    marks.clear();
    listed = false;
    asked = -1;
    problem.clear();
}

const WatchList::Mark* WatchList::markOf(int row) const
{
    for (const Mark& mark : marks)
        if (mark.row == row)
            return &mark;
    return nullptr;
}

const char* WatchList::word(KeptReplays::State state)
{
    switch (state) {
    case KeptReplays::Ok:
        return "watch";
    case KeptReplays::Missing:
        return "missing";
    case KeptReplays::Damaged:
        return "damaged";
    case KeptReplays::OtherRevision:
        return "other revision";
    }
    return "";
}
