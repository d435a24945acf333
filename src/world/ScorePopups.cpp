#include "world/ScorePopups.h"

#include <cstdlib>

#include "world/Vertex.h"

namespace {

constexpr int LIFT = 12;         // pixels above the kill the number starts
constexpr int FADE_TICKS = 10;   // the last ticks of a number's life dim it

// Pixels the number `points` takes across, as draw() prints it: one digit's
// width per decimal digit (a kill's worth is above zero, so there is no sign).
// Counted, not printed: a new number is measured against every live one in
// every pass, and printing them all was most of a crowded battle's tick.
int widthOf(int points)
{
    int digits = 1;
    for (int rest = points; rest >= 10; rest /= 10)
        ++digits;
    return digits * ScorePopups::DIGIT_WIDTH;
}

}   // namespace

ScorePopups::ScorePopups() : shown(true), lastScore(0), nextSlot(0), slots{}
{
    reset(0);
}

void ScorePopups::reset(int score)
{
    lastScore = score;
    nextSlot = 0;
    for (Popup& popup : slots)
        popup = Popup{0, 0, 0, LIFE_TICKS};
}

void ScorePopups::scored(int score, const Vertex& at)
{
    const int gained = score - lastScore;
    lastScore = score;
    if (gained <= 0)
        return;
    const int x = static_cast<int>(at.x);
    const int width = widthOf(gained);
    int y = static_cast<int>(at.y) - LIFT;
    // Each pass lifts the number above one it covers; a lifted number may
    // cover another, so the passes go on until none is covered. Every pass
    // lifts it, so there are at most as many as live numbers.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < SLOT_COUNT; ++i) {
            const Popup& other = slots[i];
            if (i == nextSlot || other.age >= LIFE_TICKS)
                continue;
            const int otherY = drawnY(other);
            const bool across = std::abs(other.x - x) * 2 < widthOf(other.points) + width;
            if (across && std::abs(otherY - y) < LINE_STEP) {
                y = otherY - LINE_STEP;
                moved = true;
            }
        }
    }
    slots[nextSlot] = Popup{gained, x, y, 0};
    nextSlot = (nextSlot + 1) % SLOT_COUNT;
}

void ScorePopups::tick()
{
    for (Popup& popup : slots) {
        if (popup.age < LIFE_TICKS)
            popup.age += 1;
    }
}

int ScorePopups::drawnY(const Popup& popup) const
{
    return popup.y - popup.age * RISE_PER_TICK;
}

void ScorePopups::draw(BITMAP* dest) const
{
    if (!shown)
        return;
    for (const Popup& popup : slots) {
        if (popup.age >= LIFE_TICKS)
            continue;
        const int left = LIFE_TICKS - popup.age;
        // Fading toward the sky's own colour reads as fading out on the
        // battlefield without the cost of blending.
        const int dim = left >= FADE_TICKS ? 0 : (FADE_TICKS - left) * 255 / FADE_TICKS;
        const int colour = makecol(255 - dim * 100 / 255, 255 - dim * 100 / 255, dim);
        textprintf_centre_ex(dest, font, popup.x, drawnY(popup), colour, -1, "%d", popup.points);
    }
}
