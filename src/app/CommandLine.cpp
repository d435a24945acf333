/*
 * Turns the program's arguments into the fields of a CommandLine, driven by one table whose rows
 * serve both the parser and the usage text. For each argument, parse() splits off a value after
 * '=', looks the name up with find(), settles where the value comes from and hands it to the row's
 * apply function. That function writes into the CommandLine and returns an empty string, or
 * returns the complaint to print. The first mistake sets the action to Refuse, which ends the loop
 * and brings out the usage text.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/Settings.h"
#include "display/DisplayOutput.h"

namespace {

// Sets what the option asks for; returns the problem, or nothing when none.
using Apply = std::string (*)(CommandLine& line, const char* value);

// Rows are filled by position, so the order of these fields must match the braces in OPTIONS.
struct Option {
    const char* name;
    const char* alias;   // or null
    const char* value;   // the value's name in the usage text; null: takes none
    // The value may be left out, and is then given only after '='
    // ("--window", "--window=2"), never as the next argument.
    bool valueOptional;
    const char* help;   // may run over several lines, each after the first indented
    // The largest N of a number value, said after the help as "(1 to N)"; 0: none.
    int valueMax;
    // Called without a null test, so every row needs one. Its value is null for an option that
    // takes none and for a bare "--window"; parse() has refused empty values by then.
    Apply apply;
};

// With the program started in /games, "a.flr" becomes "/games/a.flr". A name that is already
// absolute, or any name when getcwd fails, comes back unchanged.
std::string absolute(const char* name)
{
    char here[PATH_MAX];
    if (name[0] == '/' || !getcwd(here, sizeof here))
        return name;
    return std::string(here) + "/" + name;
}

std::string replayOption(CommandLine& line, ReplaySession::Mode mode, const char* path)
{
    // RecordLast is the constructor's start value and so doubles as "none chosen yet". Any second
    // option of the three is refused, even the same one given twice.
    if (line.replayMode != ReplaySession::RecordLast)
        return "only one of --record, --replay and --verify";
    line.replayMode = mode;
    line.replayPath = absolute(path);
    return {};
}

std::string windowOption(CommandLine& line, const char* value)
{
    line.windowed = true;
    // A bare "--window" leaves windowMultiple alone, which is 0 from the constructor.
    if (!value)
        return {};
    char* end = nullptr;
    const long multiple = std::strtol(value, &end, 10);
    // "2x" stops strtol at the 'x' and is refused by the first test. A number too big for a long
    // comes back as LONG_MAX or LONG_MIN and fails the range, so the cast below cannot lose
    // anything.
    if (*end != '\0' || multiple < 1 || multiple > CommandLine::WINDOW_MULTIPLE_MAX)
        return "--window=N takes a whole number from 1 to " +
               std::to_string(CommandLine::WINDOW_MULTIPLE_MAX);
    line.windowMultiple = static_cast<int>(multiple);
    return {};
}

// The usage text lists the rows in this order.
const Option OPTIONS[] = {
    {"--window", nullptr, "N", true,
     "run in a window instead of fullscreen: the largest whole\n"
     "multiple of 1024 x 768 that fits the desktop, or N times\n"
     "1024 x 768",
     CommandLine::WINDOW_MULTIPLE_MAX, windowOption},
    {"--scale", nullptr, "MODE", false,
     "sharp (default): as large as fits, mixing colours only\n"
     "where a screen pixel straddles two game pixels; whole: the\n"
     "largest whole multiple, exact square pixels, wider borders",
     0,
     [](CommandLine& line, const char* value) -> std::string {
         if (!Settings::read(Settings::ScaleRow, value, line.scale))
             return "--scale takes sharp or whole";
         return {};
     }},
    {"--renderer", nullptr, "R", false,
     "gl: draw the picture with the graphics card; soft: scale\n"
     "it on the CPU. By default gl where a hardware renderer\n"
     "offers it, else soft",
     0,
     [](CommandLine& line, const char* value) -> std::string {
         // The settings' "auto" is what leaving the option out means.
         int renderer = DisplayOutput::Chosen;
         // Read into a local first, so line.renderer changes only once the word has passed both
         // tests.
         if (!Settings::read(Settings::RendererRow, value, renderer) ||
             renderer == DisplayOutput::Chosen)
             return "--renderer takes gl or soft";
         line.renderer = renderer;
         return {};
     }},
    {"--verbose", nullptr, nullptr, false, "print which renderer draws the picture, and why", 0,
     [](CommandLine& line, const char*) -> std::string {
         line.verbose = true;
         return {};
     }},
    {"--record", nullptr, "FILE", false,
     "write this run's replay to FILE (default: last.flr in the\n"
     "replays folder of the player's data folder)",
     0,
     [](CommandLine& line, const char* value) {
         return replayOption(line, ReplaySession::RecordTo, value);
     }},
    {"--replay", nullptr, "FILE", false,
     "play a recorded run back (Space pauses, +/- speed, Left/Right skip, Esc ends)", 0,
     [](CommandLine& line, const char* value) {
         return replayOption(line, ReplaySession::Replay, value);
     }},
    {"--verify", nullptr, "FILE", false,
     "replay FILE without a window as fast as possible and check it", 0,
     [](CommandLine& line, const char* value) {
         return replayOption(line, ReplaySession::Verify, value);
     }},
    {"--version", nullptr, nullptr, false, "print the version and exit", 0,
     [](CommandLine& line, const char*) -> std::string {
         // Parsing goes on after this: a later "--help" replaces the action, and a later mistake
         // turns it into Refuse.
         line.action = CommandLine::ShowVersion;
         return {};
     }},
    {"--help", "-h", nullptr, false, "show this text", 0,
     [](CommandLine& line, const char*) -> std::string {
         line.action = CommandLine::ShowHelp;
         return {};
     }},
};

constexpr size_t HELP_COLUMN = 18;   // characters: where every help text starts

// Matches the whole name or alias, with no abbreviations. The result points into the table, or is
// null for an unknown name.
const Option* find(const char* arg)
{
    for (const Option& option : OPTIONS) {
        if (std::strcmp(arg, option.name) == 0 ||
            (option.alias && std::strcmp(arg, option.alias) == 0))
            return &option;
    }
    return {};
}

}   // namespace

CommandLine::CommandLine()
    : action(Run), windowed(false), windowMultiple(0), scale(-1), renderer(-1), verbose(false),
      replayMode(ReplaySession::RecordLast), replayPath()
{}

std::string CommandLine::usage()
{
    std::string text = "Usage: flakline [OPTION]...\n";
    for (const Option& option : OPTIONS) {
        std::string head = "  ";
        if (option.alias)
            head += std::string(option.alias) + ", ";
        head += option.name;
        if (option.value && option.valueOptional)
            head += std::string("[=") + option.value + "]";
        else if (option.value)
            head += std::string(" ") + option.value;
        // "  --window[=N]" has 14 characters and is padded to 18. A head of 18 or more would still
        // get one space, pushing only its own first help line to the right.
        head.resize(std::max(HELP_COLUMN, head.size() + 1), ' ');
        text += head;
        for (const char* c = option.help; *c; c++) {
            text += *c;
            if (*c == '\n')
                text += std::string(HELP_COLUMN, ' ');
        }
        if (option.valueMax > 0)
            text += " (1 to " + std::to_string(option.valueMax) + ")";
        text += '\n';
    }
    text += "Keys: Alt+Enter or F11 switches between window and fullscreen; F12 saves\n"
            "a screenshot into flakline/ in the pictures folder ($XDG_PICTURES_DIR, else\n"
            "the one ~/.config/user-dirs.dirs names, else ~/Pictures).\n";
    return text;
}

void CommandLine::parse(int argc, char** argv, std::FILE* errors)
{
    for (int i = 1; i < argc && action != Refuse; i++) {
        // "--name=VALUE" is the same as "--name VALUE".
        const char* equals = std::strchr(argv[i], '=');
        // Only the first '=' splits, so "--record=a=b" names the file "a=b".
        const std::string name =
            equals ? std::string(argv[i], static_cast<size_t>(equals - argv[i])) : argv[i];
        const Option* option = find(name.c_str());
        if (!option) {
            std::fprintf(errors, "flakline: unknown option '%s'\n", argv[i]);
            action = Refuse;
            break;
        }
        const char* value = nullptr;
        if (equals && !option->value) {
            std::fprintf(errors, "flakline: %s takes no value\n", option->name);
            action = Refuse;
            break;
        }
        // A file whose name starts with '-' can therefore be given only after '=', as in
        // "--record=-x".
        if (equals) {
            value = equals + 1;
        } else if (option->value && !option->valueOptional) {
            // A value that starts like an option is far more likely a
            // forgotten value than a file named that way.
            if (i + 1 < argc && argv[i + 1][0] != '-')
                value = argv[++i];
        }
        // An optional value may be absent but not empty, so "--window" passes and "--window=" does
        // not. A required one must be present and not empty.
        if (option->value && (option->valueOptional ? value && !*value : !value || !*value)) {
            std::fprintf(errors, "flakline: %s needs a %s\n", option->name, option->value);
            action = Refuse;
            break;
        }
        const std::string problem = option->apply(*this, value);
        if (!problem.empty()) {
            std::fprintf(errors, "flakline: %s\n", problem.c_str());
            action = Refuse;
        }
    }
    if (action == Refuse)
        std::fputs(usage().c_str(), errors);
}
