// Recorder: records a run as it is played. It puts itself in front of the
// Menu's mickey reader, which every tick calls first, before it looks at any
// key or button; there it takes the tick's whole input at once and keeps it,
// together with a checksum of the state every ReplayFile::CHECKSUM_INTERVAL
// ticks. One recorder at a time, since the reader is a plain function.
#pragma once

#include <string>

#include "app/ReplayFile.h"

class Menu;

class Recorder {
public:
    ReplayFile replay;

    // `pollDevices`: switch the keyboard and mouse to polling, so that key[]
    // and mouse_b change only when a tick starts and the tick reads exactly
    // what was recorded. Off where no devices are installed (tests).
    Recorder(Menu& menu, const std::string& gameVersion, bool pollDevices);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Takes the last checksum and writes the replay to `path`.
    bool finish(const std::string& path, std::string& problem);

private:
    static void readMickeys(int* mickeysX, int* mickeysY);
    void takeDueChecksum();

    Menu& menu;
    void (*deviceReader)(int* mickeysX, int* mickeysY);
    bool pollDevices;
};
