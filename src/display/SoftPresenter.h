// SoftPresenter: the picture scaled on the CPU (SharpScaler) into a
// shared-memory image the X server reads in place, drawn into the window at
// the picture's place; the black around it is the window's own background.
// Only what changed since the frame before (FrameDamage) is scaled and sent;
// anything that wipes the window passes through resize(), which has the
// next frame sent whole. Needs a 32-bit display with 8-bit channels, which every 24-bit X server
// has; elsewhere open() refuses and the library's own copy stays in use.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <memory>

#include "display/FrameDamage.h"
#include "display/PixelTable.h"
#include "display/Presenter.h"
#include "display/SharpScaler.h"

class SoftPresenter : public Presenter {
public:
    SoftPresenter(Display* display, Window window);
    ~SoftPresenter() override;

    bool open();
    bool resize(int width, int height, const PictureFit& fit) override;
    void present(const BITMAP* frame) override;
    const char* name() const override { return "soft"; }

    Display* display;
    Window window;
    GC gc;
    Visual* visual;
    int depth;
    bool shmAvailable;
    std::unique_ptr<PixelTable> table;
    std::unique_ptr<SharpScaler> scaler;
    XImage* image;
    XShmSegmentInfo shm;
    bool usingShm;
    PictureFit fit;
    FrameDamage damage;

private:
    void releaseImage();
};
