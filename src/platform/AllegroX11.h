// AllegroX11: what the game takes from the library's X11 internals, which
// its public headers do not offer. Only AllegroX11.cpp includes its X
// header (xalleg, and through it allegro/internal/aintern.h and aintunix.h);
// the display code asks here. What it reaches, and why:
// - _xwin.window: the window the library draws into. DesktopWindow grows
//   it, the presenters draw into it, the pointer grab keeps to it.
// - _xwin.wm_window: the top-level window the library made around it for
//   the window manager, which is the one that takes a size, full screen,
//   a name and an icon.
// - _xwin.display, with XLOCK/XUNLOCK: the library's own connection and its
//   display lock, for the pointer grab (see grabPointer); the lock itself,
//   _xwin.mutex, whose owner and depth the library does not publish, to
//   give it back when the connection broke on the library's input thread
//   (see releaseBrokenConnection).
// - _xwin.visual and _xwin.window_depth: the visual and depth of the
//   library's window, known once the library started, before any mode.
// - _xwin_window_redrawer: the library's answer to the server's requests
//   to draw the window again, which would paint its own 1024 x 768 screen
//   over the scaled picture.
// - xwin_set_window_name, _xwin_window_defaultor and allegro_icon: the
//   window's class and the icon of its WM_HINTS, which the library writes
//   when it makes the window and again whenever it resets it.
// - _xwin.use_shm and _xwin.shminfo: the shared memory under the library's
//   screen image, which it opens to every local user and removes only in its
//   own shutdown (see keepScreenMemoryPrivate).
// The 16-bit pixel layout (_rgb_*_shift_16, _rgb_scale_5/6) is not here:
// allegro.h itself declares it (allegro/color.h), for makecol and getr16.
//
// The game holds three connections to the X server, each for a reason:
// - the library's (_xwin.display): its drawing and its input thread, which
//   reads the keyboard, the buttons, the focus and the close button. The
//   game's calls stay off it but for the grab: there each would have to
//   take the library's display lock, which that thread holds while it
//   reads, or race it.
// - DesktopWindow's: the window's size and state, name and icon, its
//   Configure and Expose events, the keys F11, Alt+Enter and F12 (any
//   number of connections may listen to a window's keys), and the
//   presenters' GLX or shared-memory drawing.
// - RawMouse's: XInput 2 raw motion, selected on the root window. It is
//   not DesktopWindow's because it stands without it: when the display
//   output cannot open (a server without a 32-bit visual, where the
//   library's own modes run), the mouse still reads raw motion. Each of
//   the two takes every event off its connection, RawMouse once a tick and
//   DesktopWindow once a frame; one connection would have one of them hand
//   the other's events on, for a socket saved.
// Whichever of the three breaks, the game ends the same way (DisplayLoss).
#pragma once

#include <X11/Xlib.h>

class AllegroX11 {
public:
    // The window the library draws into; 0 until its windowed mode is set.
    static Window window();
    // The top-level window the window manager handles: the library's frame
    // around window(), or window() itself where it made none.
    static Window frame();

    // Holds the pointer inside window(); false when the server refused.
    // The grab is made on the library's connection: a grab sends the
    // pointer's events to the connection that made it alone, and the
    // library must keep receiving the buttons.
    static bool grabPointer();
    static void releasePointer();

    // Between the library's start and its first mode: names the window's
    // class, which a window manager reads once, when the window is first
    // mapped, and keeps the library's own mascot out of its icon.
    static void nameWindow(const char* name, const char* className);

    // From now on the game draws the window again when the server asks:
    // DesktopWindow sees the Expose on its connection and the presenter
    // draws the whole picture.
    static void leaveRedrawingToGame();

    // Whether the library's window can show the game's 5-6-5 colours: a
    // TrueColor visual with at least 5, 6 and 5 bits of red, green and blue.
    // True where the library runs without X.
    static bool showsGameColours();
    // Bits per pixel of the library's window, 0 without X.
    static int depth();

    // After each mode the library set: its screen image's shared memory is
    // closed to other users and marked to go when the last side detaches.
    // The library makes it readable and writable by anyone and removes it
    // only in its own shutdown, so a game killed, or cut off from its
    // display, left 3 MB behind until the machine restarted; enough such
    // runs fill the system's table of segments.
    static void keepScreenMemoryPrivate();

    // True for the library's own connection.
    static bool isLibraryConnection(Display* display);
    // On the library's input thread, inside Xlib's I/O error handler for the
    // library's connection, which that thread never leaves: gives back the
    // two locks it holds there. Xlib took the connection's own lock for the
    // handler; the library's display lock is held around all its reading,
    // and the main thread takes it every tick (reading the mouse), which
    // would then wait for good. The main thread's calls on the broken
    // connection then fail at once.
    static void releaseBrokenConnection();
};
