// Fuzz target for the command line: the input is the arguments, split at
// zero bytes. Whatever they are, the program either refuses them with its
// message and the usage text, or runs with every option inside its range;
// and the options it took, written back as arguments, read as the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "display/DisplayOutput.h"
#include "files/SettingsFile.h"

namespace {

// Input left over after this many arguments is ignored.
constexpr size_t MAX_ARGS = 16;

// Aborting is what makes the fuzzer report the input as a failure.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "command line fuzz: %s\n", what);
        std::abort();
    }
}

// Parses `args` (argv[1] on) and returns what went to the error stream.
std::string parse(CommandLine& line, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    static char program[] = "flakline";
    argv.push_back(program);
    // argv needs writable characters, so each argument gets a buffer of its own, terminating zero
    // included. The buffers last only until this function returns.
    std::vector<std::vector<char>> copies;
    for (const std::string& arg : args)
        copies.emplace_back(arg.c_str(), arg.c_str() + arg.size() + 1);
    for (std::vector<char>& copy : copies)
        argv.push_back(copy.data());
    // The closing null is in the vector but not in the count: two arguments make four entries and
    // an argc of 3.
    argv.push_back(nullptr);
    char* text = nullptr;
    size_t length = 0;
    FILE* errors = open_memstream(&text, &length);
    check(errors != nullptr, "no memory stream");
    line.parse(static_cast<int>(argv.size() - 1), argv.data(), errors);
    // The stream sets `text` and `length` for good only when it is flushed or closed, so they are
    // read after this. The buffer is then the caller's to free.
    std::fclose(errors);
    std::string said(text, length);
    std::free(text);
    return said;
}

// The options `line` holds, as the arguments that ask for them.
std::vector<std::string> written(const CommandLine& line)
{
    // An option left unset adds no argument, so the second parse must arrive at the same unset
    // value by itself. A new field of CommandLine needs a line here and one in the final
    // comparison, or the round trip does not cover it.
    std::vector<std::string> args;
    // A multiple of 0 stands for a window asked for without a number: 2 gives "--window=2", 0
    // gives "--window".
    if (line.windowed)
        args.push_back(line.windowMultiple > 0 ? "--window=" + std::to_string(line.windowMultiple)
                                               : "--window");
    // -1 means not given. The value is spelled by the settings file's own row, so this also checks
    // that the command line reads the spelling that file uses.
    if (line.scale >= 0)
        args.push_back("--scale=" + SettingsFile::written(Settings::file().rows[Settings::ScaleRow],
                                                          line.scale));
    if (line.renderer >= 0)
        args.push_back(
            "--renderer=" +
            SettingsFile::written(Settings::file().rows[Settings::RendererRow], line.renderer));
    if (line.verbose)
        args.push_back("--verbose");
    // RecordLast has no option of its own and ends at the null, which leaves the path out too.
    const char* replay = line.replayMode == ReplaySession::RecordTo ? "--record="
                         : line.replayMode == ReplaySession::Replay ? "--replay="
                         : line.replayMode == ReplaySession::Verify ? "--verify="
                                                                    : nullptr;
    if (replay)
        args.push_back(replay + line.replayPath);
    if (line.action == CommandLine::ShowHelp)
        args.push_back("--help");
    if (line.action == CommandLine::ShowVersion)
        args.push_back("--version");
    return args;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    const char* at = reinterpret_cast<const char*>(data);
    const char* end = at + size;
    // Two zeros in a row give an empty argument, but a zero at the very end does not: "a", 0, 0,
    // "b" makes three arguments, "a", 0 makes one. The last argument may lack its zero and then
    // runs to the end of the input.
    while (at < end && args.size() < MAX_ARGS) {
        const char* zero = static_cast<const char*>(std::memchr(at, '\0', end - at));
        const char* stop = zero ? zero : end;
        args.emplace_back(at, stop);
        at = stop + 1;
    }

    CommandLine line;
    const std::string said = parse(line, args);
    // After a refusal only the exit code and the text are checked; the option values may be
    // anything.
    if (line.action == CommandLine::Refuse) {
        check(line.exitCode() == 2, "refused with another exit code");
        // The message may quote an argument, new lines and all.
        const std::string usage = CommandLine::usage();
        check(said.compare(0, 10, "flakline: ") == 0, "refused without the program's message");
        // The size test keeps the subtraction after it from wrapping, and being strict it demands
        // at least one character between the ten of "flakline: " and the usage text.
        check(said.size() > usage.size() + 10 &&
                  said.compare(said.size() - usage.size(), usage.size(), usage) == 0,
              "refused without the usage text after the message");
        return 0;
    }
    // Holds for help and version as well: neither may write to the error stream.
    check(said.empty(), "a message without refusing");
    check(line.exitCode() == 0, "an exit code without refusing");
    check(line.windowMultiple >= 0 && line.windowMultiple <= CommandLine::WINDOW_MULTIPLE_MAX,
          "window multiple out of range");
    // One way only: a window with multiple 0 is allowed.
    check(line.windowMultiple == 0 || line.windowed, "a window multiple without a window");
    check(line.scale >= -1 && line.scale <= 1, "scale out of range");
    check(line.renderer == -1 || line.renderer == DisplayOutput::Gl ||
              line.renderer == DisplayOutput::Soft,
          "renderer out of range");
    // Comparing the two truths checks both directions at once: RecordLast must have no path, and
    // each other mode must have one.
    check((line.replayMode == ReplaySession::RecordLast) == line.replayPath.empty(),
          "a replay file without a replay option, or the other way round");
    check(line.replayPath.empty() || line.replayPath[0] == '/', "a replay file not absolute");

    // A fresh object, so that nothing from the first parse can hide an option lost on the way.
    // Fields are compared rather than argument text, because the input may have spelled or ordered
    // its options differently.
    CommandLine again;
    check(parse(again, written(line)).empty(), "the options written back are refused");
    check(again.action == line.action && again.windowed == line.windowed &&
              again.windowMultiple == line.windowMultiple && again.scale == line.scale &&
              again.renderer == line.renderer && again.verbose == line.verbose &&
              again.replayMode == line.replayMode && again.replayPath == line.replayPath,
          "the options written back read as others");
    return 0;
}
