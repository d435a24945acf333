// DisplayLoss: how the game ends when its display goes away: the X server
// killed, the game's connection killed by another client, or its window
// destroyed. Left to Xlib, a broken connection calls exit() on whichever
// thread meets it first, often on two at once (the frame loop on its
// connections, the library's input thread on its own), and the library's
// exit handlers then abort, crash or wait for good against that thread; an
// error about a destroyed window prints a dump of X errors. None of that
// keeps the replay of the run.
//
// Here the I/O errors of every connection of the process, and the errors
// about the game's window, all come to end(): the run's replay is kept (it
// needs no X), one line goes to stderr, and the process ends with exit code
// 1 by _exit, without the exit handlers.
//
// The replay belongs to the main thread, which changes it only inside a tick,
// so only the main thread writes it: a loss it meets ends the game on the
// spot, between ticks or while a tick reads the mouse (before the tick's
// input is recorded). A loss met on the library's input thread is handed to
// it: that thread gives back the locks it holds (the library's display lock,
// which the main thread takes every tick, and Xlib's lock of the dead
// connection) and waits; the main thread ends the game at its next frame
// (endIfLost). Should the main thread not come (stuck in the library, which
// waits for that thread), the input thread ends the game itself after a few
// seconds, without a replay. A flag makes sure only one of them ends it.
#pragma once

#include <X11/Xlib.h>

class DisplayLoss {
public:
    // On the main thread, before the library opens its display: the I/O
    // error handler of every X connection of the process, and an error
    // handler that takes the errors about the game's window (others go to
    // Xlib's own handler, as before). SIGPIPE is ignored from here, so a
    // write into a closed connection reaches the I/O error handler.
    static void install();
    // What the end keeps of the run, called once on the main thread before
    // the line is printed: the replay. `keep` nullptr when nothing is to be
    // kept (before the run starts, after it wrote its replay itself).
    static void keepOnLoss(void (*keep)(void* run), void* run);
    // The game's window was destroyed (its DestroyNotify on `display`), on
    // the main thread.
    static void windowGone(Display* display);
    // Once a frame, on the main thread: ends the game when the library's
    // input thread lost the display.
    static void endIfLost();
};
