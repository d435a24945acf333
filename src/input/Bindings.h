// Bindings: which key and which pad buttons stand for each action, and how
// the mouse's buttons and the nests' control act. A held control reaches
// the tick as the input its action stands for (Fire the left button, Mine
// key 1, ...), so the ticks, and every replay, read the same input whatever
// the bindings; turning the devices into that input is Controls' part.
//
// A key stands for at most one action; a pad button too, and an action has
// up to two pad buttons (the right trigger fires as A does). The settings
// file holds one row per action and device ("key.mine = m", "pad.fire = a,
// righttrigger"), kept by Settings; the Controls page changes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/Action.h"
#include "input/PadButton.h"

class Bindings {
public:
    static constexpr int PAD_SLOTS = 2;
    // The crosshair's push in one tick while an aiming key or a d-pad
    // direction is held, in mickeys on each axis: a quarter of the pad
    // stick's top speed, which crosses the 1024 pixels of the battlefield in
    // 0.6 s (15 ticks) at the start mouse speed of half a pixel per mickey,
    // 1024 / 15 / 0.5 = 136.5 mickeys a tick; so 17 pixels a tick there, a
    // crossing in 2.4 s, for precise aiming.
    static constexpr int SLOW_AIM_MICKEYS = 34;

    // What the held controls give a tick: TickInput::buttons and ::keys bits.
    struct Bits {
        int buttons;
        uint32_t keys;
    };

    int keys[Action::COUNT];                            // the library's key codes, 0 for none
    PadButton::Id pads[Action::PAD_COUNT][PAD_SLOTS];   // NoButton in an empty slot
    bool leftHanded;    // the mouse's left and right buttons swapped
    bool nestsToggle;   // one press of the nests' control starts them, the next stops them

    // The start values: keys Enter, right Shift, 1, 2, 3, space, Esc and the
    // arrows; pad A or right trigger, right shoulder or left trigger, X, Y,
    // B, left shoulder, Start; right-handed, the nests held.
    Bindings();

    // The input an action stands for; none for the aiming ones.
    static Bits bitsOf(Action::Id action);
    // The held pad buttons' actions. The d-pad aims unless bound (Controls).
    Bits padBits(PadButton::Set held) const;
    // The held keys' actions (`held` indexed by library key code, as key[]).
    // While `typing` a name the letters, space and backspace reach the tick
    // as themselves, and only the other keys stand for their actions;
    // elsewhere the letters and backspace no action has are themselves, and
    // space only as the sabot's key. Enter with Alt held switches the
    // display, so it stands for nothing.
    Bits keyBits(const volatile char* held, bool typing) const;
    // The push of the held aiming keys, SLOW_AIM_MICKEYS on each axis, added
    // to `mickeysX` and `mickeysY`.
    void addKeyAim(const volatile char* held, int32_t& mickeysX, int32_t& mickeysY) const;

    // The action bound to the key `code`, or to the pad button, or -1.
    int actionOfKey(int code) const;
    int actionOfPad(PadButton::Id button) const;

    // The settings rows' values: KeyName's entry of the action's key, and
    // PadButton::pair of its buttons; set() takes a value back.
    int keyValue(Action::Id action) const;
    int padValue(Action::Id action) const;
    void setKeyValue(Action::Id action, int value);
    void setPadValue(Action::Id action, int value);

    // After reading the settings file over the start values `start`: an
    // action given a key (or pad button) another action also has is refused
    // and takes its start binding, the file's later row first, until no two
    // actions share one. One line per refusal, for stderr.
    std::vector<std::string> refuseDoubles(const Bindings& start);

    bool operator==(const Bindings& other) const;
    bool operator!=(const Bindings& other) const { return !(*this == other); }
};
