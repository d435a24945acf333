// MickeyHook: for its lifetime, stands in the place of the Menu's mickey
// reader. Every tick calls that reader first, before it reads any key or
// button, so a hook there sees the start of every tick whatever loop runs
// them: the recorder takes the tick's input there, the player puts the
// recorded input in place. The reader is a plain function, so one hook is
// active at a time; it hands the call on to its own startOfTick.
#pragma once

class Menu;

class MickeyHook {
public:
    MickeyHook(const MickeyHook&) = delete;
    MickeyHook& operator=(const MickeyHook&) = delete;

protected:
    explicit MickeyHook(Menu& menu);
    virtual ~MickeyHook();
    // Fills in the tick's movement, as the reader would.
    virtual void startOfTick(int* mickeysX, int* mickeysY) = 0;

    Menu& menu;
    // The reader that was in place before: the devices' own.
    void (*previousReader)(int* mickeysX, int* mickeysY);

private:
    static void read(int* mickeysX, int* mickeysY);
};
