// What reading the pads costs a tick: SDL's pump, the device events, every
// button and axis of each pad, the stick's curve, and the Controls turning
// the held buttons into the tick's bits. Measured with one and with four
// virtual pads held (stick pushed, a button down), and with none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "input/Bindings.h"
#include "input/Controls.h"
#include "input/Gamepad.h"
#include "input/TickInput.h"
#include "support/VirtualPad.h"

namespace {

void readPads(benchmark::State& state)
{
    Gamepad gamepad;
    if (!gamepad.open("")) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    std::vector<std::unique_ptr<headless::VirtualPad>> pads;
    for (int i = 0; i < state.range(0); i++) {
        pads.push_back(std::make_unique<headless::VirtualPad>());
        pads.back()->release();
        pads.back()->axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
        pads.back()->button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    }
    const Bindings bindings;
    Controls controls;
    static char noKeys[KEY_MAX];
    TickInput input;
    for (auto _ : state) {
        input = TickInput();
        Controls::Held held{noKeys, 0, 0};
        gamepad.read(bindings, held, input);
        controls.apply(bindings, held, Controls::Battle, input);
        benchmark::DoNotOptimize(input.buttons);
    }
    if (gamepad.padCount() != state.range(0))
        state.SkipWithError("the virtual pads were not found");
    pads.clear();
}

}   // namespace

BENCHMARK(readPads)->Name("BM_ReadPads")->Arg(0)->Arg(1)->Arg(4);
