#include "app/Menu.h"

#include "world/Vertex.h"
#include "world/World.h"

namespace {

// The two buttons sit one above the other in the middle of the battlefield.
constexpr int BUTTON_HALF_W = 100;        // pixels
constexpr int BUTTON_W = 200;             // pixels
constexpr int BUTTON_H = 30;              // pixels
constexpr int END_ABOVE_MIDDLE = 45;      // pixels from the screen's middle to the end button
constexpr int RESUME_ABOVE_MIDDLE = 15;   // pixels from the screen's middle to the resume button

int buttonLeft()
{
    return SCREEN_W / 2 - BUTTON_HALF_W;
}

int endTop()
{
    return SCREEN_H / 2 - END_ABOVE_MIDDLE;
}

int resumeTop()
{
    return SCREEN_H / 2 - RESUME_ABOVE_MIDDLE;
}

// Strict on every side, so a point on the line both buttons share hits neither.
bool over(float x, float y, int top)
{
    const int left = buttonLeft();
    return left < x && x < left + BUTTON_W && top < y && y < top + BUTTON_H;
}

}   // namespace

void Menu::tickPause(const TickInput& input)
{
    if (!clickReleased(input))
        return;
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;
    if (over(x, y, endTop()))
        endGame();
    if (over(x, y, resumeTop()))
        screenState = Playing;
}

void Menu::drawPause()
{
    BITMAP* target = world->backBuffer;
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;
    stretch_sprite(target, over(x, y, endTop()) ? mainOn : mainOff, buttonLeft(), endTop(),
                   BUTTON_W, BUTTON_H);
    stretch_sprite(target, over(x, y, resumeTop()) ? backOn : backOff, buttonLeft(), resumeTop(),
                   BUTTON_W, BUTTON_H);
}
