// A prepared list of inputs as the loop reads it: each entry once, in order,
// and once the list is played out nothing pressed, so a run that goes on
// past its script never acts on a stale press.
#include <gtest/gtest.h>

#include <allegro.h>

#include "input/ScriptedInput.h"
#include "input/TickInput.h"

namespace {

TEST(ScriptedInput, PlaysEachEntryOnceThenReleasesEverything)
{
    TickInput fire;
    fire.buttons = TickInput::LEFT_BUTTON;
    fire.press(KEY_ESC);
    TickInput move;
    move.mickeysX = 7;
    move.mickeysY = -3;
    ScriptedInput source({fire, move});

    TickInput input;
    EXPECT_FALSE(source.finished());
    ASSERT_TRUE(source.next(input));
    EXPECT_TRUE(input == fire);
    ASSERT_TRUE(source.next(input));
    EXPECT_TRUE(input == move);
    EXPECT_TRUE(source.finished());

    // The caller's value still holds the last press: the end must clear it.
    input = fire;
    EXPECT_FALSE(source.next(input));
    EXPECT_TRUE(input == TickInput());
    EXPECT_FALSE(input.leftDown());
    EXPECT_FALSE(source.next(input));
}

}   // namespace
