// GlProbe: whether GlPresenter would take the game's window, found out in a
// child process, so that a GL the game will not use never loads into it.
//
// Where the only GL is a software one (Mesa's llvmpipe: no graphics card, a
// virtual or remote display) the game draws in software, but asking GL
// which renderer it has loads the GL driver, LLVM with it, and starts the
// driver's threads, none of which a process can unload (the driver stays
// with the connection to the X server): some 55 MB resident for nothing.
// The child asks on a connection of its own, through GlPresenter's own
// checks, on a small window of the same visual inside the game's, and tells
// the answer through a pipe before it ends; only a GL it accepted is then
// opened in the game. The child leaves the library alone: it starts no
// drivers of the game's, closes the game's X connections without a word to
// the server (they stay the game's), and ends by _exit.
#pragma once

#include <X11/Xlib.h>
#include <string>

class GlProbe {
public:
    // True when GlPresenter::open(false, ...) accepts a window like
    // `window` on the display `display` is connected to. `reason` says why
    // not, in GlPresenter's words, or why the probe itself failed.
    static bool accepts(Display* display, Window window, std::string& reason);
};
