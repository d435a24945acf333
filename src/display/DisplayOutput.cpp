#include "display/DisplayOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

#include "display/GlPresenter.h"
#include "display/GlProbe.h"
#include "display/SoftPresenter.h"
#include "input/FocusWatch.h"
#include "platform/AllegroX11.h"

namespace {

constexpr int ICON_SIZES[] = {32, 64, 128, 256};   // pixels, as the data generator makes them
constexpr const char* WINDOW_TITLE = "Flak Line";
// The window's class: what desktop entries (StartupWMClass) and window rules
// name the game by.
constexpr const char* CLASS_NAME = "flakline";
constexpr const char* CLASS = "Flak Line";
// pixels: the largest picture where the server tells no screen size (8K)
constexpr int UNKNOWN_SCREEN_W = 7680;
constexpr int UNKNOWN_SCREEN_H = 4320;

// Set by the library's close-button callback, which takes no argument, so it
// cannot reach an object; read through closeRequested().
std::atomic<bool> closeAsked{false};

// Called on the library's input thread.
void closeButton()
{
    closeAsked = true;
}

// The game folder keeps its icons beside the data; the installed layout puts
// them into the desktop's icon theme, two folders up from the data.
std::vector<std::string> iconFiles()
{
    std::vector<std::string> files;
    for (int size : ICON_SIZES) {
        const std::string own = "icons/flakline-" + std::to_string(size) + ".png";
        const std::string themed = "../../icons/hicolor/" + std::to_string(size) + "x" +
                                   std::to_string(size) + "/apps/flakline.png";
        files.push_back(exists(own.c_str()) ? own : themed);
    }
    return files;
}

}   // namespace

DisplayOutput::DisplayOutput(bool windowed, int multiple, PictureFit::Mode mode, Renderer renderer,
                             bool verbose)
    : fullscreen(!windowed), multiple(multiple), mode(mode), renderer(renderer), verbose(verbose),
      pictures(), screenshots(), maxW(UNKNOWN_SCREEN_W), maxH(UNKNOWN_SCREEN_H)
{}

void DisplayOutput::prepare()
{
    set_window_title(WINDOW_TITLE);
    if (!AllegroX11::window())
        return;
    AllegroX11::nameWindow(CLASS_NAME, CLASS);
    if (window.connect())
        window.setIdentity(WINDOW_TITLE, iconFiles());
}

bool DisplayOutput::open()
{
    if (!window.open())
        return false;
    // The picture is never made larger than the largest screen of the
    // server: nothing larger is seen whole, and a window can be made far
    // larger (32767 x 32767 without a window manager), which would take an
    // image of gigabytes.
    maxW = 0;
    maxH = 0;
    for (int i = 0; i < ScreenCount(window.display); i++) {
        maxW = std::max(maxW, DisplayWidth(window.display, i));
        maxH = std::max(maxH, DisplayHeight(window.display, i));
    }
    if (maxW <= 0 || maxH <= 0) {
        maxW = UNKNOWN_SCREEN_W;
        maxH = UNKNOWN_SCREEN_H;
    }
    std::string reason;
    // Left to choose, GL is tried in a child process first: a GL refused
    // there never loads here.
    const bool tryGl = renderer == Gl || (renderer == Chosen &&
                                          GlProbe::accepts(window.display, window.window, reason));
    if (tryGl) {
        auto gl = std::make_unique<GlPresenter>(window.display, window.window, maxW, maxH);
        if (gl->open(renderer == Gl, reason))
            presenter = std::move(gl);
        else if (renderer == Gl) {
            std::fprintf(stderr, "flakline: --renderer gl: %s; drawing in software\n",
                         reason.c_str());
            // What draws now, for a caller that keeps the choice.
            renderer = Soft;
        }
    } else if (renderer == Soft) {
        reason = "asked for on the command line";
    }
    if (!presenter) {
        auto soft = std::make_unique<SoftPresenter>(window.display, window.window);
        if (!soft->open())
            return false;
        presenter = std::move(soft);
    }
    if (verbose) {
        std::printf("flakline: presenter %s (%s)\n", presenter->name(), reason.c_str());
        std::fflush(stdout);
    }
    // The library would draw its own 1024 x 768 screen over the picture
    // whenever the server asks for the window again; the presenter answers
    // those requests itself.
    AllegroX11::leaveRedrawingToGame();
    place();
    fitPicture();
    return true;
}

void DisplayOutput::place()
{
    int windowW = 0;
    int windowH = 0;
    // The frame goes around the window inside the work area.
    PictureFit::windowSize(window.workW - window.frameLeft - window.frameRight,
                           window.workH - window.frameTop - window.frameBottom, multiple, &windowW,
                           &windowH);
    window.setFullscreen(fullscreen, windowW, windowH);
}

void DisplayOutput::fitPicture()
{
    const PictureFit fit = PictureFit::within(window.width, window.height, maxW, maxH, mode);
    if (presenter->resize(window.width, window.height, fit))
        return;
    // GL refuses a window larger than any screen (its buffers follow the
    // window); the software presenter draws the capped picture in it, for
    // the rest of the run. GL goes first, so nothing of it draws any more.
    // Where the window cannot take software pictures, GL stays and draws
    // nothing until the window is a screen's size again.
    auto soft = std::make_unique<SoftPresenter>(window.display, window.window);
    if (!soft->open())
        return;
    std::fprintf(stderr,
                 "flakline: a %dx%d window is larger than GL may draw; drawing in software\n",
                 window.width, window.height);
    presenter.reset();
    presenter = std::move(soft);
    renderer = Soft;
    presenter->resize(window.width, window.height, fit);
}

void DisplayOutput::show(const BITMAP* frame)
{
    const DesktopWindow::Events events = window.takeEvents();
    if (events.toggles % 2 == 1) {
        fullscreen = !fullscreen;
        place();
    } else if (events.reframed && !fullscreen) {
        // The manager gives a window that may be resized a larger frame
        // (its handles) only after open() has said so: placed again, the
        // window with the new frame fits the work area.
        place();
    }
    const long long nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
    const BITMAP* picture = screenshots.picture(frame, events.shots, pictures, nowMs);
    if (events.reshaped)
        fitPicture();
    // Held while the window has the focus, in the menus too: the library's
    // warps to the window's middle keep a slow pointer inside anyway, but a
    // fast move outruns them, and a click would then land on the desktop,
    // which takes the focus and the next keys with it. A pointer outside
    // when the focus comes (at the start, after Alt+Tab) is brought in the
    // same way. Let go with the focus, so another program's window and the
    // desktop's shortcuts are never kept from the player. The focus the
    // library reports is checked with the server before a grab: a window
    // manager may map the window without giving it the focus.
    window.confinePointer(FocusWatch::focused() && (window.confined || window.hasFocus()));
    presenter->present(picture);
}

void DisplayOutput::choose(bool wantFullscreen, PictureFit::Mode wantMode)
{
    if (!presenter)
        return;
    if (wantFullscreen != fullscreen) {
        fullscreen = wantFullscreen;
        place();
    }
    if (wantMode != mode) {
        mode = wantMode;
        fitPicture();
    }
}

void DisplayOutput::watchCloseButton()
{
    set_close_button_callback(closeButton);
}

bool DisplayOutput::closeRequested() const
{
    return closeAsked;
}
