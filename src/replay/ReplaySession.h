// ReplaySession: what the command line asks of replays, and the glue that
// carries it out around the game's own start-up and loop. Every ordinary run
// records itself (to the --record file, else to last.flr in the player's
// replays folder, written only when the run ends, and each game of it that
// entered the high-score table also as a best replay there); --replay plays
// a file back through the normal loop; --verify plays one back headless, as
// fast as the ticks run, and checks every stored checksum.
#pragma once

#include <memory>
#include <string>

#include "files/AtomicFile.h"
#include "replay/ReplayFile.h"

class InputSource;
class Menu;
class Paths;
class Playback;
class Recorder;

class ReplaySession {
public:
    enum Mode { RecordLast, RecordTo, Replay, Verify };

    Mode mode;
    std::string path;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Playback> playback;

    ReplaySession(Mode mode, const std::string& path);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Before anything starts: for --replay and --verify reads the file,
    // printing the problem when it cannot be played; for --record makes the
    // file's temporary beside it, so a missing folder or a target that is not
    // a plain file is refused before the game is played. True otherwise.
    bool loadReplay();
    // Starts recording or playing on the freshly built Menu: a playback
    // sets the recorded options on it, a recording keeps the Menu's own.
    void attach(Menu& menu);
    // Where the ticks take their input: the recording when one plays back,
    // else `devices`.
    InputSource& source(InputSource& devices);
    // At the end of a run: writes the recording (an ordinary run's into the
    // replays folder of `paths`), or reports a playback that drifted from
    // its recording.
    void finish(const Paths& paths);
    // After a verification's loop: prints the outcome and returns the exit code.
    int reportVerified(const Menu& menu) const;

private:
    bool reportLoadProblem(const std::string& problem) const;
    void keepBest(const Paths& paths);

    ReplayFile replay;
    AtomicFile recordFile;
};
