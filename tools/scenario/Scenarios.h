// Scenarios: the scripted runs of the scenario corpus (tests/scenarios). Each
// is a plain function of driver steps; together they use every control and
// reach every screen and the battle's later states. Changing a script changes
// its replay: re-stamp the corpus in the same commit.
#pragma once

#include <cstddef>

class ScenarioDriver;

struct Scenario {
    const char* name;
    void (*play)(ScenarioDriver& driver);
};

extern const Scenario SCENARIOS[];
extern const size_t SCENARIO_COUNT;
// The title page's demo shipped in the game's data, for a player with no
// replay of their own: not in the corpus, written at each build.
extern const Scenario DEMO;
