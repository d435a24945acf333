// LibraryThreadSlack: lets the kernel end the library's background thread's
// sleeps late, so it wakes about a tenth as often.
//
// The library's background thread (started inside allegro_init) reads the
// X input and feeds the sound driver. It runs those jobs once for every
// 10 ms that has passed, and between checks it sleeps for 1 ms: about 1,000
// wake-ups a second, which cost the game more than drawing and showing its
// pictures. A thread's timer slack (prctl PR_SET_TIMERSLACK) is how much
// later than asked the kernel may end its sleeps, to gather wake-ups; a new
// thread takes it from the thread that starts it. With a slack of 9 ms each
// sleep ends at most 10 ms after it began, within the thread's own 10 ms
// period, so its jobs still run 100 times a second, only no longer between
// nine idle checks: keys and buttons still reach the game within a tick
// (the library keeps them as state until a tick reads them), and a sound
// period (about 23 ms, five of them buffered) is still written at least
// twice as often as it plays.
//
// The slack is set on the starting thread only for the library's start, and
// its own is put back after: the frame loop's tick timing, and the timer
// thread started later, keep the kernel's usual precision.
#pragma once

class LibraryThreadSlack {
public:
    static constexpr unsigned long SLACK_NS = 9'000'000;

    // Runs `start` with this thread's timer slack at SLACK_NS, so the
    // threads it starts keep that slack, then puts this thread's own back.
    // Returns what `start` returned.
    static int around(int (*start)());
    // This thread's timer slack, in nanoseconds.
    static unsigned long current();
};
