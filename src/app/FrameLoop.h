// FrameLoop: the main thread's loop from the first tick to the quit. It
// sleeps until the next 40 ms logic tick is due, runs it and shows the new
// picture at once. Ticks and frames run on this one thread, so they never
// overlap; and since every change of the game's state happens in a tick, a
// wake-up with no tick to run has nothing new to show and draws nothing.
#pragma once

class DisplayOutput;
class Menu;

class FrameLoop {
public:
    // Without an output the picture goes through the library's screen.
    explicit FrameLoop(Menu* menu, DisplayOutput* output = nullptr);

    // Returns after the frame that follows the Menu's quit request.
    void run();

    Menu* menu;
    DisplayOutput* output;
};
