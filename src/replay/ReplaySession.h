// ReplaySession: what the command line asks of replays, and the glue that
// carries it out around the game's own start-up and loop. Every ordinary run
// records itself (to the --record file, else to last.flr in the player's
// replays folder, written only when the run ends); --replay plays a file back
// through the normal loop; --verify plays one back headless, as fast as the
// ticks run, and checks every stored checksum.
#pragma once

#include <memory>
#include <string>

#include "files/AtomicFile.h"
#include "replay/ReplayFile.h"

class Menu;
class Player;
class Recorder;

class ReplaySession {
public:
    enum Mode { RecordLast, RecordTo, Replay, Verify };

    static constexpr const char* GAME_VERSION = "1.0";
    static constexpr const char* USAGE =
        "  --record FILE  write this run's replay to FILE (default: last.flr in the\n"
        "                 replays folder of the player's data folder)\n"
        "  --replay FILE  play a recorded run back; mouse and keyboard are ignored\n"
        "  --verify FILE  replay FILE without a window as fast as possible and check it\n";

    Mode mode;
    std::string path;

    ReplaySession();
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Takes --record, --replay or --verify with its file at argv[i], moving i
    // past the file. 1 when taken, 0 when argv[i] is another option, -1 after
    // printing what is wrong.
    int takeOption(int argc, char** argv, int& i);
    // Before anything starts: for --replay and --verify reads the file,
    // printing the problem when it cannot be played; for --record makes the
    // file's temporary beside it, so a missing folder or a target that is not
    // a plain file is refused before the game is played. True otherwise.
    bool loadReplay();
    // Starts recording or playing on the freshly built Menu.
    void attach(Menu& menu);
    // At the end of a run: writes the recording, or reports a playback that
    // drifted from its recording.
    void finish();
    // The rest of --verify after loadReplay; returns the exit code. Runs in
    // the game folder.
    int verify();

    // The replay of an ordinary run without --record.
    static std::string lastReplayPath();

private:
    bool reportLoadProblem(const std::string& problem) const;

    ReplayFile replay;
    AtomicFile recordFile;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Player> player;
};
