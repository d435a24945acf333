// RawMouse: every movement of the mouse as the X server receives it from the
// devices (XInput 2 raw motion), on a connection of its own to the game's X
// display. The library's own mickeys come from the pointer position and
// drop the motion that arrives around its warps of the pointer back to the
// window centre, a third of a fast flick; raw motion is never warped, so
// nothing is lost at any event rate.
//
// The library still warps the pointer, which keeps it inside the game's
// window; its mickeys are read and thrown away for that alone. Motion made
// while another window has the focus is dropped.
#pragma once

#include <X11/Xlib.h>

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
    void addMotion(int sourceId, const double* values, const unsigned char* mask, int maskLength);

    Display* display;
    int opcode;
    int screenW;   // pixels of the X screen, the span of an absolute device
    int screenH;
    double restX;
    double restY;
    Axes axes[MAX_DEVICES];
};
