// ScenarioDriver: plays a scripted run through the real game logic, headless,
// and records it as an ordinary replay. A script calls the driver's steps
// (wait, aim, click, press keys, or let a bot play for a while); every step
// turns into plain TickInputs, one per tick, and each goes to the Menu in
// feed(). The recording is made by the game's own Recorder, so the file is
// what a player's run would have written, and `flakline --verify` checks it.
// Beside the replay the driver keeps the named state fields at every checksum
// tick, which the re-stamp mode compares to say what a change of play changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/TickInput.h"

class Menu;
class Plane;
class Recorder;
class Vertex;

class ScenarioDriver {
public:
    // The replay layout the corpus is written in (ReplayFile::formatVersion).
    static constexpr uint16_t CORPUS_FORMAT_VERSION = 3;

    // A battle bot's choices for one tick, seen by the script's own rules.
    struct Aim {
        bool found;
        float x;
        float y;
    };

    // What the run went through, counted tick by tick from the world, so the
    // corpus can show that it reaches the states it is meant to.
    struct Reached {
        int nestJams;
        int sabotLoads;
        int planesWrecked;
        int bussesFlown;
        int fallsGibbedAtDefences;   // soldiers killed by their fall beside a defence
        int bombsAtDefences;         // bombs that burst on the ground beside a defence
        int maxThreat;
        int mineFieldsPlaced;
        int nestsPlaced;
        int cannonsPlaced;
        int bussesWrecked;              // broken into pieces, in the air or on the grass
        uint32_t firstBussDownedTick;   // 0 while no buss has been downed
    };

    Menu& menu;
    uint32_t ticks;
    Reached reached;
    // The bot places every defence that comes into stock; a script that
    // places its own turns this off.
    bool autoPlace;
    // The bot keeps its sabot rounds for the buss: while one flies and a
    // round is at hand, the guns lead the buss instead of the orks.
    bool huntBusses;
    // "tick name=value ..." lines, one per checksum of the replay.
    std::vector<std::string> fieldLines;

    explicit ScenarioDriver(Menu& menu);
    ~ScenarioDriver();
    ScenarioDriver(const ScenarioDriver&) = delete;
    ScenarioDriver& operator=(const ScenarioDriver&) = delete;

    // Steps. Keys are bits of TickInput::keys; `hold` ticks with the input,
    // then one tick with everything released, so an edge is always seen.
    void wait(uint32_t count);
    void aim(float x, float y);
    void click(float x, float y);
    void press(uint32_t keyBits, uint32_t hold = 2);
    void loseFocus();
    // The one place a tick's input reaches the game.
    void feed(const TickInput& input);
    // Plays the battle with a simple gunner until `done` says so or `limit`
    // ticks passed; true when `done` was reached.
    bool battle(uint32_t limit, bool (*done)(const Menu&), bool useNests = true);

    static uint32_t keyBit(int allegroKey);

    // Ends the recording and writes the replay; false with `problem` set.
    bool finish(const std::string& path, std::string& problem);

private:
    // The movement that takes the crosshair nearest to (x, y) in one tick.
    void movementTo(float x, float y, TickInput& input) const;
    Aim chooseTarget() const;
    Aim leadOn(const Plane& plane) const;
    Aim bussTarget() const;
    Aim interceptFrom(const Plane& plane, const Vertex& muzzle) const;
    void noteProgress();
    bool besideDefence(float x) const;
    void noteFields();

    std::unique_ptr<Recorder> recorder;
    TickInput held;
    // The world as the previous tick left it, for the counts above.
    int orkStates[200];
    int orkKinds[200];
    bool nestJammed[8];
    int planeStates[50];
    bool sabotArmed;
    int deployed[3];
    int bussesDownedBefore;
};
