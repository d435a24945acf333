// ScriptedInput: plays a prepared list of TickInputs, one per tick, for the
// tests and tools that drive the game without devices or a file.
#pragma once

#include <cstddef>
#include <vector>

#include "input/InputSource.h"

class ScriptedInput : public InputSource {
public:
    std::vector<TickInput> script;
    size_t played;

    explicit ScriptedInput(std::vector<TickInput> script);

    bool next(TickInput& input) override;
    bool finished() const override { return played >= script.size(); }
};
