#include "input/RawMouse.h"

#include <allegro.h>
#include <cmath>

#include "input/FocusWatch.h"

RawMouse::RawMouse()
    : display(nullptr), opcode(0), screenW(0), screenH(0), restX(0), restY(0), axes{}
{}

RawMouse::~RawMouse()
{
    if (display)
        XCloseDisplay(display);
}

bool RawMouse::open()
{
    display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0;
    int error = 0;
    // From version 2.1 on, raw events reach every client that asks, also
    // while the library's fullscreen mode holds its grab of the pointer; an
    // older server would leave the crosshair dead in fullscreen.
    int major = 2;
    int minor = 1;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
        XCloseDisplay(display);
        display = nullptr;
        return false;
    }
    // Raw events go to the root window only, whichever window has the pointer.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    const int screen = DefaultScreen(display);
    XISelectEvents(display, RootWindow(display, screen), &mask, 1);
    XFlush(display);
    screenW = DisplayWidth(display, screen);
    screenH = DisplayHeight(display, screen);
    return true;
}

void RawMouse::read(int* mickeysX, int* mickeysY)
{
    int ignoredX = 0;
    int ignoredY = 0;
    get_mouse_mickeys(&ignoredX, &ignoredY);

    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode ||
            !XGetEventData(display, cookie))
            continue;
        if (cookie->evtype == XI_RawMotion) {
            addMotion(*static_cast<const XIRawEvent*>(cookie->data));
        }
        XFreeEventData(display, cookie);
    }

    // Raw motion reaches the game whichever window the player works in;
    // while another one has the focus it belongs to that window.
    if (!FocusWatch::focused()) {
        restX = 0;
        restY = 0;
    }
    const double wholeX = std::trunc(restX);
    const double wholeY = std::trunc(restY);
    restX -= wholeX;
    restY -= wholeY;
    *mickeysX = static_cast<int>(wholeX);
    *mickeysY = static_cast<int>(wholeY);
}

RawMouse::Axes& RawMouse::axesOf(int deviceId)
{
    // The server numbers its devices from 2 and keeps far fewer than
    // MAX_DEVICES; an id beyond would share the unused entry 0.
    Axes& device = axes[deviceId >= 0 && deviceId < MAX_DEVICES ? deviceId : 0];
    if (device.known)
        return device;
    device.known = true;
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display, deviceId, &count);
    for (int i = 0; info && i < info->num_classes; i++) {
        if (info->classes[i]->type != XIValuatorClass)
            continue;
        const XIValuatorClassInfo* valuator =
            reinterpret_cast<const XIValuatorClassInfo*>(info->classes[i]);
        if (valuator->number > 1)
            continue;
        device.absolute = valuator->mode == XIModeAbsolute;
        device.min[valuator->number] = valuator->min;
        device.max[valuator->number] = valuator->max;
    }
    if (info)
        XIFreeDeviceInfo(info);
    return device;
}

RawMouse::Motion RawMouse::motionOf(const XIRawEvent& raw, bool absolute)
{
    // `raw_values` are the device's counts; `valuators.values` the same
    // after the server's acceleration, or for an absolute device its
    // positions mapped as the pointer's.
    const double* values = absolute ? raw.valuators.values : raw.raw_values;
    // The values come packed: one for each axis set in the mask, in order.
    Motion motion{{0, 0}, {false, false}};
    int next = 0;
    for (int axis = 0; axis < raw.valuators.mask_len * 8; axis++) {
        if (!XIMaskIsSet(raw.valuators.mask, axis))
            continue;
        if (axis < 2) {
            motion.value[axis] = values[next];
            motion.present[axis] = true;
        }
        next++;
    }
    return motion;
}

void RawMouse::addMotion(const XIRawEvent& raw)
{
    Axes& device = axesOf(raw.sourceid);
    const Motion motion = motionOf(raw, device.absolute);
    if (!device.absolute) {
        restX += motion.value[0];
        restY += motion.value[1];
        return;
    }
    // An absolute device moves the crosshair by its change of position,
    // its whole range spanning the X screen as it does for the pointer.
    const int span[2] = {screenW, screenH};
    double* rest[2] = {&restX, &restY};
    for (int axis = 0; axis < 2; axis++) {
        if (!motion.present[axis])
            continue;
        const double range = device.max[axis] - device.min[axis];
        if (device.haveLast[axis] && range > 0)
            *rest[axis] += (motion.value[axis] - device.last[axis]) * span[axis] / range;
        device.last[axis] = motion.value[axis];
        device.haveLast[axis] = true;
    }
}
