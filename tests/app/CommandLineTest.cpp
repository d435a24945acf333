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

namespace {

struct Parsed {
    CommandLine line;
    std::string errors;
};

Parsed parse(std::vector<const char*> args)
{
    std::vector<char*> argv{const_cast<char*>("flakline")};
    for (const char* arg : args)
        argv.push_back(const_cast<char*>(arg));
    Parsed parsed;
    std::FILE* errors = std::tmpfile();
    parsed.line.parse(static_cast<int>(argv.size()), argv.data(), errors);
    std::rewind(errors);
    char buffer[4096];
    const size_t length = std::fread(buffer, 1, sizeof buffer, errors);
    std::fclose(errors);
    parsed.errors.assign(buffer, length);
    return parsed;
}

TEST(CommandLine, TakesEachOptionAndItsValue)
{
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    const std::string here = folder;
    struct Case {
        std::vector<const char*> args;
        CommandLine::Action action;
        bool windowed;
        ReplaySession::Mode mode;
        std::string path;
    };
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
        const std::string story = c.args.empty() ? "none" : c.args[0];
        EXPECT_EQ(parsed.line.action, c.action) << story;
        EXPECT_EQ(parsed.line.exitCode(), 0) << story;
        EXPECT_EQ(parsed.line.windowed, c.windowed) << story;
        EXPECT_EQ(parsed.line.replayMode, c.mode) << story;
        EXPECT_EQ(parsed.line.replayPath, c.path) << story;
        EXPECT_EQ(parsed.errors, "") << story;
    }
}

TEST(CommandLine, RefusesWhatCannotWorkWithTheWholeUsage)
{
    struct Case {
        std::vector<const char*> args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "flakline: unknown option '--fullscreen'\n"},
        {{"--replay"}, "flakline: --replay needs a FILE\n"},
        {{"--record", "--window"}, "flakline: --record needs a FILE\n"},
        {{"--verify", "-h"}, "flakline: --verify needs a FILE\n"},
        {{"--record", "a.flr", "--verify", "b.flr"},
         "flakline: only one of --record, --replay and --verify\n"},
        {{"--window", "run.flr"}, "flakline: unknown option 'run.flr'\n"},
        {{"--record="}, "flakline: --record needs a FILE\n"},
        {{"--window=2"}, "flakline: --window takes no value\n"},
        {{"--windows=2"}, "flakline: unknown option '--windows=2'\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(parsed.line.action, CommandLine::Refuse) << c.args[0];
        EXPECT_EQ(parsed.line.exitCode(), 2) << c.args[0];
        EXPECT_EQ(parsed.errors, c.problem + CommandLine::usage()) << c.args[0];
    }
}

// Every option appears in the one usage text, each help starting in the
// same column and continued lines indented to it.
TEST(CommandLine, TheUsageListsEveryOption)
{
    const std::string usage = CommandLine::usage();
    EXPECT_EQ(usage.rfind("Usage: flakline", 0), 0u);
    for (const char* option :
         {"\n  --window        run", "\n  --record FILE   write", "\n  --replay FILE   play",
          "\n  --verify FILE   replay", "\n  --version       print", "\n  -h, --help      show",
          "\n                  replays folder"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}   // namespace
