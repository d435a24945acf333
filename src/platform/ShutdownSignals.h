// ShutdownSignals: SIGTERM, SIGINT and SIGHUP ask the game to quit the way
// the exit button does, through the end of the frame loop and allegro_exit.
//
// The library's own handler for these signals shuts the library down from
// inside the handler, on whatever thread the signal lands on; while its input
// thread holds the display lock it gives up and aborts instead, leaving a core
// file. A handler here only raises a flag, which the frame loop reads between
// frames, so a score being written is finished before the program ends.
#pragma once

class ShutdownSignals {
public:
    // Replaces the library's handlers, so it must come after allegro_init.
    static void install();
    // The signal that asked to quit, or 0 while none has.
    static int received();
};
