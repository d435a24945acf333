// DisplayOutput: everything between the finished back buffer and the
// player's eyes, once a frame: the window or full screen and the switch
// between them (Alt+Enter, F11), the screenshot key (F12, ScreenshotKey), the window
// manager's close button, the pointer confinement, and the presenter that
// scales the picture into the window. Its keys come as X events of their
// own on DesktopWindow's connection, every press counted however short, and
// are acted on here, between the ticks. The library's keyboard sees the same
// presses, but none of these keys is in the table a tick reads, so a
// recorded game and the order of the game's random numbers know nothing of
// them.
#pragma once

#include <memory>
#include <string>

#include <allegro.h>

#include "display/DesktopWindow.h"
#include "display/PictureFit.h"
#include "display/Presenter.h"
#include "display/ScreenshotKey.h"

class DisplayOutput {
public:
    enum Renderer { Chosen, Gl, Soft };   // Chosen: GL with a hardware renderer, else soft

    // `multiple`: --window=N, 0 for the largest that fits. `verbose`: the
    // presenter chosen and why, in one line on stdout.
    DisplayOutput(bool windowed, int multiple, PictureFit::Mode mode, Renderer renderer,
                  bool verbose);

    // After the library has started and before its first graphics mode:
    // the window's title, class, icons and process id, which a window
    // manager reads when it first maps the window (some, the class, only
    // then).
    void prepare();
    // After the library's graphics mode is set. False when the picture
    // cannot be presented here; the caller then copies it as the library
    // does. Runs in the game's data folder, where it finds the icons.
    bool open();
    void show(const BITMAP* frame);

    // Fullscreen or a window, and the scaling, as the options ask; acts
    // only on what differs.
    void choose(bool wantFullscreen, PictureFit::Mode wantMode);

    // Points the window manager's close button at closeRequested().
    void watchCloseButton();
    bool closeRequested() const;

    bool fullscreen;
    int multiple;
    PictureFit::Mode mode;
    Renderer renderer;   // Soft once a GL that was asked for failed
    bool verbose;
    std::string pictures;   // where F12's screenshots go (Paths::pictures)
    ScreenshotKey screenshots;
    int maxW;   // pixels: the largest picture, the server's largest screen
    int maxH;
    DesktopWindow window;
    std::unique_ptr<Presenter> presenter;

private:
    void place();
    void fitPicture();
};
