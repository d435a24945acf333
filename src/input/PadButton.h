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
        NoButton = -1,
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

    // The bindings a settings row can hold, each one value of the row:
    // 0 no button, then each button alone, then each ordered pair of two
    // different buttons (the first, then the second).
    static constexpr int PAIR_COUNT = 1 + COUNT + COUNT * (COUNT - 1);

    static constexpr Set bit(Id button) { return button == NoButton ? 0 : Set{1} << button; }
    // "a", "leftshoulder"; "none" for NoButton.
    static const char* name(Id button);
    // The button of `text` ("a", "dpup"), or NoButton.
    static Id named(const std::string& text);

    // `second` NoButton for one button, both NoButton for none.
    static constexpr int pair(Id first, Id second)
    {
        if (first == NoButton)
            return 0;
        if (second == NoButton || second == first)
            return 1 + first;
        return 1 + COUNT + first * (COUNT - 1) + (second > first ? second - 1 : second);
    }
    static constexpr Id first(int pair)
    {
        if (pair <= 0 || pair >= PAIR_COUNT)
            return NoButton;
        if (pair <= COUNT)
            return static_cast<Id>(pair - 1);
        return static_cast<Id>((pair - 1 - COUNT) / (COUNT - 1));
    }
    static constexpr Id second(int pair)
    {
        if (pair <= COUNT || pair >= PAIR_COUNT)
            return NoButton;
        const int at = (pair - 1 - COUNT) % (COUNT - 1);
        return static_cast<Id>(at >= first(pair) ? at + 1 : at);
    }
    // PAIR_COUNT entries, one per value: its spellings separated by '|' (the
    // first written: "a, righttrigger"), "none" for no button. For
    // SettingsFile::Row::words.
    static const char* const* pairWords();
};
