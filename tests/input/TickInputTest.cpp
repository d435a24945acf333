#include <gtest/gtest.h>

#include <allegro.h>

#include "input/TickInput.h"
#include "support/Headless.h"

namespace {

// What a tick takes from the devices, bit by bit as the replay file stores
// it: all three buttons (the middle one too, though play never reads it),
// and each key at its place in the file's key table.
TEST(TickInput, TakesEveryButtonAndKeyAtItsBit)
{
    const struct {
        int mouseB;
        int key;   // 0: none
        int buttons;
        uint32_t keys;
    } cases[] = {
        {1, 0, 1, 0},
        {2, 0, 2, 0},
        {4, 0, 4, 0},
        {7 | 8, 0, 7, 0},   // a fourth button is not one the game knows
        {0, KEY_A, 0, 1u},
        {0, KEY_Z, 0, 1u << 25},
        {0, KEY_SPACE, 0, 1u << 26},
        {0, KEY_BACKSPACE, 0, 1u << 27},
        {0, KEY_1, 0, 1u << 28},
        {0, KEY_3, 0, 1u << 30},
        {0, KEY_ESC, 0, 1u << 31},
        {0, KEY_ENTER, 0, 0},   // a key the game never reads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse_b " << c.mouseB << ", key " << c.key);
        headless::clearInput();
        mouse_b = c.mouseB;
        if (c.key)
            key[c.key] = 1;
        const TickInput input = TickInput::fromDevices(-3, 5, true);
        EXPECT_EQ(input.buttons, c.buttons);
        EXPECT_EQ(input.keys, c.keys);
        EXPECT_EQ(input.mickeysX, -3);
        EXPECT_EQ(input.mickeysY, 5);
        EXPECT_TRUE(input.focusLost);

        // Written back, the tick reads the same buttons and keys.
        headless::clearInput();
        input.applyToDevices();
        EXPECT_EQ(mouse_b, c.buttons);
        if (c.keys) {
            EXPECT_NE(key[c.key], 0);
        }
    }
    headless::clearInput();
}

}   // namespace
