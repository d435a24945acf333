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
//
// Before any of that, a machine with no graphics device a hardware GL could
// draw through (no DRI render node, no NVIDIA device: a virtual machine, a
// container, a server) is refused at once, so there even the child loads
// nothing; its GL would be Mesa's software renderer, or an indirect one
// through the X server, which has no shaders.
#pragma once

#include <X11/Xlib.h>
#include <string>

class GlProbe {
public:
    // True when GlPresenter::open(false, ...) accepts a window like
    // `window` on the display `display` is connected to. `reason` says why
    // not, in GlPresenter's words, or why the probe itself failed.
    static bool accepts(Display* display, Window window, std::string& reason);
    // True when folder `devices` (/dev) holds a DRI render node
    // (dri/renderD*: every GPU driver of Mesa, and NVIDIA's with its DRM
    // module) or NVIDIA's own nvidia0. A display-only DRI device (dri/card*
    // alone, as a firmware framebuffer gives) does not count.
    static bool hardwareDevice(const std::string& devices);
};
