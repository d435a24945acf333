// What a tick reads of its input: the keys of the recorded table by their
// library codes, every other key as up; and the devices read into one value
// at one moment, the only place the library's input globals are read.
#include <gtest/gtest.h>

#include <allegro.h>

#include "input/DeviceInput.h"
#include "input/TickInput.h"

namespace {

TEST(TickInput, KeysOfTheTableAreHeldByTheirBitOthersNever)
{
    struct Case {
        int keyCode;
        uint32_t bit;   // 0: a key the tick never sees
    };
    const Case cases[] = {{KEY_A, 1u << 0},
                          {KEY_Z, 1u << 25},
                          {KEY_SPACE, 1u << 26},
                          {KEY_BACKSPACE, 1u << 27},
                          {KEY_1, 1u << 28},
                          {KEY_3, 1u << 30},
                          {KEY_ESC, 1u << 31},
                          {KEY_F1, 0},
                          {KEY_ENTER, 0},
                          // Codes at and past the ends of the library's numbering.
                          {0, 0},
                          {-1, 0},
                          {KEY_MAX - 1, 0},
                          {KEY_MAX, 0},
                          {1 << 20, 0}};
    for (const Case& c : cases) {
        TickInput input;
        input.press(c.keyCode);
        EXPECT_EQ(input.keys, c.bit) << c.keyCode;
        EXPECT_EQ(input.keyDown(c.keyCode), c.bit != 0) << c.keyCode;
        // Only that key: its neighbours in the library's numbering stay up.
        EXPECT_FALSE(input.keyDown(c.keyCode + 1)) << c.keyCode;
    }
}

TEST(TickInput, ButtonsAreTheLibrarysMouseBits)
{
    TickInput input;
    input.buttons = 3;
    EXPECT_TRUE(input.leftDown());
    EXPECT_TRUE(input.rightDown());
    input.buttons = 4;   // middle
    EXPECT_FALSE(input.leftDown());
    EXPECT_FALSE(input.rightDown());
}

// Headless, the library has no devices; its globals are plain variables
// written here as a driver would, and set back afterwards.
TEST(DeviceInput, ReadsTheTableKeysAndButtonsAtOnce)
{
    key[KEY_B] = 1;
    key[KEY_ESC] = 1;
    key[KEY_F1] = 1;
    mouse_b = 2 | 8;   // right, and a button beyond the three the game knows
    mouse_x = 40;
    DeviceInput devices(nullptr);
    TickInput input;
    const bool more = devices.next(input);
    key[KEY_B] = 0;
    key[KEY_ESC] = 0;
    key[KEY_F1] = 0;
    mouse_b = 0;
    mouse_x = 0;

    EXPECT_TRUE(more);
    EXPECT_FALSE(devices.finished());
    EXPECT_EQ(input.keys, (1u << 1) | (1u << 31));
    EXPECT_EQ(input.buttons, 2);
    EXPECT_FALSE(input.focusLost);
    // A wide screen steers by mickeys (none headless) and never reads the pointer.
    EXPECT_EQ(input.mickeysX, 0);
    EXPECT_EQ(input.pointerX, 0);
}

// Every button the library reports reaches the tick, the middle one too
// (play never reads it, but a replay keeps it), and only those three.
TEST(DeviceInput, TakesTheThreeButtonsAtTheirBits)
{
    const struct {
        int mouseB;
        int buttons;
    } cases[] = {{1, 1}, {2, 2}, {4, 4}, {7 | 8, 7}};
    for (const auto& c : cases) {
        mouse_b = c.mouseB;
        DeviceInput devices(nullptr);
        TickInput input;
        devices.next(input);
        mouse_b = 0;
        EXPECT_EQ(input.buttons, c.buttons) << c.mouseB;
    }
}

}   // namespace
