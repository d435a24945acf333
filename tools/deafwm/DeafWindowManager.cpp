// A window manager that never maps a window: it takes the manager's place on
// the display named by DISPLAY, prints "ready" once it holds it, and then
// leaves every map request unanswered until it is killed. The program tests
// start the game under it to see what the game does when its window never
// appears (tests/program/test_unmapped_window.sh).
#include <X11/Xlib.h>

#include <cstdio>

namespace {

bool refused = false;

int onError(Display*, XErrorEvent*)
{
    refused = true;
    return 0;
}

}   // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "deafwm: cannot open the display\n");
        return 1;
    }
    // Only one client may redirect the root window's children; the request
    // fails when another manager already does.
    XSetErrorHandler(onError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "deafwm: another window manager is running\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    XEvent event;
    for (;;)
        XNextEvent(display, &event);
}
