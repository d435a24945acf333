// ShutdownSignals: SIGTERM, SIGINT and SIGHUP ask the game to quit the way
// the exit button does, through the end of the frame loop and allegro_exit.
//
// The library's own handler for these signals shuts the library down from
// inside the handler, on whatever thread the signal lands on; while its input
// thread holds the display lock it gives up and aborts instead, leaving a core
// file. A handler here only raises a flag, which the frame loop reads between
// frames, so a score being written is finished before the program ends.
//
// The library puts its handlers in place inside allegro_init, and a signal
// that lands in them while it is still starting (opening the display,
// loading modules) crashes it. So the game's handlers come first, and the
// library starts with these signals held back: around() puts the game's
// handlers back after it and then lets a held signal through, to the flag.
//
// While the library sets the graphics mode it waits for its window to
// appear, for good when a window manager never maps it, and no frame comes
// to read the flag. For that stretch endAtOnce() lets a shutdown signal end
// the program by the signal itself, as it would without any handler: nothing
// is there yet that quitting the long way would save.
#pragma once

class ShutdownSignals {
public:
    // Puts the game's handler on every shutdown signal; again after the
    // library installed its own.
    static void install();
    // Runs `start` (the library's start-up) with the shutdown signals held,
    // then install() and lets them through. Returns what `start` returned.
    static int around(int (*start)());
    // The signal that asked to quit, or 0 while none has.
    static int received();
    // On: a shutdown signal, or one received before, ends the program at
    // once by its default action. Off: back to the flag.
    static void endAtOnce(bool on);
};
