#include "platform/AllegroX11.h"

#include <allegro.h>
// The one include of the library's internals: see the header.
#include <xalleg.h>

#include <pthread.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// The library's display lock (_xwin.mutex) as its Unix threads code lays it
// out: how deep its owner holds it, the owner, the mutex.
struct LibraryMutex {
    int depth;
    pthread_t owner;
    pthread_mutex_t mutex;
};

}   // namespace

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

// The library's default icon, Allegro's own; its header leaves it out.
extern "C" void* allegro_icon;

void AllegroX11::nameWindow(const char* name, const char* className)
{
    // The library keeps the names for the frame's class, which it writes at
    // each reset of the window (a mode that failed, the text mode); the
    // call itself only names the inner window, so the frame is written
    // again here. Without an icon of its own there the window manager takes
    // the game's _NET_WM_ICON.
    allegro_icon = nullptr;
    xwin_set_window_name(name, className);
    XLOCK();
    _xwin_window_defaultor();
    XFlush(_xwin.display);
    XUNLOCK();
}

void AllegroX11::leaveRedrawingToGame()
{
    _xwin_window_redrawer = [](int, int, int, int) {};
}

bool AllegroX11::showsGameColours()
{
    const Visual* visual = _xwin.visual;
    if (!visual)
        return true;
    constexpr int RED_BITS = 5;
    constexpr int GREEN_BITS = 6;
    constexpr int BLUE_BITS = 5;
    return visual->c_class == TrueColor && __builtin_popcountl(visual->red_mask) >= RED_BITS &&
           __builtin_popcountl(visual->green_mask) >= GREEN_BITS &&
           __builtin_popcountl(visual->blue_mask) >= BLUE_BITS;
}

int AllegroX11::depth()
{
    return _xwin.visual ? _xwin.window_depth : 0;
}

void AllegroX11::keepScreenMemoryPrivate()
{
#ifdef ALLEGRO_XWINDOWS_WITH_SHM
    if (!_xwin.display || !_xwin.use_shm || _xwin.shminfo.shmid < 0)
        return;
    // The server must have attached the segment before it is marked: a
    // marked segment takes no new attachments on other systems. A server
    // that refused the attach (one over the network) gets nothing worse
    // from the removal, which the library's shutdown makes anyway.
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
    constexpr mode_t OWNER_ONLY = 0600;
    shmid_ds segment;
    if (shmctl(_xwin.shminfo.shmid, IPC_STAT, &segment) == 0) {
        segment.shm_perm.mode = OWNER_ONLY;
        shmctl(_xwin.shminfo.shmid, IPC_SET, &segment);
    }
    shmctl(_xwin.shminfo.shmid, IPC_RMID, nullptr);
#endif
}

bool AllegroX11::isLibraryConnection(Display* display)
{
    return display && display == _xwin.display;
}

void AllegroX11::releaseBrokenConnection()
{
    XUnlockDisplay(_xwin.display);
    // The input thread reads the connection only inside the library's lock,
    // so it holds it here, at some depth. The lock's own count is the one to
    // trust: _xwin.lock_count is raised and lowered on both sides of the
    // lock by the library, and drifts.
    LibraryMutex* mutex = static_cast<LibraryMutex*>(_xwin.mutex);
    if (!mutex || !pthread_equal(mutex->owner, pthread_self()))
        return;
    // The last unlock lets go; the lock is not read again after it.
    const int depth = mutex->depth;
    for (int i = 0; i < depth; i++)
        _unix_unlock_mutex(_xwin.mutex);
}
