/*
 * Takes the kept-picture pointers out of a World's console, terrain, shells and nests on
 * construction and writes them back to the same slots on destruction. The object only borrows
 * these pointers and frees nothing, so the World must outlive it. Two of them on one World must
 * end in reverse order: the later one has saved only nulls. The frame comparison needs no World
 * and works on two bitmaps.
 */
#include "support/LiveDrawing.h"

#include "defences/MachineGunNest.h"
#include "defences/Shell.h"

namespace headless {

// Each kept picture is used only while it names the art it was made from,
// so forgetting that art (and the strips) sends every drawing down its live
// path; putting them back restores the kept pictures untouched.
LiveDrawing::LiveDrawing(World& w) : world(w), panelFrom{}, strips{}, shellTurns{}, nestTurns{}
{
    Console& panel = *world.console;
    for (int i = 0; i < Console::PANEL_PICTURES; ++i) {
        panelFrom[i] = panel.keptFrom[i];
        panel.keptFrom[i] = nullptr;
    }
    for (int p = 0; p < 3; ++p) {
        strips[p] = world.terrain->keptStrips[p];
        world.terrain->keptStrips[p] = nullptr;
    }
    for (int i = 0; i < World::SHELL_COUNT; ++i) {
        Shell& shell = *world.shells[i];
        shellTurns[i][0] = shell.shellTurns;
        shellTurns[i][1] = shell.sabotTurns;
        shell.shellTurns = shell.sabotTurns = nullptr;
    }
    for (int i = 0; i < World::NEST_COUNT; ++i) {
        MachineGunNest& nest = *world.nests[i];
        nestTurns[i][0] = nest.tracerTurns;
        nestTurns[i][1] = nest.casingTurns;
        nest.tracerTurns = nest.casingTurns = nullptr;
    }
}

LiveDrawing::~LiveDrawing()
{
    Console& panel = *world.console;
    for (int i = 0; i < Console::PANEL_PICTURES; ++i)
        panel.keptFrom[i] = panelFrom[i];
    for (int p = 0; p < 3; ++p)
        world.terrain->keptStrips[p] = strips[p];
    for (int i = 0; i < World::SHELL_COUNT; ++i) {
        world.shells[i]->shellTurns = shellTurns[i][0];
        world.shells[i]->sabotTurns = shellTurns[i][1];
    }
    for (int i = 0; i < World::NEST_COUNT; ++i) {
        world.nests[i]->tracerTurns = nestTurns[i][0];
        world.nests[i]->casingTurns = nestTurns[i][1];
    }
}

FrameDifference compareFrames(BITMAP* a, BITMAP* b)
{
    FrameDifference difference;
    if (a->w != b->w || a->h != b->h) {
        // Here x and y stay -1, so callers must judge by pixels, not by the position.
        difference.pixels = a->w * a->h;
        return difference;
    }
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (getpixel(a, x, y) == getpixel(b, x, y))
                continue;
            // The count is tested before it grows, so only the first difference in row order sets
            // the position: (5, 0) and (2, 1) give 2 pixels at 5, 0.
            if (difference.pixels++ == 0) {
                difference.x = x;
                difference.y = y;
            }
        }
    }
    return difference;
}

}   // namespace headless
