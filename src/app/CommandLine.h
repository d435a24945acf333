// CommandLine: every option the program takes, read in one place. The
// options are one table (CommandLine.cpp): a name, the value it needs if
// any, its line of the usage text and what it sets, so a new option is one
// row. A value follows its option as the next argument or after '='
// ("--record FILE", "--record=FILE"). The usage text is made from the same
// rows and shown whole by --help and after any mistake.
#pragma once

#include <cstdio>
#include <string>

#include "replay/ReplaySession.h"

class CommandLine {
public:
    // What the program does after reading its arguments.
    enum Action { Run, ShowHelp, ShowVersion, Refuse };

    static constexpr int WINDOW_MULTIPLE_MAX = 8;

    Action action;
    bool windowed;
    // --window=N: the window N times 1024 x 768; 0 for the largest that fits.
    int windowMultiple;
    // --scale: a PictureFit::Mode; -1 when not given, and the kept setting decides.
    int scale;
    // --renderer: DisplayOutput::Gl or Soft; -1 when not given, and the kept
    // setting decides.
    int renderer;
    bool verbose;
    ReplaySession::Mode replayMode;
    // Absolute: the program moves into its own folder before it reads or
    // writes the file, so a name relative to where it started is fixed here.
    std::string replayPath;

    CommandLine();

    // Reads argv[1..argc-1]. A mistake is printed to `errors` with the usage
    // text and leaves the action Refuse.
    void parse(int argc, char** argv, std::FILE* errors);
    // The exit code for the actions that end the program at once.
    int exitCode() const { return action == Refuse ? 2 : 0; }

    static std::string usage();
};
