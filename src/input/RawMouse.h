// RawMouse: every movement of the mouse as the device reports it (XInput 2
// raw motion), on a connection of its own to the game's X display. The
// library's own mickeys come from the pointer position and drop the motion
// that arrives around its warps of the pointer back to the window centre, a
// third of a fast flick; raw motion is never warped, so nothing is lost at
// any event rate.
//
// A relative device's motion is taken in its own counts, before the X
// server's pointer acceleration (and the desktop's speed): the crosshair
// moves by the game's mouse speed alone, so the same movement of the hand
// always moves it the same distance, whether quick or slow, on any
// desktop, which is what aiming learns; and the player sets that one speed
// in the game's options. An absolute device (a tablet, the pointer of a
// virtual machine) is never accelerated; its positions are taken as the
// server maps them for the pointer.
//
// The library still warps the pointer, which keeps it inside the game's
// window; its mickeys are read and thrown away for that alone. Motion made
// while another window has the focus is dropped.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

class RawMouse {
public:
    RawMouse();
    ~RawMouse();

    // False when there is no X display or it lacks XInput 2; the caller then
    // reads the library's mickeys instead.
    bool open();
    // The movement since the previous call, in whole mickeys; fractions of
    // a pixel from finer devices are kept for the next call.
    void read(int* mickeysX, int* mickeysY);

    // What one raw event moved along x and y, and which of the two it
    // names: from the device's counts, or for an `absolute` device its
    // positions.
    struct Motion {
        double value[2];
        bool present[2];
    };
    static Motion motionOf(const XIRawEvent& raw, bool absolute);

private:
    // How a source device reports its axes: tablets and the pointers of
    // virtual machines give absolute positions in their own range.
    struct Axes {
        bool known;
        bool absolute;
        double min[2];
        double max[2];
        double last[2];
        bool haveLast[2];
    };
    static constexpr int MAX_DEVICES = 128;

    Axes& axesOf(int deviceId);
    void addMotion(const XIRawEvent& raw);

    Display* display;
    int opcode;
    int screenW;   // pixels of the X screen, the span of an absolute device
    int screenH;
    double restX;
    double restY;
    Axes axes[MAX_DEVICES];
};
