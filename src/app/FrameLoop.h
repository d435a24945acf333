// FrameLoop: the main thread's loop from the first tick to the quit. Every
// tick takes its input from one InputSource and nowhere else (runTick): a
// recording keeps that input, a playback's checksums are compared before it.
// In play the loop sleeps until the next 40 ms logic tick is due, runs it and
// shows the new picture at once; ticks and frames run on this one thread, so
// they never overlap, and since every change of the game's state happens in
// a tick, a wake-up with no tick to run has nothing new to show and draws
// nothing. A verification runs the same ticks back to back, never drawing.
#pragma once

#include <allegro.h>

class DisplayOutput;
class InputSource;
class Menu;
class Recorder;
class RunServices;
class Theatre;

class FrameLoop {
public:
    // `recorder` keeps every tick's input; it may be null, and so may the
    // services, which only the paced loop asks. Without an output the
    // picture goes through the library's screen.
    FrameLoop(Menu& menu, InputSource& source, Recorder* recorder, RunServices* services = nullptr,
              DisplayOutput* output = nullptr);

    // Returns after the frame that follows the Menu's quit request.
    void run();
    // Ticks without pause or picture until the source has no more input or
    // the state left its recording, then makes the check due after the last.
    void runUnpaced();
    // One tick, the same in play, playback, verification and tests.
    void runTick();

    Menu& menu;
    InputSource& source;
    Recorder* recorder;
    RunServices* services;
    DisplayOutput* output;
    // While it shows a recorded game, the ticks go to it and the player's
    // Menu stands still; null in a verification and in most tests.
    Theatre* theatre;

private:
    // Puts the finished picture on the screen.
    void present(BITMAP* picture);
    // The window manager's close button leaves as the exit button does; a
    // score whose name is being typed is kept as the page's Continue keeps it.
    void closeWindow();
};
