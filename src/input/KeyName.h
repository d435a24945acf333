// KeyName: the keys a player may bind, by the names players write in the
// settings file ("a", "9", "space", "f1", "left", "rshift") and the
// library's key codes. The list is also the settings row's words: entry 0
// is "none", entry i the key KeyName::code(i). F11 and F12 switch the
// display and take screenshots, so they are not on it.
#pragma once

#include <string>

class KeyName {
public:
    // Entries of words(), "none" included.
    static constexpr int COUNT = 95;

    // Each entry's spellings separated by '|', the first the one written.
    static const char* const* words();
    // The library's code of entry `index`; 0 for "none" and outside the list.
    static int code(int index);
    // The entry of a library key code; 0 for a key not on the list.
    static int index(int code);
    // The written name of a key code: "space"; "none" for a key not on the list.
    static std::string name(int code);
};
