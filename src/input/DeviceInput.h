// DeviceInput: the ticks' input from the player's own devices - the raw
// mouse (or the library's mickeys without one), the keyboard and buttons as
// the library reports them, and the focus watch. Each call of next() reads
// them all at one moment, so one tick never sees a key from one moment and
// the movement from another.
#pragma once

#include "input/InputSource.h"

class RawMouse;

class DeviceInput : public InputSource {
public:
    // `rawMouse`: an opened raw mouse, or null to read the library's mickeys.
    explicit DeviceInput(RawMouse* rawMouse);

    bool next(TickInput& input) override;

    RawMouse* rawMouse;
};
