// DesktopWindow: the library's X window made a citizen of the desktop. The
// library keeps its 1024 x 768 mode (so SCREEN_W and SCREEN_H, and every
// drawing of the game, stay the game's own); this class grows the same
// window to the desktop or to a chosen size, on a connection of its own so
// it never contends with the library's input thread for its display lock:
// fullscreen as the window manager offers it (_NET_WM_STATE_FULLSCREEN), a
// desktop-sized window where none runs; a window that fits the work area
// with the manager's frame around it, centred; the game's name, icon and
// process id for docks and task switchers, in place before the window is
// first mapped; resizing; the pointer confined to the window while it has
// the focus.
#pragma once

#include <X11/Xlib.h>
#include <string>
#include <vector>

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();

    // The connection, once the library has made its window (it does so when
    // it starts, and maps it in its first mode). False without the window
    // or a second connection.
    bool connect();
    // After the library's mode is set: connects when not yet done, takes
    // the window's size, the work area and the frame's extents. False as
    // connect().
    bool open();

    // Full screen, or back to a window of windowW x windowH in the middle of
    // the work area.
    void setFullscreen(bool on, int windowW, int windowH);
    // Names the window after the game in UTF-8 and gives it the icons (PNG
    // files; one that cannot be read is left out) and the process id. The
    // server has them when this returns, so a window manager that maps the
    // window later sees them from the start.
    void setIdentity(const char* title, const std::vector<std::string>& iconFiles);

    // What happened to the window since the previous call.
    struct Events {
        bool reshaped;   // its size changed, or part of it must be drawn again
        bool reframed;   // the manager's frame around it changed its extents
        int toggles;     // presses of Alt+Enter and F11
        int shots;       // presses of F12
    };
    // Takes the window's events off the connection. The keys come here as
    // X events of their own, so a tap shorter than a frame still counts and
    // the library's keyboard (which the ticks read) never sees a difference.
    // A window another program destroyed ends the game here (DisplayLoss).
    Events takeEvents();
    // Holds the pointer inside the window, or lets it go. Done on the
    // library's connection, which must keep receiving the pointer's events.
    // A pointer outside the window when it is held is brought to its
    // nearest edge.
    void confinePointer(bool on);
    // Whether the server sends the keyboard to the window now: it or its
    // frame has the focus, or the focus follows the pointer and the
    // pointer is inside. Asks the server each time.
    bool hasFocus();

    Display* display;
    // The library draws into `window`, a child of the top-level `frame` the
    // window manager handles; the child is kept the frame's size.
    Window frame;
    Window window;
    bool managed;   // a window manager runs
    int screenW;    // pixels of the X screen
    int screenH;
    int workW;   // pixels of the work area (the screen less docks and panels)
    int workH;
    int workX;
    int workY;
    // Pixels the window manager's frame adds on each side, as it last said
    // (a window full screen loses its frame and keeps these for its return).
    int frameLeft;
    int frameRight;
    int frameTop;
    int frameBottom;
    int width;   // pixels of the window now
    int height;
    bool confined;

private:
    Atom atom(const char* name);
    void readWorkArea();
    bool readFrameExtents();
    void sendState(bool add, Atom state);
};
