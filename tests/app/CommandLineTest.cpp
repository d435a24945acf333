// The command line: each replay option takes the next argument as its file,
// made absolute because the program moves into its own folder before it
// reads or writes it; a second replay mode, a missing value, a value that
// looks like an option and an unknown option are refused with the whole
// usage text and exit code 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"

namespace {

// Feeds made-up argument lists to CommandLine::parse and checks the fields it fills, its exit code
// and the text it reports. The parse() helper builds an argv, gives the parser a temporary file to
// report into and returns the filled CommandLine and that text together as one Parsed. The
// table-driven tests call it once per case, each time with a fresh CommandLine, so no case sees
// options left by another. The last test needs no parsing and reads the usage text alone.
struct Parsed {
    CommandLine line;
    std::string errors;
};

Parsed parse(std::vector<const char*> args)
{
    // Slot 0 is the program's name, as main receives it, so the cases list only what follows it;
    // an empty case still gives a count of 1.
    std::vector<char*> argv{const_cast<char*>("flakline")};
    for (const char* arg : args)
        argv.push_back(const_cast<char*>(arg));
    Parsed parsed;
    std::FILE* errors = std::tmpfile();
    parsed.line.parse(static_cast<int>(argv.size()), argv.data(), errors);
    // The stream was just written: it must be repositioned before it may be read, and reading has
    // to start at the first byte.
    std::rewind(errors);
    char buffer[4096];
    const size_t length = std::fread(buffer, 1, sizeof buffer, errors);
    std::fclose(errors);
    // fread adds no terminator, so the length it returned sets the string's end. Text past 4096
    // bytes would be cut off here.
    parsed.errors.assign(buffer, length);
    return parsed;
}

TEST(CommandLine, TakesEachOptionAndItsValue)
{
    char folder[4096];
    // The expected paths are built on the folder the test runs in, so a relative d/y.flr is
    // expected as that folder plus /d/y.flr, wherever the tests are started.
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    const std::string here = folder;
    struct Case {
        std::vector<const char*> args;
        CommandLine::Action action;
        bool windowed;
        ReplaySession::Mode mode;
        std::string path;
    };
    // With no replay option the mode is RecordLast and the path stays empty. A path that is
    // already absolute comes back unchanged. After '=' a value may begin with a dash, as in
    // --record=-odd.flr.
    const Case cases[] = {
        {{}, CommandLine::Run, false, ReplaySession::RecordLast, ""},
        {{"--window"}, CommandLine::Run, true, ReplaySession::RecordLast, ""},
        {{"--record", "run.flr"},
         CommandLine::Run,
         false,
         ReplaySession::RecordTo,
         here + "/run.flr"},
        {{"--replay", "/abs/x.flr", "--window"},
         CommandLine::Run,
         true,
         ReplaySession::Replay,
         "/abs/x.flr"},
        {{"--verify", "d/y.flr"},
         CommandLine::Run,
         false,
         ReplaySession::Verify,
         here + "/d/y.flr"},
        {{"--record=-odd.flr"},
         CommandLine::Run,
         false,
         ReplaySession::RecordTo,
         here + "/-odd.flr"},
        {{"--help"}, CommandLine::ShowHelp, false, ReplaySession::RecordLast, ""},
        {{"-h"}, CommandLine::ShowHelp, false, ReplaySession::RecordLast, ""},
        {{"--version"}, CommandLine::ShowVersion, false, ReplaySession::RecordLast, ""},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        // Names the failing case by its first argument; the empty case has no args[0] to read.
        const std::string story = c.args.empty() ? "none" : c.args[0];
        EXPECT_EQ(parsed.line.action, c.action) << story;
        EXPECT_EQ(parsed.line.exitCode(), 0) << story;
        EXPECT_EQ(parsed.line.windowed, c.windowed) << story;
        EXPECT_EQ(parsed.line.replayMode, c.mode) << story;
        EXPECT_EQ(parsed.line.replayPath, c.path) << story;
        EXPECT_EQ(parsed.errors, "") << story;
    }
}

// The display's options: the window's multiple comes only after '=', so a
// plain --window never swallows the next argument.
// The value a display option's word stands for, as the settings file reads it.
int displayValue(Settings::Row row, const char* word)
{
    int value = -1;
    Settings::read(row, word, value);
    return value;
}

TEST(CommandLine, TakesTheDisplaysOptions)
{
    // The expected numbers come from the settings reader, so the test fails if the command line
    // and the settings file give the same word different values.
    const int whole = displayValue(Settings::ScaleRow, "whole");
    const int sharp = displayValue(Settings::ScaleRow, "sharp");
    const int gl = displayValue(Settings::RendererRow, "gl");
    const int soft = displayValue(Settings::RendererRow, "soft");
    struct Case {
        std::vector<const char*> args;
        bool windowed;
        // 0 when no multiple was given, with or without --window.
        int multiple;
        int scale;      // -1: not given
        int renderer;   // -1: not given
        bool verbose;
    };
    const Case cases[] = {
        {{}, false, 0, -1, -1, false},
        {{"--window=3"}, true, 3, -1, -1, false},
        {{"--window", "--scale", "whole"}, true, 0, whole, -1, false},
        {{"--scale=sharp", "--renderer", "gl", "--verbose"}, false, 0, sharp, gl, true},
        {{"--renderer=soft", "--window=8"}, true, 8, -1, soft, false},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        const std::string story = c.args.empty() ? "none" : c.args[0];
        EXPECT_EQ(parsed.line.action, CommandLine::Run) << story;
        EXPECT_EQ(parsed.line.windowed, c.windowed) << story;
        EXPECT_EQ(parsed.line.windowMultiple, c.multiple) << story;
        EXPECT_EQ(parsed.line.scale, c.scale) << story;
        EXPECT_EQ(parsed.line.renderer, c.renderer) << story;
        EXPECT_EQ(parsed.line.verbose, c.verbose) << story;
        EXPECT_EQ(parsed.errors, "") << story;
    }
}

TEST(CommandLine, RefusesWhatCannotWorkWithTheWholeUsage)
{
    struct Case {
        std::vector<const char*> args;
        std::string problem;
    };
    // Only the first line of each report is listed. 0 and 9 lie just outside the window's range,
    // and 2x shows that a leading digit is not enough. An empty value after '=' counts as missing,
    // not as a bad number. run.flr is refused by itself, since --window leaves the next argument
    // alone.
    const Case cases[] = {
        {{"--fullscreen"}, "flakline: unknown option '--fullscreen'\n"},
        {{"--replay"}, "flakline: --replay needs a FILE\n"},
        {{"--record", "--window"}, "flakline: --record needs a FILE\n"},
        {{"--verify", "-h"}, "flakline: --verify needs a FILE\n"},
        {{"--record", "a.flr", "--verify", "b.flr"},
         "flakline: only one of --record, --replay and --verify\n"},
        {{"--window", "run.flr"}, "flakline: unknown option 'run.flr'\n"},
        {{"--record="}, "flakline: --record needs a FILE\n"},
        {{"--window=0"}, "flakline: --window=N takes a whole number from 1 to 8\n"},
        {{"--window=9"}, "flakline: --window=N takes a whole number from 1 to 8\n"},
        {{"--window=2x"}, "flakline: --window=N takes a whole number from 1 to 8\n"},
        {{"--window="}, "flakline: --window needs a N\n"},
        {{"--scale", "big"}, "flakline: --scale takes sharp or whole\n"},
        {{"--scale"}, "flakline: --scale needs a MODE\n"},
        {{"--renderer", "vulkan"}, "flakline: --renderer takes gl or soft\n"},
        {{"--renderer", "auto"}, "flakline: --renderer takes gl or soft\n"},
        {{"--verbose=1"}, "flakline: --verbose takes no value\n"},
        {{"--windows=2"}, "flakline: unknown option '--windows=2'\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(parsed.line.action, CommandLine::Refuse) << c.args[0];
        EXPECT_EQ(parsed.line.exitCode(), 2) << c.args[0];
        // Compared whole, so a second complaint or a missing usage text fails the case.
        EXPECT_EQ(parsed.errors, c.problem + CommandLine::usage()) << c.args[0];
    }
}

// Every option appears in the one usage text, each help starting in the
// same column and continued lines indented to it.
TEST(CommandLine, TheUsageListsEveryOption)
{
    const std::string usage = CommandLine::usage();
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(usage.rfind("Usage: flakline", 0), 0u);
    // The leading newline ties each option to the start of a line, and the spaces fix the column:
    // every help text begins after 18 characters, as in 2 + 9 for --verbose and 7 of padding.
    for (const char* option :
         {"\n  --window[=N]    run", "\n  --scale MODE    sharp", "\n  --renderer R    gl",
          "\n  --verbose       print", "\n  --record FILE   write", "\n  --replay FILE   play",
          "\n  --verify FILE   replay", "\n  --version       print", "\n  -h, --help      show",
          "\n                  replays folder"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}   // namespace
