// Theatre: a recorded game watched inside the running game - from the scores
// page, as the title page's demo, or for --replay. The watched game runs on a
// Menu of its own (the stage) with the recording as its input, while the
// player's Menu stands still: its ticks do not run, its picture is not drawn,
// and returning shows it as it was. The stage never writes a file, and the
// viewer's keys steer the watching, never the recorded game.
//
// rand() is the process's, and the order of its draws is part of the game:
// the stage draws from a state of its own, started as a fresh process starts
// it, and every call that ticks the stage swaps that state in and the
// player's back out (with the count of draws), so the player's run goes on
// exactly as if nothing had been watched, and replays from its own recording.
//
// A skip back builds the stage afresh and plays the recording unpaced from
// its start to the wanted tick; a skip ahead plays on unpaced. Either is
// silent and checks the checksums on the way, as a playback does.
#pragma once

#include <allegro.h>
#include <cstdint>
#include <memory>
#include <string>

#include "app/WatchPace.h"
#include "replay/ReplayFile.h"

class Menu;
class Playback;

class Theatre {
public:
    enum Kind {
        Watching,      // from the scores page; Esc goes back to it
        Demo,          // the title page's; any input ends it
        CommandLine,   // --replay; Esc, or the recording's end, ends the run
    };

    static constexpr uint32_t SHORT_SKIP = 125;     // ticks, 5 s
    static constexpr uint32_t LONG_SKIP = 750;      // ticks, 30 s, with Shift
    static constexpr uint32_t DEMO_LENGTH = 1500;   // ticks, 60 s
    static constexpr int BAR_SHOWN = 50;            // ticks without input before the bar hides
    static constexpr int TICKS_PER_SECOND = 25;
    static constexpr int RANDOM_STATE_BYTES = 128;   // libc's default state size

    // `replaysFolder` for the scores page's list and the demos, `demoFile`
    // the demo shipped with the game's data.
    Theatre(const std::string& replaysFolder, const std::string& demoFile);
    ~Theatre();
    Theatre(const Theatre&) = delete;
    Theatre& operator=(const Theatre&) = delete;

    // Starts watching the file at `path`, false with `problem` set when it
    // does not play here. The stage is built in the working folder, which
    // must be the game's data folder.
    bool open(const std::string& path, Kind kind, const Menu& player, std::string& problem);
    // Starts watching `replay` from `startTick` to its watched game's end
    // (ReplayFile::watchEnd; --replay to its last tick). A demo of a file
    // that names no battle starts at the first tick of its first one.
    void open(const ReplayFile& replay, uint32_t startTick, Kind kind, const Menu& player);
    bool showing() const { return stage != nullptr; }

    // One paced tick while showing: the viewer's input and WatchControls
    // held, then as many of the recording's ticks as the speed asks.
    void tick(const TickInput& input, unsigned controls, Menu& player);
    // After each of the player's ticks: lists the scores page's marks when
    // it opens, and takes a watch or a demo the tick asked for.
    void afterTick(Menu& player);
    // Back to the player's front end as it was.
    void leave(Menu& player);
    // Frees the stage and the theatre's pictures, before the library ends.
    void close();

    // Plays to `tick` of the recording (from its first), within the
    // watched game's start and end.
    void skipTo(uint32_t tick);
    // The recording's ticks played, and the watched game's bounds.
    uint32_t now() const;
    bool atEnd() const;
    // The stage's StateChecksum, its own draws counted.
    uint32_t stateChecksum();

    // The stage's picture with the bar or the demo's words over it.
    void draw();
    BITMAP* picture() const;

    Kind kind;
    ReplayFile replay;
    uint32_t startTick;
    uint32_t endTick;
    Menu* stage;
    std::unique_ptr<Playback> playback;
    WatchPace pace;
    bool paused;
    // --replay's end: its last picture stays, as the recording left it,
    // for the frame after the quit.
    bool ended;
    int quietTicks;       // paced ticks since the viewer's last input
    uint32_t demoTicks;   // paced ticks the demo has played
    int demoTurn;         // the next kept replay a demo plays
    unsigned controlsWere;
    float pointerX;   // the viewer's pointer, for the bar's back button
    float pointerY;
    bool buttonWas;
    // The viewer's sound, over the recording's options.
    int sfxVolume;
    bool speakersSwapped;
    int musicVolume;
    // The player's high-score table, as --verify reads it: the game-over
    // page of the recorded game asks for a name where it qualifies.
    int tableScores[10];
    char tableNames[10][50];
    std::string replaysFolder;
    std::string demoFile;

private:
    class StageDraws;

    void build();
    void advance(uint32_t ticks);
    void silentlyTo(uint32_t tick);
    void freeStage();
    void openDemo(const Menu& player);
    void steer(const TickInput& input, unsigned pressed, unsigned held, Menu& player);
    void drawBar(BITMAP* target);
    void drawDemoWords(BITMAP* target);

    int stageTune;      // the stage's tune when it was built
    BITMAP* demoWord;   // "DEMO" at the font's size, made at the first demo
    char randomState[RANDOM_STATE_BYTES];
    bool randomReady;
    char* playerRandom;
    uint32_t playerDraws;
    uint32_t stageDraws;
};
