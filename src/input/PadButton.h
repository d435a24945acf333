// PadButton: a game controller's buttons by the names the common controller
// database gives them ("a", "leftshoulder", "dpup", ...), the triggers
// counted as buttons. The first fifteen are in the order of SDL's button
// numbers, so the pad's own code can turn one into the other without a
// table; nothing here needs SDL.
//
// The settings file binds an action to at most two of them ("pad.fire = a,
// righttrigger"): such a pair is one value of the file's row, spelt by
// pairWords().
#pragma once

#include <cstdint>
#include <string>

class PadButton {
public:
    enum Id {
        None = -1,
        A,
        B,
        X,
        Y,
        Back,
        Guide,
        Start,
        LeftStick,
        RightStick,
        LeftShoulder,
        RightShoulder,
        DpUp,
        DpDown,
        DpLeft,
        DpRight,
        LeftTrigger,
        RightTrigger,
        COUNT
    };
    // A set of held buttons: bit i is button i.
    using Set = uint32_t;

    // The pairs of buttons a settings row can hold, None first: value
    // pair(first, second) of the row. Not every value is a binding (a pair
    // of one button twice, a second without a first): those have no spelling.
    static constexpr int PAIR_COUNT = (COUNT + 1) * (COUNT + 1);

    static constexpr Set bit(Id button) { return button == None ? 0 : Set{1} << button; }
    // "a", "leftshoulder"; "none" for None.
    static const char* name(Id button);
    // The button of `text` ("a", "dpup"), or None.
    static Id named(const std::string& text);

    static int pair(Id first, Id second);
    static Id first(int pair);
    static Id second(int pair);
    // PAIR_COUNT entries, one per pair: its spellings separated by '|' (the
    // first written: "a, righttrigger"), "none" for no button, empty for a
    // value that is no binding. For SettingsFile::Row::words.
    static const char* const* pairWords();
};
