#include "platform/AllegroX11.h"

#include <allegro.h>
// The one include of the library's internals: see the header.
#include <xalleg.h>

Window AllegroX11::window()
{
    return _xwin.window;
}

Window AllegroX11::frame()
{
    return _xwin.wm_window ? _xwin.wm_window : _xwin.window;
}

bool AllegroX11::grabPointer()
{
    // The library's input thread uses the same connection; its lock keeps
    // the two from writing requests into it at once.
    XLOCK();
    const bool grabbed =
        XGrabPointer(_xwin.display, _xwin.window, False,
                     PointerMotionMask | ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                     GrabModeAsync, _xwin.window, None, CurrentTime) == GrabSuccess;
    XFlush(_xwin.display);
    XUNLOCK();
    return grabbed;
}

void AllegroX11::releasePointer()
{
    XLOCK();
    XUngrabPointer(_xwin.display, CurrentTime);
    XFlush(_xwin.display);
    XUNLOCK();
}

void AllegroX11::leaveRedrawingToGame()
{
    _xwin_window_redrawer = [](int, int, int, int) {};
}
