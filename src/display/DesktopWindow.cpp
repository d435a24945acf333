#include "display/DesktopWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstring>
#include <png.h>
#include <unistd.h>
#include <vector>

#include "platform/AllegroX11.h"
#include "platform/DisplayLoss.h"

namespace {

constexpr int MIN_W = 256;   // pixels: the smallest window a player can size it to
constexpr int MIN_H = 192;
constexpr long NET_WM_STATE_REMOVE = 0;
constexpr long NET_WM_STATE_ADD = 1;
constexpr int MAX_FRAME = 200;   // pixels: a side of a frame beyond this is a manager's mistake

// `count` 32-bit values of a window's property, as Xlib hands them: in longs.
bool readLongs(Display* display, Window window, Atom property, Atom type, long* out, int count)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actual, &format,
                           &items, &after, &data) != Success ||
        !data)
        return false;
    const bool whole = format == 32 && items >= static_cast<unsigned long>(count);
    if (whole)
        std::memcpy(out, data, sizeof(long) * count);
    XFree(data);
    return whole;
}

// One icon as _NET_WM_ICON wants it: width, height, then ARGB pixels, each in
// a long.
bool appendIcon(const std::string& path, std::vector<unsigned long>& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.push_back(image.width);
    out.push_back(image.height);
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        out.push_back(static_cast<unsigned long>(pixels[i]) |
                      static_cast<unsigned long>(pixels[i + 1]) << 8 |
                      static_cast<unsigned long>(pixels[i + 2]) << 16 |
                      static_cast<unsigned long>(pixels[i + 3]) << 24);
    return true;
}

}   // namespace

DesktopWindow::DesktopWindow()
    : display(nullptr), frame(0), window(0), managed(false), screenW(0), screenH(0), workW(0),
      workH(0), workX(0), workY(0), frameLeft(0), frameRight(0), frameTop(0), frameBottom(0),
      width(0), height(0), confined(false)
{}

DesktopWindow::~DesktopWindow()
{
    if (display)
        XCloseDisplay(display);
}

bool DesktopWindow::connect()
{
    if (display)
        return true;
    if (!AllegroX11::window())
        return false;
    display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    window = AllegroX11::window();
    frame = AllegroX11::frame();
    return true;
}

bool DesktopWindow::open()
{
    if (!connect())
        return false;
    const int screen = DefaultScreen(display);
    screenW = DisplayWidth(display, screen);
    screenH = DisplayHeight(display, screen);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, frame, &attributes);
    width = attributes.width;
    height = attributes.height;

    // A window manager that follows the desktop conventions names its
    // check window on the root.
    long check = 0;
    managed = readLongs(display, RootWindow(display, screen), atom("_NET_SUPPORTING_WM_CHECK"),
                        XA_WINDOW, &check, 1);
    readWorkArea();
    readFrameExtents();

    // The library asks for a window that cannot be resized; the picture
    // follows any size now. Black is what the server paints wherever the
    // picture is not, so the bars cost nothing per frame.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize;
    hints->min_width = MIN_W;
    hints->min_height = MIN_H;
    XSetWMNormalHints(display, frame, hints);
    XFree(hints);
    XSetWindowBackground(display, frame, BlackPixel(display, screen));
    XSetWindowBackground(display, window, BlackPixel(display, screen));
    // Key presses go to the window the library reads them from while the
    // pointer is inside it, to the frame (which has the focus) while it is
    // not; any number of connections may listen to them. Both windows tell
    // when another program destroys them.
    XSelectInput(display, frame, StructureNotifyMask | KeyPressMask | PropertyChangeMask);
    if (window != frame)
        XSelectInput(display, window, StructureNotifyMask | ExposureMask | KeyPressMask);
    else
        XSelectInput(display, window, StructureNotifyMask | ExposureMask | KeyPressMask);
    XFlush(display);
    return true;
}

Atom DesktopWindow::atom(const char* name)
{
    return XInternAtom(display, name, False);
}

void DesktopWindow::readWorkArea()
{
    workX = 0;
    workY = 0;
    workW = screenW;
    workH = screenH;
    long area[4] = {};
    if (readLongs(display, DefaultRootWindow(display), atom("_NET_WORKAREA"), XA_CARDINAL, area,
                  4) &&
        area[2] > 0 && area[3] > 0) {
        workX = static_cast<int>(area[0]);
        workY = static_cast<int>(area[1]);
        workW = static_cast<int>(area[2]);
        workH = static_cast<int>(area[3]);
    }
}

bool DesktopWindow::readFrameExtents()
{
    // The manager writes them while it frames the window, before the map
    // the library waited for, and again when the frame changes: a window
    // that may be resized gets handles. One that writes none frames it in
    // nothing; all four 0 is a window full screen.
    long extents[4] = {};
    if (!managed || !readLongs(display, frame, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL, extents, 4))
        return false;
    if (extents[0] == 0 && extents[1] == 0 && extents[2] == 0 && extents[3] == 0)
        return false;
    for (long& side : extents)
        side = std::clamp(side, 0L, static_cast<long>(MAX_FRAME));
    const int before[4] = {frameLeft, frameRight, frameTop, frameBottom};
    frameLeft = static_cast<int>(extents[0]);
    frameRight = static_cast<int>(extents[1]);
    frameTop = static_cast<int>(extents[2]);
    frameBottom = static_cast<int>(extents[3]);
    return before[0] != frameLeft || before[1] != frameRight || before[2] != frameTop ||
           before[3] != frameBottom;
}

void DesktopWindow::sendState(bool add, Atom state)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = frame;
    event.xclient.message_type = atom("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
    event.xclient.data.l[1] = static_cast<long>(state);
    event.xclient.data.l[3] = 1;   // a normal application asks
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void DesktopWindow::setFullscreen(bool on, int windowW, int windowH)
{
    // The window with its frame in the middle of the work area. The
    // position is the frame's outer corner (the size hints leave the
    // gravity at north-west), the size the window's own.
    const int x = workX + (workW - windowW - frameLeft - frameRight) / 2;
    const int y = workY + (workH - windowH - frameTop - frameBottom) / 2;
    if (managed) {
        sendState(on, atom("_NET_WM_STATE_FULLSCREEN"));
        // Leaving, the manager puts back the size the window had before; a
        // window that started full screen never had one, so it is set after.
        if (!on)
            XMoveResizeWindow(display, frame, std::max(x, workX), std::max(y, workY), windowW,
                              windowH);
    } else if (on) {
        XMoveResizeWindow(display, frame, 0, 0, screenW, screenH);
    } else {
        XMoveResizeWindow(display, frame, x, y, windowW, windowH);
    }
    XFlush(display);
}

void DesktopWindow::setIdentity(const char* title, const std::vector<std::string>& iconFiles)
{
    XChangeProperty(display, frame, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));

    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, frame, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);

    std::vector<unsigned long> icons;
    for (const std::string& file : iconFiles)
        appendIcon(file, icons);
    if (!icons.empty())
        XChangeProperty(display, frame, atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icons.data()),
                        static_cast<int>(icons.size()));
    // The library maps the window on its own connection: a round trip here
    // has the server hold all of this before that map can be asked for.
    XSync(display, False);
}

DesktopWindow::Events DesktopWindow::takeEvents()
{
    Events events{false, false, 0, 0};
    bool& changed = events.reshaped;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureNotify && event.xconfigure.window == frame) {
            if (event.xconfigure.width != width || event.xconfigure.height != height)
                changed = true;
            width = event.xconfigure.width;
            height = event.xconfigure.height;
            if (window != frame)
                XResizeWindow(display, window, width, height);
        } else if (event.type == Expose && event.xexpose.count == 0) {
            changed = true;
        } else if (event.type == DestroyNotify) {
            DisplayLoss::windowGone(display);
        } else if (event.type == MapNotify) {
            changed = true;
        } else if (event.type == PropertyNotify && event.xproperty.window == frame &&
                   event.xproperty.atom == atom("_NET_FRAME_EXTENTS")) {
            if (readFrameExtents())
                events.reframed = true;
        } else if (event.type == KeyPress) {
            // A key held down repeats its presses; each one counts, as a
            // player holding F11 would expect from any program.
            const KeySym symbol = XLookupKeysym(&event.xkey, 0);
            if (symbol == XK_F11 || (symbol == XK_Return && (event.xkey.state & Mod1Mask)))
                events.toggles++;
            else if (symbol == XK_F12)
                events.shots++;
        }
    }
    return events;
}

bool DesktopWindow::hasFocus()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == frame || focus == window)
        return true;
    if (focus != PointerRoot)
        return false;
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    return XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons) &&
           x >= 0 && y >= 0 && x < width && y < height;
}

void DesktopWindow::confinePointer(bool on)
{
    if (on == confined)
        return;
    if (on) {
        confined = AllegroX11::grabPointer();
    } else {
        AllegroX11::releasePointer();
        confined = false;
    }
}
