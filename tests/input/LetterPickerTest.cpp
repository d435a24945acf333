// The pad's letter picker: up steps on from A to Z, then the space, round to
// A; down steps back; a held direction repeats after 10 ticks, then every 3;
// the letter shown is typed as its own key.
#include <gtest/gtest.h>

#include <allegro.h>
#include <string>

#include "input/LetterPicker.h"

namespace {

// One character a tick of the d-pad: 'u' up, 'd' down, 'b' both, '.' neither.
struct LetterPickerCase {
    const char* ticks;
    char shown;
    int keyCode;
};

TEST(LetterPicker, TheDpadChoosesTheLetterItsKeyTypes)
{
    const std::string held12(12, 'u');   // a step, 9 still ticks, a repeat at 10, none at 11
    const std::string held17(17, 'u');   // ... and again at 13 and 16
    const LetterPickerCase cases[] = {
        {"", 'A', KEY_A},
        {"u", 'B', KEY_B},
        {"uu", 'B', KEY_B},   // held, not yet repeating
        {"u.u", 'C', KEY_C},
        {"u.u.u.", 'D', KEY_D},
        {"d", ' ', KEY_SPACE},   // back from A to the space
        {"d.d", 'Z', KEY_Z},
        {"b", 'A', KEY_A},   // both at once: neither
        {"ub", 'B', KEY_B},
        {"u.d", 'A', KEY_A},
        {held12.c_str(), 'C', KEY_C},
        {held17.c_str(), 'E', KEY_E},
    };
    for (const LetterPickerCase& c : cases) {
        LetterPicker picker;
        for (const char* t = c.ticks; *t; t++)
            picker.tick(*t == 'u' || *t == 'b', *t == 'd' || *t == 'b');
        EXPECT_EQ(picker.letter(), c.shown) << c.ticks;
        EXPECT_EQ(picker.keyCode(), c.keyCode) << c.ticks;
    }
}

TEST(LetterPicker, TwentySevenStepsComeRoundAgain)
{
    LetterPicker picker;
    std::string seen;
    for (int i = 0; i < LetterPicker::CHOICES; i++) {
        seen += picker.letter();
        picker.tick(true, false);
        picker.tick(false, false);
    }
    EXPECT_EQ(seen, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    EXPECT_EQ(picker.letter(), 'A');
}

}   // namespace
