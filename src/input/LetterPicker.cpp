/*
 * Steps a choice round the letters and the space from a held direction, and gives it as a
 * character or a key code. tick() must run once per tick, since the repeat is counted in calls.
 */
#include "input/LetterPicker.h"

#include <allegro.h>

namespace {

constexpr int REPEAT_AFTER = 10;   // ticks a direction is held before it repeats
constexpr int REPEAT_EVERY = 3;    // ticks between repeats

}   // namespace

LetterPicker::LetterPicker() : choice(0), shown(false), heldTicks(0), heldWay(0) {}

void LetterPicker::tick(bool up, bool down)
{
    // Both held cancel out, as neither.
    const int way = up == down ? 0 : (up ? 1 : -1);
    if (way != heldWay) {
        heldWay = way;
        heldTicks = 0;
    } else if (way != 0) {
        heldTicks++;
    }
    if (way == 0)
        return;
    // Steps at heldTicks 0, then 10, 13, 16.
    const bool steps = heldTicks == 0 || (heldTicks >= REPEAT_AFTER &&
                                          (heldTicks - REPEAT_AFTER) % REPEAT_EVERY == 0);
    // Adding CHOICES keeps the remainder from going negative: down from 0 gives 26, the space.
    if (steps)
        choice = (choice + way + CHOICES) % CHOICES;
}

char LetterPicker::letter() const
{
    return choice < CHOICES - 1 ? static_cast<char>('A' + choice) : ' ';
}

int LetterPicker::keyCode() const
{
    return choice < CHOICES - 1 ? KEY_A + choice : KEY_SPACE;
}
