// FrameLoop: the main thread's loop from the first tick to the quit. Every
// tick takes its input from one InputSource and nowhere else (runTick): a
// recording keeps that input, a playback's checksums are compared before it.
// In play the loop sleeps until the next 40 ms logic tick is due, runs it and
// shows the new picture at once; ticks and frames run on this one thread, so
// they never overlap, and since every change of the game's state happens in
// a tick, a wake-up with no tick to run has nothing new to show and draws
// nothing. A verification runs the same ticks back to back, never drawing.
#pragma once

class DisplayOutput;
class InputSource;
class Menu;
class Player;
class Recorder;

class FrameLoop {
public:
    // `recorder` keeps every tick's input, `checks` compares the state with
    // a recording's checksums; either may be null. Without an output the
    // picture goes through the library's screen.
    FrameLoop(Menu& menu, InputSource& source, Recorder* recorder, Player* checks,
              DisplayOutput* output = nullptr);

    // Returns after the frame that follows the Menu's quit request.
    void run();
    // Ticks without pause or picture until the source has no more input or
    // the state left the recording, then makes the check due after the last.
    void runUnpaced();
    // One tick, the same in play, playback, verification and tests.
    void runTick();

    Menu& menu;
    InputSource& source;
    Recorder* recorder;
    Player* checks;
    DisplayOutput* output;

private:
    // Puts the finished back buffer on the screen.
    void present();
};
