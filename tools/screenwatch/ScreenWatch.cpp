// Watches the X screen for a while and reports how evenly its picture
// changes: the gaps between changes (median, 95th percentile, max) and the
// changes per second. The damage extension wakes it only when a client drew
// something; the whole screen is then read back and compared with the last
// picture, so a copy of an unchanged frame does not count as a change. The
// picture comes through shared memory: copying 3 MB through the socket for
// every frame would load the machine the game is measured on.
//   flakline_screenwatch SECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <vector>

namespace {

// A frame may reach the server as several drawing requests; they are taken
// as one change when they come this close together.
constexpr double SETTLE_MS = 3.0;

double nowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Waits up to timeoutMs for the next event; false when none came.
bool nextEvent(Display* display, XEvent* event, double timeoutMs)
{
    if (!XPending(display)) {
        const int fd = ConnectionNumber(display);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{static_cast<time_t>(timeoutMs / 1000),
                     static_cast<suseconds_t>(static_cast<long>(timeoutMs * 1000) % 1000000)};
        if (select(fd + 1, &fds, nullptr, nullptr, &wait) <= 0 || !XPending(display))
            return false;
    }
    XNextEvent(display, event);
    return true;
}

unsigned long long pictureHash(Display* display, Window root, XImage* image)
{
    XShmGetImage(display, root, image, 0, 0, AllPlanes);
    unsigned long long hash = 1469598103934665603ULL;
    const size_t words = static_cast<size_t>(image->bytes_per_line) * image->height / 8;
    const unsigned long long* data = reinterpret_cast<unsigned long long*>(image->data);
    for (size_t i = 0; i < words; i++)
        hash = (hash ^ data[i]) * 1099511628211ULL;
    return hash;
}

double percentile(const std::vector<double>& sorted, double share)
{
    const size_t index = static_cast<size_t>(share * (sorted.size() - 1) + 0.5);
    return sorted[index];
}

}   // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screenwatch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "screenwatch: the X server has no damage extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    if (!XShmQueryExtension(display)) {
        std::fprintf(stderr, "screenwatch: the X server has no shared memory images\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XShmSegmentInfo segment{};
    XImage* image =
        XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                        ZPixmap, nullptr, &segment, width, height);
    segment.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    // Marked for removal now, so the segment goes with the process however it ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);

    unsigned long long last = pictureHash(display, root, image);
    std::vector<double> changes;
    const double end = nowMs() + seconds * 1000.0;
    XEvent event;
    while (nowMs() < end) {
        if (!nextEvent(display, &event, end - nowMs()))
            continue;
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const double when = nowMs();
        XDamageSubtract(display, damage, None, None);
        while (nextEvent(display, &event, SETTLE_MS))
            XDamageSubtract(display, damage, None, None);
        const unsigned long long hash = pictureHash(display, root, image);
        if (hash != last)
            changes.push_back(when);
        last = hash;
    }

    std::vector<double> gaps;
    for (size_t i = 1; i < changes.size(); i++)
        gaps.push_back(changes[i] - changes[i - 1]);
    std::printf("changes %zu in %.1f s (%.1f per second)\n", changes.size(), seconds,
                changes.size() / seconds);
    if (gaps.empty())
        return 0;
    std::sort(gaps.begin(), gaps.end());
    std::printf("gap ms: min %.1f  median %.1f  p95 %.1f  max %.1f\n", gaps.front(),
                percentile(gaps, 0.5), percentile(gaps, 0.95), gaps.back());
    return 0;
}
