// flakline_scenario: writes and checks the scenario corpus. Each scenario is
// played headless through the real Menu and World from a fresh process, as
// the game itself starts, and recorded by the game's Recorder.
//
//   flakline_scenario check <corpus> <name>     plays it and compares with the kept replay
//   flakline_scenario restamp <corpus> [name..] writes fresh replays and fields
//   flakline_scenario list
//   flakline_scenario demo <file.flr>           writes the title page's demo
//   flakline_scenario restamp-replay <file.flr>...
//                                               writes a recorded replay again with
//                                               the current checksums, same input
//
// Both name, per scenario, the first checksum tick and the state fields that
// changed. The game folder comes from FLAKLINE_GAME_DIR (its data is read
// relative to it); the player's folders point at a scratch folder.
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ScenarioDriver.h"
#include "Scenarios.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "console/Console.h"
#include "files/DataFiles.h"
#include "files/Paths.h"
#include "platform/HeadlessAllegro.h"
#include "replay/ReplayFile.h"
#include "replay/StateChecksum.h"
#include "world/World.h"

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The first checksum tick whose fields differ, and which fields: "tick T:
// name old -> new, ...", or empty when the fields agree throughout.
std::string firstChange(const std::string& before, const std::string& after)
{
    const std::vector<std::string> a = lines(before);
    const std::vector<std::string> b = lines(after);
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        if (a[i] == b[i])
            continue;
        std::istringstream x(a[i]);
        std::istringstream y(b[i]);
        std::string tick, s, t, changed;
        x >> tick;
        y >> s;
        if (tick != s)
            return "the run ends at another tick (" + tick + " before, " + s + " now)";
        while (x >> s && y >> t) {
            if (s == t)
                continue;
            const size_t eq = s.find('=');
            changed += (changed.empty() ? "" : ", ") + s.substr(0, eq) + " " + s.substr(eq + 1) +
                       " -> " + t.substr(t.find('=') + 1);
        }
        return "tick " + tick + ": " + changed;
    }
    if (a.size() != b.size())
        return "the run's length changed (" + std::to_string(a.size()) + " checksums before, " +
               std::to_string(b.size()) + " now)";
    return std::string();
}

const Scenario* find(const std::string& name)
{
    for (size_t i = 0; i < SCENARIO_COUNT; i++) {
        if (name == SCENARIOS[i].name)
            return &SCENARIOS[i];
    }
    return nullptr;
}

// The library without a display, and the game's data in the working folder:
// false, with the missing file named, when a file is not there.
bool startWithData()
{
    HeadlessAllegro::start();
    if (const char* missing = DataFiles::firstMissing(".")) {
        std::fprintf(stderr, "scenario: missing data file %s (is FLAKLINE_GAME_DIR right?)\n",
                     missing);
        return false;
    }
    return true;
}

// Plays one scenario in this process and writes <base>.flr, .fields and
// .expected (the line `flakline --verify` prints).
int playInto(const Scenario& scenario, const std::string& base)
{
    if (!startWithData())
        return 1;
    // The Menu lives to the end of the process, as the game's own does.
    Menu* menu = new Menu();
    menu->loadHighScores(Paths::of(".").highScoreSource());
    ScenarioDriver driver(*menu);
    scenario.play(driver);
    std::string problem;
    if (!driver.finish(base + ".flr", problem)) {
        std::fprintf(stderr, "scenario %s: %s\n", scenario.name, problem.c_str());
        return 1;
    }
    const ScenarioDriver::Reached& r = driver.reached;
    const int* downed = menu->world->console->planesDowned;
    std::printf("%s reached: threat %d, planes downed %d/%d/%d/%d (biplane, propeller, jet, "
                "buss; %d busses flew), %d wrecked, %d nest jams, %d sabot loads, placed %d mine "
                "fields, %d nests, "
                "%d cannons, %d soldiers gibbed by their fall and %d bombs burst beside a "
                "defence\n",
                scenario.name, r.maxThreat, downed[0], downed[1], downed[2], downed[3],
                r.bussesFlown, r.planesWrecked, r.nestJams, r.sabotLoads, r.mineFieldsPlaced,
                r.nestsPlaced, r.cannonsPlaced, r.fallsGibbedAtDefences, r.bombsAtDefences);
    if (r.firstBussDownedTick != 0)
        std::printf("%s: the first buss downed at tick %u, %d busses wrecked\n", scenario.name,
                    r.firstBussDownedTick, r.bussesWrecked);
    std::string fields;
    for (const std::string& line : driver.fieldLines)
        fields += line + "\n";
    const std::string expected = "replay ok: " + std::to_string(driver.ticks) + " ticks, score " +
                                 std::to_string(menu->world->console->score) + "\n";
    return writeText(base + ".fields", fields) && writeText(base + ".expected", expected) ? 0 : 1;
}

// The demo alone: only its replay is kept.
int writeDemo(const std::string& target)
{
    if (!startWithData())
        return 1;
    Menu* menu = new Menu();
    ScenarioDriver driver(*menu);
    DEMO.play(driver);
    std::string problem;
    if (!driver.finish(target, problem)) {
        std::fprintf(stderr, "scenario demo: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}

// Runs `job` in a child process and returns its exit status (1 when it
// could not run or did not exit).
int inFreshProcess(const std::function<int()>& job)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int status = job();
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// A fresh process per scenario: rand() and every other piece of the game's
// state start as they do when the game starts.
int playFresh(const Scenario& scenario, const std::string& base)
{
    return inFreshProcess([&] { return playInto(scenario, base); });
}

// Plays `scenario` into a scratch base and compares with the kept files.
// With `write`, the fresh files replace the kept ones.
int compare(const std::string& corpus, const Scenario& scenario, const std::string& scratch,
            bool write)
{
    const std::string kept = corpus + "/" + scenario.name;
    const std::string fresh = scratch + "/" + scenario.name;
    if (playFresh(scenario, fresh) != 0)
        return 1;
    const std::string change = firstChange(readText(kept + ".fields"), readText(fresh + ".fields"));
    const bool sameReplay = readText(kept + ".flr") == readText(fresh + ".flr") &&
                            readText(kept + ".expected") == readText(fresh + ".expected");
    if (sameReplay)
        std::printf("%s: unchanged\n", scenario.name);
    else if (!change.empty())
        std::printf("%s: changed, first at %s\n", scenario.name, change.c_str());
    else
        std::printf("%s: changed: the input or checksums differ, the fields agree\n",
                    scenario.name);
    if (write) {
        for (const char* ext : {".flr", ".fields", ".expected"}) {
            if (!writeText(kept + ext, readText(fresh + ext)))
                return 1;
        }
        return 0;
    }
    return sameReplay ? 0 : 1;
}

// Plays a recorded replay's input through the driver and writes the file
// again in the corpus's format: the input stays, the checksums are taken
// afresh. The old checksums are checked on the way, so a recording that
// already drifts is refused rather than blessed.
int restampReplay(const std::string& path)
{
    HeadlessAllegro::start();
    ReplayFile old;
    std::string problem;
    if (!ReplayFile::load(path, old, problem)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
        return 1;
    }
    Menu* menu = new Menu();
    menu->loadHighScores(Paths::of(".").highScoreSource());
    Settings options(*menu);
    options.parse(old.options);
    options.applyTo(*menu);
    ScenarioDriver driver(*menu);
    const bool withDraws = old.formatVersion >= ReplayFile::DRAWS_IN_CHECKSUM_VERSION;
    size_t next = 0;
    for (const ReplayFile::Run& run : old.runs) {
        for (uint32_t i = 0; i < run.length; i++) {
            driver.feed(run.input);
            if (next < old.checksums.size() &&
                ReplayFile::checksumTick(next, old.tickCount) == driver.ticks) {
                if (StateChecksum::of(*menu, withDraws) != old.checksums[next]) {
                    std::fprintf(stderr, "%s: drifts from its own checksums at tick %u\n",
                                 path.c_str(), driver.ticks);
                    return 1;
                }
                next++;
            }
        }
    }
    if (!driver.finish(path, problem)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
        return 1;
    }
    std::printf("%s: written again (format version %u, was %u)\n", path.c_str(),
                ScenarioDriver::CORPUS_FORMAT_VERSION, old.formatVersion);
    return 0;
}

std::string absolute(const std::string& name)
{
    char here[4096];
    if (name.empty() || name[0] == '/' || !getcwd(here, sizeof here))
        return name;
    return std::string(here) + "/" + name;
}

int usage()
{
    std::fprintf(stderr, "usage: flakline_scenario check <corpus> <name>\n"
                         "       flakline_scenario restamp-replay <file.flr>...\n"
                         "       flakline_scenario restamp <corpus> [name...]\n"
                         "       flakline_scenario list\n"
                         "       flakline_scenario demo <file.flr>\n");
    return 2;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "list") == 0) {
        for (size_t i = 0; i < SCENARIO_COUNT; i++)
            std::printf("%s\n", SCENARIOS[i].name);
        return 0;
    }
    if (argc < 3)
        return usage();
    if (std::strcmp(argv[1], "restamp-replay") == 0) {
        std::vector<std::string> files;
        for (int i = 2; i < argc; i++)
            files.push_back(absolute(argv[i]));
        const char* game = std::getenv("FLAKLINE_GAME_DIR");
        if (!game || chdir(game) != 0) {
            std::fprintf(stderr, "scenario: set FLAKLINE_GAME_DIR to the built game folder\n");
            return 1;
        }
        int status = 0;
        for (const std::string& file : files)
            status |= inFreshProcess([&] { return restampReplay(file); });
        return status;
    }
    const std::string command = argv[1];
    if (command == "demo" && argc == 3) {
        const std::string target = absolute(argv[2]);
        const char* game = std::getenv("FLAKLINE_GAME_DIR");
        if (!game || chdir(game) != 0) {
            std::fprintf(stderr, "scenario: set FLAKLINE_GAME_DIR to the built game folder\n");
            return 1;
        }
        return inFreshProcess([&] { return writeDemo(target); });
    }
    const bool write = command == "restamp";
    if (!write && (command != "check" || argc != 4))
        return usage();
    const std::string corpus = absolute(argv[2]);
    std::vector<const Scenario*> chosen;
    for (int i = 3; i < argc; i++) {
        const Scenario* scenario = find(argv[i]);
        if (!scenario) {
            std::fprintf(stderr, "scenario: no scenario named '%s'\n", argv[i]);
            return 2;
        }
        chosen.push_back(scenario);
    }
    if (chosen.empty()) {
        for (size_t i = 0; i < SCENARIO_COUNT; i++)
            chosen.push_back(&SCENARIOS[i]);
    }

    char scratchName[] = "/tmp/flakline-scenario-XXXXXX";
    if (!mkdtemp(scratchName))
        return 1;
    const std::string scratch = scratchName;
    setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
    const char* game = std::getenv("FLAKLINE_GAME_DIR");
    int status = 0;
    if (!game || chdir(game) != 0) {
        std::fprintf(stderr, "scenario: set FLAKLINE_GAME_DIR to the built game folder\n");
        status = 1;
    }
    for (size_t i = 0; i < chosen.size() && status == 0; i++)
        status |= compare(corpus, *chosen[i], scratch, write);
    const std::string cleanup = "rm -rf '" + scratch + "'";
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "scenario: could not remove %s\n", scratch.c_str());
    return status;
}
