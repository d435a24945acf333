// RunServices: what the frame loop needs of the run besides the Menu, asked
// once a frame: whether the run must end from outside (a shutdown signal, the
// window manager's close button), and the work that waits for the end of a
// frame (writing what the ticks asked to keep). main hands the game's own
// (GameServices) to the loop; a verification and the tests run without.
#pragma once

class Menu;

class RunServices {
public:
    virtual ~RunServices() = default;

    // A shutdown signal asked the game to quit.
    virtual bool quitAsked() = 0;
    // The window manager's close button was pressed.
    virtual bool closeAsked() = 0;
    // After the frame is shown: what the ticks asked to keep goes to disk,
    // never waiting for it.
    virtual void afterFrame(Menu& menu) = 0;
};
