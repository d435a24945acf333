// FrameLoop: the main thread's loop from the first tick to the quit. It
// sleeps until the next 40 ms logic tick is due, runs it and shows the new
// picture at once. Ticks and frames run on this one thread, so they never
// overlap; and since every change of the game's state happens in a tick, a
// wake-up with no tick to run has nothing new to show and draws nothing.
#pragma once

class Menu;

class FrameLoop {
public:
    explicit FrameLoop(Menu* menu);

    // Returns after the frame that follows the Menu's quit request.
    void run();

    Menu* menu;
};
