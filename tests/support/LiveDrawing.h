// The World's drawing as it was before it kept pictures: while a LiveDrawing
// lives, the panel stretches its art, the ground tiles its strip and the small
// sprites turn, every frame, exactly as they did before those pictures were
// kept. Tests and benchmarks draw a scene both ways and compare the frames.
#pragma once

#include <allegro.h>

#include "console/Console.h"
#include "env/Terrain.h"
#include "world/World.h"

class TurnedSprite;

namespace headless {

class LiveDrawing {
public:
    explicit LiveDrawing(World& world);
    ~LiveDrawing();
    LiveDrawing(const LiveDrawing&) = delete;
    LiveDrawing& operator=(const LiveDrawing&) = delete;

private:
    World& world;
    BITMAP* panelFrom[Console::PANEL_PICTURES];
    BITMAP* strips[3];
    const TurnedSprite* shellTurns[World::SHELL_COUNT][2];
    const TurnedSprite* nestTurns[World::NEST_COUNT][2];
};

// The pixels at which two bitmaps of one size differ (all of them when the
// sizes differ), and the first such pixel.
struct FrameDifference {
    int pixels = 0;
    int x = -1;
    int y = -1;
};
FrameDifference compareFrames(BITMAP* a, BITMAP* b);

}   // namespace headless
