#include "platform/LibraryThreadSlack.h"

#include <sys/prctl.h>

int LibraryThreadSlack::around(int (*start)())
{
    const unsigned long own = current();
    // A kernel that refuses the slack leaves the threads as precise as
    // before, which costs only the wake-ups.
    prctl(PR_SET_TIMERSLACK, SLACK_NS, 0, 0, 0);
    const int result = start();
    prctl(PR_SET_TIMERSLACK, own, 0, 0, 0);
    return result;
}

unsigned long LibraryThreadSlack::current()
{
    return static_cast<unsigned long>(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0));
}
