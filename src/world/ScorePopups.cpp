#include "world/ScorePopups.h"

#include "world/Vertex.h"

namespace {

constexpr int LIFT = 12;         // pixels above the kill the number starts
constexpr int FADE_TICKS = 10;   // the last ticks of a number's life dim it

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
    slots[nextSlot] = Popup{gained, static_cast<int>(at.x), static_cast<int>(at.y) - LIFT, 0};
    nextSlot = (nextSlot + 1) % SLOT_COUNT;
}

void ScorePopups::tick()
{
    for (Popup& popup : slots) {
        if (popup.age < LIFE_TICKS)
            popup.age += 1;
    }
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
        textprintf_centre_ex(dest, font, popup.x, popup.y - popup.age * RISE_PER_TICK, colour, -1,
                             "%d", popup.points);
    }
}
