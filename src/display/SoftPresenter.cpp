#include "display/SoftPresenter.h"

#include <X11/Xutil.h>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/GamePicture.h"

namespace {

// Set by attachTrap while an attach is tried; its previous handler gets
// every other error. Xlib's error handler is one for the whole process.
int (*handlerBefore)(Display*, XErrorEvent*) = nullptr;
bool attachRefused = false;
int shmOpcode = 0;

int attachTrap(Display* display, XErrorEvent* error)
{
    if (error->request_code == shmOpcode) {
        attachRefused = true;
        return 0;
    }
    return handlerBefore ? handlerBefore(display, error) : 0;
}

// A server that advertises shared memory may still refuse the attach with
// BadAccess (reached over TCP, or forwarded by ssh): it is not the same
// machine's memory. Xlib's default handler would end the game there, so the
// error is caught for this one request, as SDL does, and the caller falls
// back to a plain image.
bool attachShared(Display* display, XShmSegmentInfo* shm)
{
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "MIT-SHM", &shmOpcode, &event, &error))
        return false;
    // Errors of earlier requests must reach the handler they belong to.
    XSync(display, False);
    attachRefused = false;
    handlerBefore = XSetErrorHandler(attachTrap);
    const bool sent = XShmAttach(display, shm);
    XSync(display, False);
    XSetErrorHandler(handlerBefore);
    handlerBefore = nullptr;
    return sent && !attachRefused;
}

}   // namespace

SoftPresenter::SoftPresenter(Display* display, Window window)
    : display(display), window(window), gc(nullptr), visual(nullptr), depth(0), shmAvailable(false),
      image(nullptr), shm{}, usingShm(false), fit(0, 0, 0, 0, 0),
      damage(GamePicture::WIDTH, GamePicture::HEIGHT)
{}

SoftPresenter::~SoftPresenter()
{
    releaseImage();
    if (gc)
        XFreeGC(display, gc);
}

bool SoftPresenter::open()
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    visual = attributes.visual;
    depth = attributes.depth;
    if (!PixelTable::byteChannels(static_cast<uint32_t>(visual->red_mask),
                                  static_cast<uint32_t>(visual->green_mask),
                                  static_cast<uint32_t>(visual->blue_mask)))
        return false;
    // The shared image would need a pixel of 32 bits; test the server's
    // layout for this depth.
    int count = 0;
    // A null list leaves fourBytes false, so open() refuses; depth 24 passes only when its pixels
    // are stored in 32 bits.
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool fourBytes = false;
    for (int i = 0; formats && i < count; i++)
        if (formats[i].depth == depth)
            fourBytes = formats[i].bits_per_pixel == 32;
    if (formats)
        XFree(formats);
    if (!fourBytes)
        return false;
    table = std::make_unique<PixelTable>(
        _rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, static_cast<uint32_t>(visual->red_mask),
        static_cast<uint32_t>(visual->green_mask), static_cast<uint32_t>(visual->blue_mask));
    gc = XCreateGC(display, window, 0, nullptr);
    shmAvailable = XShmQueryExtension(display);
    return true;
}

void SoftPresenter::releaseImage()
{
    if (!image)
        return;
    if (usingShm) {
        XShmDetach(display, &shm);
        // Waits until the server has handled the detach before the memory is unmapped.
        // XDestroyImage leaves shared pixels to shmdt, but frees the plain image's buffer itself.
        XSync(display, False);
        XDestroyImage(image);
        shmdt(shm.shmaddr);
    } else {
        XDestroyImage(image);
    }
    image = nullptr;
    usingShm = false;
}

bool SoftPresenter::resize(int, int, const PictureFit& newFit)
{
    // Called on every expose too: whatever the server shows of the picture
    // may be gone.
    damage.forget();
    if (image && newFit == fit)
        return true;
    releaseImage();
    fit = newFit;
    scaler = std::make_unique<SharpScaler>(GamePicture::WIDTH, GamePicture::HEIGHT, fit.width,
                                           fit.height);
    if (shmAvailable) {
        image =
            XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &shm, fit.width, fit.height);
        if (image) {
            shm.shmid =
                shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
                       IPC_CREAT | 0600);
            shm.shmaddr = shm.shmid >= 0 ? static_cast<char*>(shmat(shm.shmid, nullptr, 0))
                                         : reinterpret_cast<char*>(-1);
            // Marked for removal at once: the segment goes when both sides
            // detach, even if the game is killed.
            if (shm.shmid >= 0)
                shmctl(shm.shmid, IPC_RMID, nullptr);
            if (shm.shmaddr != reinterpret_cast<char*>(-1)) {
                image->data = shm.shmaddr;
                shm.readOnly = False;
                usingShm = attachShared(display, &shm);
                if (!usingShm) {
                    // Never tried again on this connection: the next size
                    // would be refused the same way.
                    shmAvailable = false;
                    image->data = nullptr;
                    XDestroyImage(image);
                    shmdt(shm.shmaddr);
                    image = nullptr;
                }
            } else {
                XDestroyImage(image);
                image = nullptr;
            }
        }
    }
    if (!image) {
        // A server on another machine cannot share memory, or refused the
        // attach: a plain image is sent over the connection instead.
        char* data =
            static_cast<char*>(std::malloc(static_cast<std::size_t>(fit.width) * fit.height * 4));
        image =
            XCreateImage(display, visual, depth, ZPixmap, 0, data, fit.width, fit.height, 32, 0);
        if (!image) {
            std::free(data);
            return false;
        }
    }
    XClearWindow(display, window);
    return true;
}

void SoftPresenter::present(const BITMAP* frame)
{
    if (!image)
        return;
    const std::vector<FrameDamage::Rect>& changed = damage.update(frame);
    if (changed.empty())
        return;
    uint32_t* pixels = reinterpret_cast<uint32_t*>(image->data);
    const int pitch = image->bytes_per_line / 4;
    for (const FrameDamage::Rect& rect : changed) {
        // Mixed edge pixels read a neighbour, so they belong to the area too: with 1024 game
        // pixels across 1440, columns [10, 20) reach output columns [14, 29). When shrinking, the
        // area can be empty.
        const SharpScaler::Area area = scaler->reach({rect.x0, rect.y0, rect.x1, rect.y1});
        const int w = area.x1 - area.x0;
        const int h = area.y1 - area.y0;
        if (w <= 0 || h <= 0)
            continue;
        scaler->scale(frame, table->entries.data(), pixels, pitch, area);
        if (usingShm)
            XShmPutImage(display, window, gc, image, area.x0, area.y0, fit.x + area.x0,
                         fit.y + area.y0, w, h, False);
        else
            XPutImage(display, window, gc, image, area.x0, area.y0, fit.x + area.x0,
                      fit.y + area.y0, w, h);
    }
    // The next frame writes the same shared memory: the server must have
    // read this one first. The round trip also sends the picture at once.
    XSync(display, False);
}
