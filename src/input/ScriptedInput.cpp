/*
 * Hands out a prepared vector of inputs by index, one per call, then blank ones.
 */
#include "input/ScriptedInput.h"

#include <utility>

ScriptedInput::ScriptedInput(std::vector<TickInput> script) : script(std::move(script)), played(0)
{}

bool ScriptedInput::next(TickInput& input)
{
    if (finished()) {
        input = TickInput();
        return false;
    }
    input = script[played++];
    return true;
}
